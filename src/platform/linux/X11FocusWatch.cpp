/*
 * Tells whether the window with the keyboard focus belongs to a file manager and emits
 * activeChanged when the answer flips. start() picks one of two sources: property changes on the
 * root window when a live window manager supports _NET_ACTIVE_WINDOW, otherwise a timer. Both lead
 * to refresh(), which finds the window, has its properties judged through describe() and passes
 * the verdict to update(). In event mode the owner must feed X events to handle(), or no change is
 * noticed.
 */
#include "platform/linux/X11FocusWatch.h"

#include "platform/linux/X11Keyboard.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace emberpot {

namespace {

// xcb replies come from malloc, so free() has to release them, not delete. Being an empty type,
// this also lets a Reply be built from a bare pointer.
struct Freer {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Freer>;

// A property read that tolerates windows that vanish meanwhile (BadWindow comes back here
// instead of on the event queue).
Reply<xcb_get_property_reply_t> readProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type, uint32_t length = 64) {
  xcb_generic_error_t* error = nullptr;
  // The length counts 32-bit units: 1 reads at most 4 bytes, the default 64 at most 256.
  Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, length), &error));
  std::free(error);
  // An absent property still gets a reply, with type None; it becomes null here. A property of
  // another type than asked for stays non-null but carries no value bytes, so callers that read
  // the value check its length.
  if (r && r->type == XCB_NONE) r.reset();
  return r;
}

// A stored id of zero comes back as a value, not as an empty optional; callers that care compare
// it with XCB_NONE.
std::optional<xcb_window_t> windowValue(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
  auto r = readProperty(c, window, name, XCB_ATOM_WINDOW, 1);
  if (!r || xcb_get_property_value_length(r.get()) < 4) return std::nullopt;
  return *static_cast<xcb_window_t*>(xcb_get_property_value(r.get()));
}

}  // namespace

X11FocusWatch::X11FocusWatch(X11Keyboard& keyboard, QObject* parent)
    : QObject(parent), m_keyboard(keyboard) {
  m_poll.setInterval(kPollMilliseconds);
  connect(&m_poll, &QTimer::timeout, this, &X11FocusWatch::refresh);
}

// Stopping may use the connection through m_keyboard, so the keyboard has to outlive this object.
X11FocusWatch::~X11FocusWatch() { stop(); }

void X11FocusWatch::start() {
  xcb_connection_t* c = m_keyboard.connection();
  if (m_running || !c) return;
  m_running = true;
  m_events = windowManagerActive();
  if (m_events) {
    // Added to whatever Qt already listens to on the root window, and given back on stop.
    Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, m_keyboard.root()), nullptr));
    // Setting a mask replaces this client's previous one for the window, so writing the property
    // bit alone would cut Qt off from its root events. your_event_mask is this connection's share
    // only, not that of other clients.
    m_rootMaskBefore = attributes ? attributes->your_event_mask : 0;
    const uint32_t mask = m_rootMaskBefore | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, m_keyboard.root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
  } else {
    m_poll.start();
  }
  // Neither source reports the present state at once, so it is asked here; activeChanged can fire
  // before start() returns.
  refresh();
}

void X11FocusWatch::stop() {
  if (!m_running) return;
  m_running = false;
  m_poll.stop();
  if (m_events) {
    xcb_connection_t* c = m_keyboard.connection();
    xcb_change_window_attributes(c, m_keyboard.root(), XCB_CW_EVENT_MASK, &m_rootMaskBefore);
    xcb_flush(c);
  }
  // Cleared only after the branch above has used it. m_active falls without a signal, so a later
  // start() onto a file manager emits true again.
  m_events = false;
  m_active = false;
}

bool X11FocusWatch::windowManagerActive() {
  xcb_connection_t* c = m_keyboard.connection();
  const std::optional<xcb_window_t> check =
      windowValue(c, m_keyboard.root(), m_keyboard.atom("_NET_SUPPORTING_WM_CHECK"));
  if (!check || *check == XCB_NONE) return false;
  // The check window names itself when the manager is alive; a stale one from a manager that
  // is gone does not.
  const std::optional<xcb_window_t> self = windowValue(c, *check, m_keyboard.atom("_NET_SUPPORTING_WM_CHECK"));
  // If the check window has vanished, self is empty and differs from check as well.
  if (self != check) return false;
  auto supported = readProperty(c, m_keyboard.root(), m_keyboard.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
  if (!supported) return false;
  const xcb_atom_t wanted = m_keyboard.atom("_NET_ACTIVE_WINDOW");
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
  const int count = xcb_get_property_value_length(supported.get()) / 4;
  for (int i = 0; i < count; ++i) {
    if (atoms[i] == wanted) return true;
  }
  return false;
}

xcb_window_t X11FocusWatch::activeWindow() {
  return windowValue(m_keyboard.connection(), m_keyboard.root(), m_keyboard.atom("_NET_ACTIVE_WINDOW"))
      .value_or(XCB_NONE);
}

xcb_window_t X11FocusWatch::focusedTopLevel() {
  xcb_connection_t* c = m_keyboard.connection();
  Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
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
  // The climb stops at the root, at a failed query or after 32 levels. With focus on a widget
  // inside a client window, the widget has no class, its parent does, and the parent is returned.
  for (int depth = 0; depth < 32 && window != XCB_NONE && window != m_keyboard.root(); ++depth) {
    if (readProperty(c, window, wmClass, XCB_ATOM_STRING, 1)) return window;
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), &error));
    std::free(error);
    if (!tree) return XCB_NONE;
    // A classless window directly under the root is treated as the frame. Only its direct children
    // are searched, not deeper levels.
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
  // WM_CLASS holds two NUL-terminated strings, so "a\0B\0" splits into "a", "B" and an empty rest.
  // value() gives an empty array for a missing part instead of reading out of range.
  const QList<QByteArray> parts = raw.split('\0');
  FileManagerWindows::Window out;
  out.instance = parts.value(0);
  out.className = parts.value(1);
  out.transient = windowValue(c, window, XCB_ATOM_WM_TRANSIENT_FOR).has_value();
  // Only the first listed type is read. Without a usable property, normalType keeps the default of
  // the struct.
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

// Works whether or not the watch is running, and neither changes m_active nor emits.
bool X11FocusWatch::fileManagerFocused() {
  if (!m_keyboard.connection()) return false;
  return isFileManager(focusedTopLevel());
}

void X11FocusWatch::refresh() {
  if (!m_running) return;
  if (!m_events && windowManagerActive()) {
    // A window manager has started: follow it instead of asking.
    m_poll.stop();
    // start() does nothing while m_running is set, so it is cleared first. start() calls refresh()
    // itself, and m_active is kept, so the switch alone emits nothing.
    m_running = false;
    start();
    return;
  }
  update(m_events ? isFileManager(activeWindow()) : fileManagerFocused());
}

void X11FocusWatch::update(bool fileManager) {
  if (fileManager == m_active) return;
  // Stored before the signal, because slots such as X11KeyTap's read fileManagerActive() while
  // handling it.
  m_active = fileManager;
  emit activeChanged(fileManager);
}

bool X11FocusWatch::handle(const xcb_generic_event_t* event) {
  // The mask strips the top bit, which marks events another client sent with SendEvent.
  if (!m_events || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  if (notify->window != m_keyboard.root() || notify->atom != m_keyboard.atom("_NET_ACTIVE_WINDOW")) return false;
  refresh();
  return true;
}

}  // namespace emberpot
