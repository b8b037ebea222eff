#pragma once

#include <xcb/xcb.h>

#include <QSet>

namespace emberpot {

class X11Keyboard;

// The small find field a file manager opens over its view when one types in it is a popup
// window of its own (override-redirect, transient for the main window) that never gets the
// keyboard focus: the main window keeps it and passes the keys on. So the focus alone does not
// show that Delete is meant for a text; the popup does, without the accessibility bus.
namespace X11FindField {

// The window that has the keyboard focus and those it sits in.
QSet<xcb_window_t> focusedWindows(X11Keyboard& keyboard);
// Whether `popup` is a field over one of `windows`: transient for one of them, or, where it names
// none, of the same class as one (tooltips and menus are not).
bool over(X11Keyboard& keyboard, xcb_window_t popup, const QSet<xcb_window_t>& windows);

}  // namespace X11FindField

}  // namespace emberpot
