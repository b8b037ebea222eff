#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <QRect>
#include <cstdint>
#include <optional>

namespace emberpot::X11WindowHints {

// _NET_WM_DESKTOP's value for a window on every desktop.
inline constexpr uint32_t kAllDesktops = 0xFFFFFFFF;

// The _NET_WM_STATE atoms of a window that is on every workspace and in no taskbar or pager.
QList<QByteArray> everyWorkspaceStates();

// For a top-level window that is not mapped yet: _NET_WM_DESKTOP set to every desktop and the
// states above merged into _NET_WM_STATE, where a window manager reads them as it maps it.
void writeBeforeMap(xcb_connection_t* connection, xcb_window_t window);

// For a mapped window, whose desktop and states only the window manager may change: asks it,
// with the standard client messages to the root window, for whichever of them `window` lacks
// and the window manager lists in _NET_SUPPORTED. Returns whether anything had to be asked.
bool requestMissing(xcb_connection_t* connection, xcb_window_t window);

// What the window has now: its _NET_WM_DESKTOP (absent without one) and the names of its
// _NET_WM_STATE atoms.
std::optional<uint32_t> desktop(xcb_connection_t* connection, xcb_window_t window);
QList<QByteArray> states(xcb_connection_t* connection, xcb_window_t window);

// WM_WINDOW_ROLE, which tells one window of an application from its others.
void setRole(xcb_connection_t* connection, xcb_window_t window, const QByteArray& role);

// The client area, in root coordinates and device pixels, of the first viewable window on the
// default screen whose WM_WINDOW_ROLE is `role` (looked for among the root's children and, as
// window managers frame them, their descendants); absent when there is none.
std::optional<QRect> findByRole(xcb_connection_t* connection, const QByteArray& role);

}  // namespace emberpot::X11WindowHints
