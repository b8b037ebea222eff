#include "platform/linux/WindowActivation.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/linux/X11Display.h"
#include "platform/linux/X11Selection.h"
#include "platform/linux/XcbReply.h"

namespace emberpot::WindowActivation {

namespace {

using X11Selection::atom;

// The window Qt keeps the user time on (_NET_WM_USER_TIME_WINDOW), else the window itself.
xcb_window_t userTimeWindow(xcb_connection_t* c, xcb_window_t window) {
  const XcbReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c,
                             xcb_get_property(c, 0, window, atom(c, "_NET_WM_USER_TIME_WINDOW"),
                                              XCB_ATOM_WINDOW, 0, 1),
                             nullptr),
      &std::free);
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4) {
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
  }
  return window;
}

// Asks the window manager, as an application (source 1), to activate `window` for the user's
// action at `time`.
void requestActivation(xcb_connection_t* c, xcb_window_t window, quint32 time) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom(c, "_NET_ACTIVE_WINDOW");
  event.data.data32[0] = 1;
  event.data.data32[1] = time;
  const QWindow* focus = QGuiApplication::focusWindow();
  event.data.data32[2] = focus ? xcb_window_t(focus->winId()) : xcb_window_t(XCB_WINDOW_NONE);
  xcb_send_event(c, 0, X11Selection::root(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

// A value of a startup-notification message: a backslash before each space, quote and backslash.
QByteArray quoted(const QByteArray& value) {
  QByteArray out;
  out.reserve(value.size());
  for (const char c : value) {
    if (c == ' ' || c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::optional<quint32> actionTime(const QByteArray& startupId) {
  const qsizetype at = startupId.lastIndexOf("_TIME");
  if (at < 0) return std::nullopt;
  const QByteArray digits = startupId.mid(at + 5);
  if (digits.isEmpty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  bool ok = false;
  const qulonglong time = digits.toULongLong(&ok);
  // 0 is CurrentTime, which names no moment.
  if (!ok || time == 0 || time > 0xFFFFFFFFull) return std::nullopt;
  return quint32(time);
}

void endStartup(const QByteArray& startupId) {
  xcb_connection_t* c = X11Selection::qtConnection();
  if (!c || startupId.isEmpty()) return;
  const xcb_window_t root = X11Selection::root(c);
  if (root == XCB_WINDOW_NONE) return;
  // Listeners put a message together from the pieces of one sending window: a window of its own.
  const xcb_window_t sender = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, sender, root, -100, -100, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const QByteArray message = "remove: ID=" + quoted(startupId);
  const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
  const qsizetype length = message.size() + 1;  // with its NUL
  for (qsizetype sent = 0; sent < length; sent += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = sender;
    event.type = sent == 0 ? begin : more;
    std::memcpy(event.data.data8, message.constData() + sent,
                size_t(std::min<qsizetype>(20, message.size() - sent)));
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&event));
  }
  xcb_destroy_window(c, sender);
  xcb_flush(c);
}

void present(QWidget& widget, const QByteArray& startupId) {
  widget.raise();
  xcb_connection_t* c = X11Selection::qtConnection();
  QWindow* window = widget.windowHandle();
  // The windows are X11 windows: under Wayland they run through XWayland, whose compositor
  // knows its activation tokens as startup ids.
  if (!c || !window || startupId.isEmpty()) {
    widget.activateWindow();
    return;
  }
  const auto id = xcb_window_t(window->winId());
  const std::optional<quint32> time = actionTime(startupId);
  // Without the launcher's time, asked at the time of the last event Qt saw; before the id below,
  // so that a window manager that turns that down (marking the window as wanting attention)
  // then activates the window for the id and clears the mark.
  if (!time) widget.activateWindow();
  // Window managers that follow startup sequences (Mutter, KWin) activate a mapped window
  // whose id changes, with the time the launcher gave them.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_STARTUP_ID"),
                      atom(c, "UTF8_STRING"), 8, uint32_t(startupId.size()), startupId.constData());
  if (time) {
    // The user's latest action was for this window: others weigh their focus against it.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, userTimeWindow(c, id),
                        atom(c, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &*time);
    // After the map request of a window just shown, on the same connection: the window manager
    // manages the window before it reads this.
    requestActivation(c, id, *time);
  }
  endStartup(startupId);
}

QByteArray startupIdForNow() {
  const X11Display::Connection display = X11Display::connect();
  if (!display) return {};
  xcb_connection_t* c = display.get();
  const xcb_window_t root = X11Selection::root(c);
  if (root == XCB_WINDOW_NONE) return {};
  // The server stamps a property change with its time.
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, -100, -100, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  xcb_change_property(c, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
  xcb_flush(c);
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const XcbReply<xcb_generic_event_t> owned(event, &std::free);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window == window) return "_TIME" + QByteArray::number(notify->time);
  }
  return {};
}

}  // namespace emberpot::WindowActivation
