/*
 * Keeps track of whether a file manager's window is in use and which override-redirect windows are
 * on screen. start chooses between property events and a timer; both lead to refresh, which
 * classifies the current window and passes the answer to update, the one place that signals it.
 * While the watch runs, handle has to be given the connection's events, since they keep the popup
 * set current and drive refresh in event mode. findFieldOpen compares that set with the focus of
 * the moment. stop puts the root window's event mask back and clears the state.
 */
#include "platform/linux/X11FocusWatch.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/linux/X11FindField.h"
#include "platform/linux/X11Keyboard.h"

namespace emberpot {

namespace {

// xcb allocates replies with malloc, so they go back through free, not delete.
struct Freer {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Freer>;

// A property read that tolerates windows that vanish meanwhile (BadWindow comes back here
// instead of on the event queue).
Reply<xcb_get_property_reply_t> readProperty(xcb_connection_t* c, xcb_window_t window,
                                             xcb_atom_t name, xcb_atom_t type,
                                             uint32_t length = 64) {
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, length), &error));
  std::free(error);
  // The server answers for an absent property too, with type None. Dropping that reply lets
  // callers test one pointer for both a missing property and a missing window.
  if (r && r->type == XCB_NONE) r.reset();
  return r;
}

std::optional<xcb_window_t> windowValue(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
  auto r = readProperty(c, window, name, XCB_ATOM_WINDOW, 1);
  // A property of another type than the one asked for comes back with its real type and no data,
  // so a reply alone does not prove that there is an id to read.
  if (!r || xcb_get_property_value_length(r.get()) < 4) return std::nullopt;
  return *static_cast<xcb_window_t*>(xcb_get_property_value(r.get()));
}

}  // namespace

X11FocusWatch::X11FocusWatch(X11Keyboard& keyboard, QObject* parent)
    : QObject(parent), m_keyboard(keyboard) {
  m_poll.setInterval(kPollMilliseconds);
  connect(&m_poll, &QTimer::timeout, this, &X11FocusWatch::refresh);
}

X11FocusWatch::~X11FocusWatch() { stop(); }

void X11FocusWatch::start() {
  xcb_connection_t* c = m_keyboard.connection();
  // A second start would read our own bits back as the mask to restore, and stop would then leave
  // them selected.
  if (m_running || !c) return;
  m_running = true;
  m_events = windowManagerActive();
  // Added to whatever Qt already listens to on the root window, and given back on stop: the
  // active window's changes, and popups coming and going.
  Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m_keyboard.root()), nullptr));
  m_rootMaskBefore = attributes ? attributes->your_event_mask : 0;
  // Setting the mask replaces this client's whole selection on the window, hence the OR with what
  // was there. Property changes are added only if a window manager will announce the active
  // window.
  const uint32_t mask = m_rootMaskBefore | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                        (m_events ? XCB_EVENT_MASK_PROPERTY_CHANGE : 0);
  xcb_change_window_attributes(c, m_keyboard.root(), XCB_CW_EVENT_MASK, &mask);
  // Seeded after the events are selected: a popup mapped in between is in the tree, in an event,
  // or in both, which a set absorbs. The other order could miss it.
  seedPopups();
  if (!m_events) m_poll.start();
  // Gives the first answer now, without waiting for a change or for the first tick.
  refresh();
}

void X11FocusWatch::seedPopups() {
  xcb_connection_t* c = m_keyboard.connection();
  m_popups.clear();
  Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, m_keyboard.root()), nullptr));
  if (!tree) return;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  // Asked all at once: a session has hundreds of top-level windows.
  std::vector<xcb_get_window_attributes_cookie_t> asked;
  asked.reserve(count);
  for (int i = 0; i < count; ++i) asked.push_back(xcb_get_window_attributes(c, children[i]));
  for (int i = 0; i < count; ++i) {
    Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c, asked[i], nullptr));
    // Menus and tooltips are often created long before they are shown, so only viewable ones
    // count. A window that has vanished since the tree was read gives a null reply and is skipped.
    if (a && a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE)
      m_popups.insert(children[i]);
  }
}

void X11FocusWatch::stop() {
  if (!m_running) return;
  m_running = false;
  m_poll.stop();
  xcb_connection_t* c = m_keyboard.connection();
  xcb_change_window_attributes(c, m_keyboard.root(), XCB_CW_EVENT_MASK, &m_rootMaskBefore);
  // No reply is awaited here, so without the flush the restored mask could stay in the output
  // buffer.
  xcb_flush(c);
  m_events = false;
  m_active = false;
  m_popups.clear();
}

bool X11FocusWatch::findFieldOpen() {
  // Usually no popup is open, and this spares the round trips below.
  if (m_popups.isEmpty()) return false;
  const QSet<xcb_window_t> focused = X11FindField::focusedWindows(m_keyboard);
  for (xcb_window_t popup : m_popups) {
    if (X11FindField::over(m_keyboard, popup, focused)) return true;
  }
  return false;
}

bool X11FocusWatch::windowManagerActive() {
  xcb_connection_t* c = m_keyboard.connection();
  const std::optional<xcb_window_t> check =
      windowValue(c, m_keyboard.root(), m_keyboard.atom("_NET_SUPPORTING_WM_CHECK"));
  if (!check || *check == XCB_NONE) return false;
  // The check window names itself when the manager is alive; a stale one from a manager that
  // is gone does not.
  const std::optional<xcb_window_t> self =
      windowValue(c, *check, m_keyboard.atom("_NET_SUPPORTING_WM_CHECK"));
  // If the root names window 0x400001, that window's own property must hold 0x400001 as well. A
  // missing or different value means no live manager.
  if (self != check) return false;
  auto supported =
      readProperty(c, m_keyboard.root(), m_keyboard.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
  if (!supported) return false;
  const xcb_atom_t wanted = m_keyboard.atom("_NET_ACTIVE_WINDOW");
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  // The length is in bytes and an atom takes 4, so 280 bytes are 70 atoms.
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  for (int i = 0; i < count; ++i) {
    if (atoms[i] == wanted) return true;
  }
  return false;
}

// None stands for an absent property as well as for no active window; describe turns both into no
// window.
xcb_window_t X11FocusWatch::activeWindow() {
  return windowValue(m_keyboard.connection(), m_keyboard.root(),
                     m_keyboard.atom("_NET_ACTIVE_WINDOW"))
      .value_or(XCB_NONE);
}

// Works from the server's input focus, so it needs no window manager. The result is the window
// that carries WM_CLASS, which may lie above the focused one or, under a frame, beside it.
xcb_window_t X11FocusWatch::focusedTopLevel() {
  xcb_connection_t* c = m_keyboard.connection();
  Reply<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  if (!focus) return XCB_NONE;
  xcb_window_t window = focus->focus;
  if (window == XCB_NONE) return XCB_NONE;
  if (window == XCB_INPUT_FOCUS_POINTER_ROOT || window == m_keyboard.root()) {
    // Focus follows the pointer: the top-level under it has the keys.
    Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, m_keyboard.root()), nullptr));
    if (!pointer || pointer->child == XCB_NONE) return XCB_NONE;
    window = pointer->child;
  }
  // Up from the focused window to the one that carries WM_CLASS; a frame carries none, so
  // its first child that does is taken instead.
  const xcb_atom_t wmClass = XCB_ATOM_WM_CLASS;
  // With the focus in an inner window without a class, the first pass moves to its parent and the
  // second returns that if it has one. Windows can be reparented between requests, so the depth is
  // bounded.
  for (int depth = 0; depth < 32 && window != XCB_NONE && window != m_keyboard.root(); ++depth) {
    if (readProperty(c, window, wmClass, XCB_ATOM_STRING, 1)) return window;
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), &error));
    std::free(error);
    if (!tree) return XCB_NONE;
    // This is the outermost window, so there is nothing left to climb to. Only its direct children
    // are searched.
    if (tree->parent == m_keyboard.root()) {
      const xcb_window_t* children = xcb_query_tree_children(tree.get());
      for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (readProperty(c, children[i], wmClass, XCB_ATOM_STRING, 1)) return children[i];
      }
      return XCB_NONE;
    }
    window = tree->parent;
  }
  return XCB_NONE;
}

std::optional<FileManagerWindows::Window> X11FocusWatch::describe(xcb_window_t window) {
  if (window == XCB_NONE) return std::nullopt;
  xcb_connection_t* c = m_keyboard.connection();
  auto wmClass = readProperty(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256);
  if (!wmClass) return std::nullopt;
  const QByteArray raw(static_cast<const char*>(xcb_get_property_value(wmClass.get())),
                       xcb_get_property_value_length(wmClass.get()));
  // "files\0Files\0" splits into "files", "Files" and an empty rest. value() gives an empty array
  // for a part that is not there, so a malformed class is harmless here.
  const QList<QByteArray> parts = raw.split('\0');
  FileManagerWindows::Window out;
  out.instance = parts.value(0);
  out.className = parts.value(1);
  // The presence of the property is what counts, whichever window it names.
  out.transient = windowValue(c, window, XCB_ATOM_WM_TRANSIENT_FOR).has_value();
  // Without a type property normalType keeps its default, so the classifier sees no claim either
  // way.
  if (auto type = readProperty(c, window, m_keyboard.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 1);
      type && xcb_get_property_value_length(type.get()) >= 4) {
    out.normalType = *static_cast<xcb_atom_t*>(xcb_get_property_value(type.get())) ==
                     m_keyboard.atom("_NET_WM_WINDOW_TYPE_NORMAL");
  }
  return out;
}

bool X11FocusWatch::isFileManager(xcb_window_t window) {
  const auto described = describe(window);
  return described && FileManagerWindows::isFileManager(*described);
}

// Depends on neither start nor the last state seen, and changes neither m_active nor the popups.
bool X11FocusWatch::fileManagerFocused() {
  if (!m_keyboard.connection()) return false;
  return isFileManager(focusedTopLevel());
}

void X11FocusWatch::refresh() {
  if (!m_running) return;
  if (!m_events && windowManagerActive()) {
    // A window manager has started: follow it instead of asking.
    stop();
    // stop has to come first, as start returns at once while running. start picks the mode afresh
    // and refreshes by itself, so nothing is left to do here.
    start();
    return;
  }
  // In event mode the manager's property decides, not the input focus, which can move for a moment
  // during a key grab.
  update(m_events ? isFileManager(activeWindow()) : fileManagerFocused());
}

void X11FocusWatch::update(bool fileManager) {
  // Polling asks again on each tick; only a change of the answer is passed on.
  if (fileManager == m_active) return;
  m_active = fileManager;
  emit activeChanged(fileManager);
}

bool X11FocusWatch::handle(const xcb_generic_event_t* event) {
  if (!m_running) return false;
  // The top bit marks events another client sent with SendEvent; masking it off leaves the event's
  // type.
  switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY: {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      // Qt's connection also reports maps selected on other windows. Only the root's children
      // matter here, and managed windows are left to the focus logic.
      if (map->event != m_keyboard.root() || !map->override_redirect) return false;
      m_popups.insert(map->window);
      emit findFieldChanged();
      return false;
    }
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY: {
      // The two carry the event's and the window's ids in the same places.
      const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
      // A popup that is unmapped and then destroyed signals once: the first event removes it, and
      // the second no longer finds it.
      if (unmap->event != m_keyboard.root() || !m_popups.contains(unmap->window)) return false;
      m_popups.remove(unmap->window);
      emit findFieldChanged();
      return false;
    }
    case XCB_PROPERTY_NOTIFY: {
      // Property events can still arrive while polling if the root's earlier mask already asked
      // for them; the timer does the work then.
      if (!m_events) return false;
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (notify->window != m_keyboard.root() ||
          notify->atom != m_keyboard.atom("_NET_ACTIVE_WINDOW"))
        return false;
      // The event names the property but does not carry its value, so refresh reads it from the
      // server.
      refresh();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace emberpot
