#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <span>

namespace emberpot::X11Selection {

// Qt's own X connection; null when the application does not run on X11.
xcb_connection_t* qtConnection();

// The manager selection `prefix`_S<n> of the screen DISPLAY names, the one Qt shows its windows
// on ("_NET_WM_CM" for the compositing manager, "_NET_SYSTEM_TRAY" for the tray); XCB_ATOM_NONE
// when the server gives no answer.
xcb_atom_t screenSelection(xcb_connection_t* connection, const char* prefix);

// The atom of `name` on the server, made when it has none yet; XCB_ATOM_NONE when the server
// gives no answer.
xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name);

// The atoms of `names`, asked for together, into `out` (as many as `names`); false when the
// server gives no answer for one of them.
bool atoms(xcb_connection_t* connection, std::span<const char* const> names,
           std::span<xcb_atom_t> out);

// The screen `number` of the connection's setup; null when the server has no such screen.
xcb_screen_t* screen(xcb_connection_t* connection, int number);

// Whether a client owns `selection`.
bool owned(xcb_connection_t* connection, xcb_atom_t selection);

// The root window of that same screen; XCB_WINDOW_NONE when the server has no such screen.
xcb_window_t root(xcb_connection_t* connection);

}  // namespace emberpot::X11Selection
