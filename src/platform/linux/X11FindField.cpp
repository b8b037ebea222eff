/*
 * Decides whether a popup is a text field laid over the window in use, by asking the X server
 * about windows and their properties. A caller takes the focused window and its ancestors from
 * focusedWindows, then passes that set to over with a popup. Nothing is kept between calls, and a
 * popup that closes meanwhile only leads to empty replies.
 */
#include "platform/linux/X11FindField.h"

#include "platform/linux/X11Keyboard.h"
#include "platform/linux/XcbReply.h"

namespace emberpot::X11FindField {

namespace {

// Tooltips and menus come and go under the pointer; they take no typing. A combo popup may: Nemo
// gives its find field that type (and a combo's own list grabs the keyboard while it is open).
bool fieldType(X11Keyboard& keyboard, xcb_connection_t* c, xcb_window_t window) {
  // The last argument reads one atom, so a window that lists several types is judged by its first.
  auto type = xcbReply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, keyboard.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 1),
      nullptr));
  // Only a known type rules a popup out: one that states none still counts as a possible field.
  if (!type || xcb_get_property_value_length(type.get()) < 4) return true;
  const xcb_atom_t value = *static_cast<const xcb_atom_t*>(xcb_get_property_value(type.get()));
  for (const char* notField : {"_NET_WM_WINDOW_TYPE_TOOLTIP", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                               "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_MENU",
                               "_NET_WM_WINDOW_TYPE_DND", "_NET_WM_WINDOW_TYPE_NOTIFICATION"}) {
    if (value == keyboard.atom(notField)) return false;
  }
  return true;
}

QByteArray windowClass(xcb_connection_t* c, xcb_window_t window) {
  auto reply = xcbReply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
  if (!reply) return {};
  // WM_CLASS is two strings, each ended by a zero byte. They are kept as one raw value, so
  // equality means that instance and class both match.
  return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
}

}  // namespace

QSet<xcb_window_t> focusedWindows(X11Keyboard& keyboard) {
  QSet<xcb_window_t> out;
  xcb_connection_t* c = keyboard.connection();
  if (!c) return out;
  auto focus = xcbReply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  if (!focus) return out;
  // A toolkit may focus an inner window while popups name the top-level one, so the ancestors are
  // collected too. None and pointer-root are special values, not windows to query, and the root
  // would tie every window together. The cap of 32 bounds the round trips.
  for (xcb_window_t window = focus->focus; window != XCB_NONE &&
                                           window != XCB_INPUT_FOCUS_POINTER_ROOT &&
                                           window != keyboard.root() && out.size() < 32;) {
    out.insert(window);
    auto tree = xcbReply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree) break;
    window = tree->parent;
  }
  return out;
}

bool over(X11Keyboard& keyboard, xcb_window_t popup, const QSet<xcb_window_t>& windows) {
  xcb_connection_t* c = keyboard.connection();
  if (!c || windows.isEmpty()) return false;
  auto owner = xcbReply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, popup, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (owner && xcb_get_property_value_length(owner.get()) >= 4) {
    const xcb_window_t main =
        *static_cast<const xcb_window_t*>(xcb_get_property_value(owner.get()));
    // A popup that names its main window is judged by that alone; the class comparison below is
    // only for those that name none.
    return windows.contains(main) && fieldType(keyboard, c, popup);
  }
  // Caja names no window its field belongs to; it gives the field its own class, though.
  const QByteArray popupClass = windowClass(c, popup);
  // An empty class must not get as far as the loop, where it would equal that of any window
  // without a class.
  if (popupClass.isEmpty() || !fieldType(keyboard, c, popup)) return false;
  for (xcb_window_t window : windows) {
    if (windowClass(c, window) == popupClass) return true;
  }
  return false;
}

}  // namespace emberpot::X11FindField
