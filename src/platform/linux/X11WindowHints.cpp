/*
 * Shows a window on every desktop while keeping it off the taskbar and pager, and finds windows by
 * their role. Under EWMH a client writes the desktop and state properties itself only before the
 * window is mapped; after that it has to ask the window manager. writeBeforeMap() does the first,
 * and requestMissing() the second for whatever the properties still lack. Both take the state
 * names from everyWorkspaceStates(), so they stay in step.
 */
#include "platform/linux/X11WindowHints.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/linux/X11Selection.h"
#include "platform/linux/XcbReply.h"

namespace emberpot::X11WindowHints {

namespace {

// The name in the reply has no terminating null, so its length is passed along. No reply gives an
// empty array.
QByteArray nameOf(xcb_connection_t* c, xcb_atom_t atom) {
  const auto reply = xcbReply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
  if (!reply) return {};
  return QByteArray(xcb_get_atom_name_name(reply.get()),
                    xcb_get_atom_name_name_length(reply.get()));
}

QList<xcb_atom_t> stateAtoms(xcb_connection_t* c, xcb_window_t window) {
  const auto reply = xcbReply(
      xcb_get_property_reply(c,
                             xcb_get_property(c, 0, window, X11Selection::atom(c, "_NET_WM_STATE"),
                                              XCB_ATOM_ATOM, 0, 1024),
                             nullptr));
  QList<xcb_atom_t> atoms;
  // A property that is not set comes back as a reply of format 0, not as a missing reply, so the
  // format and type are checked before the value is read as atoms.
  if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM) return atoms;
  const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 12 bytes make 3 atoms. The 1024 in the request counts 32-bit units,
  // and so atoms.
  const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
  for (int i = 0; i < count; ++i) atoms.append(data[i]);
  return atoms;
}

// What the window manager says it supports (_NET_SUPPORTED on the root window).
QList<xcb_atom_t> supported(xcb_connection_t* c) {
  QList<xcb_atom_t> atoms;
  const xcb_window_t root = X11Selection::root(c);
  if (root == XCB_WINDOW_NONE) return atoms;
  const auto reply = xcbReply(xcb_get_property_reply(
      c,
      xcb_get_property(c, 0, root, X11Selection::atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
      nullptr));
  // An empty list, as when no window manager has set the property, makes requestMissing() ask for
  // nothing.
  if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM) return atoms;
  const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
  for (int i = 0; i < count; ++i) atoms.append(data[i]);
  return atoms;
}

// Reads up to 256 units of 4 bytes, so 1024 bytes. A property of a type other than STRING comes
// back without its value and gives an empty array.
QByteArray stringProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  const auto reply = xcbReply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, XCB_ATOM_STRING, 0, 256), nullptr));
  if (!reply || reply->format != 8) return {};
  return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
}

// An EWMH request to the window manager about `window`, from an application (source 1).
void send(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, uint32_t d0, uint32_t d1,
          uint32_t d2, uint32_t d3) {
  const xcb_window_t root = X11Selection::root(c);
  if (root == XCB_WINDOW_NONE) return;
  xcb_client_message_event_t event;
  // Clears the fifth data word and the unset fields too, so no stray stack bytes go out with the
  // event.
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = type;
  event.data.data32[0] = d0;
  event.data.data32[1] = d1;
  event.data.data32[2] = d2;
  event.data.data32[3] = d3;
  // The event goes to the root window with these two masks because that is where a window manager
  // listens; event.window says which window is meant.
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

std::optional<QRect> clientArea(xcb_connection_t* c, xcb_window_t window, xcb_window_t root) {
  const auto geometry = xcbReply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  // The position in the geometry is relative to the parent, which may be a frame, so the window's
  // own corner is translated to root coordinates instead. A window destroyed meanwhile gives no
  // reply, and so no rectangle.
  const auto origin = xcbReply(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
  if (!geometry || !origin) return std::nullopt;
  return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// Walks the tree depth first and stops at the first viewable window with the role. A window that
// is not viewable is skipped with all below it, since its children cannot be viewable either. The
// role must not be empty: a window without the property reads as an empty string and would match.
std::optional<QRect> search(xcb_connection_t* c, xcb_window_t parent, xcb_window_t root,
                            xcb_atom_t roleAtom, const QByteArray& role, int depth) {
  const auto tree = xcbReply(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
  if (!tree) return std::nullopt;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  for (int i = 0; i < count; ++i) {
    const auto attributes = xcbReply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    if (stringProperty(c, children[i], roleAtom) == role) return clientArea(c, children[i], root);
    // Frames hold the client a level or two below.
    if (depth > 1)
      if (auto found = search(c, children[i], root, roleAtom, role, depth - 1)) return found;
  }
  return std::nullopt;
}

}  // namespace

QList<QByteArray> everyWorkspaceStates() {
  return {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
}

void writeBeforeMap(xcb_connection_t* c, xcb_window_t window) {
  const uint32_t all = kAllDesktops;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, X11Selection::atom(c, "_NET_WM_DESKTOP"),
                      XCB_ATOM_CARDINAL, 32, 1, &all);
  // The property is replaced as a whole below, so the states already on the window are read first
  // and kept; a name is added only if it is not there yet.
  QList<xcb_atom_t> atoms = stateAtoms(c, window);
  for (const QByteArray& name : everyWorkspaceStates()) {
    const xcb_atom_t atom = X11Selection::atom(c, name);
    if (atom != XCB_ATOM_NONE && !atoms.contains(atom)) atoms.append(atom);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, X11Selection::atom(c, "_NET_WM_STATE"),
                      XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.constData());
  xcb_flush(c);
}

// Returns whether a request was sent, not whether the window manager granted it; the answer shows
// only later, in the window's properties.
bool requestMissing(xcb_connection_t* c, xcb_window_t window) {
  // Only what the window manager knows: openbox, for one, has no sticky state (a window on
  // every desktop is sticky there) and drops it as it maps the window.
  const QList<xcb_atom_t> known = supported(c);
  bool asked = false;
  const xcb_atom_t desktopType = X11Selection::atom(c, "_NET_WM_DESKTOP");
  // A window without the property gives an empty optional, which differs from kAllDesktops, so it
  // is asked for as well.
  if (known.contains(desktopType) && desktop(c, window) != kAllDesktops) {
    send(c, window, desktopType, kAllDesktops, 1, 0, 0);
    asked = true;
  }
  const QList<xcb_atom_t> now = stateAtoms(c, window);
  const xcb_atom_t stateType = X11Selection::atom(c, "_NET_WM_STATE");
  constexpr uint32_t kAdd = 1;
  for (const QByteArray& name : everyWorkspaceStates()) {
    const xcb_atom_t atom = X11Selection::atom(c, name);
    if (atom == XCB_ATOM_NONE || now.contains(atom) || !known.contains(atom)) continue;
    // The source indication, 1, sits in the fourth word here, after the action and room for two
    // atoms; in the desktop request it is the second word.
    send(c, window, stateType, kAdd, atom, 0, 1);
    asked = true;
  }
  xcb_flush(c);
  return asked;
}

std::optional<uint32_t> desktop(xcb_connection_t* c, xcb_window_t window) {
  const auto reply = xcbReply(xcb_get_property_reply(
      c,
      xcb_get_property(c, 0, window, X11Selection::atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 0,
                       1),
      nullptr));
  // One 32-bit value is 4 bytes, so a shorter value means there is nothing to read.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
    return std::nullopt;
  return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

QList<QByteArray> states(xcb_connection_t* c, xcb_window_t window) {
  QList<QByteArray> names;
  // Takes a round trip per atom. An atom whose name cannot be read adds an empty entry, so the
  // list is as long as the property.
  for (const xcb_atom_t atom : stateAtoms(c, window)) names.append(nameOf(c, atom));
  return names;
}

void setRole(xcb_connection_t* c, xcb_window_t window, const QByteArray& role) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, X11Selection::atom(c, "WM_WINDOW_ROLE"),
                      XCB_ATOM_STRING, 8, uint32_t(role.size()), role.constData());
  // The change has no reply to wait for, so it could sit in the output buffer without this flush.
  xcb_flush(c);
}

std::optional<QRect> findByRole(xcb_connection_t* c, const QByteArray& role) {
  const xcb_window_t root = X11Selection::root(c);
  const xcb_atom_t roleAtom = X11Selection::atom(c, "WM_WINDOW_ROLE");
  if (root == XCB_WINDOW_NONE || roleAtom == XCB_ATOM_NONE) return std::nullopt;
  constexpr int kDepth =
      3;  // the client, in a frame, in a frame's parent (as with compositors' decorations)
  // Depth 3 looks at the root's children, their children and one level more: each call passes
  // depth - 1, and at 1 it goes no deeper.
  return search(c, root, root, roleAtom, role, kDepth);
}

}  // namespace emberpot::X11WindowHints
