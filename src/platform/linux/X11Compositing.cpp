#include "platform/linux/X11Compositing.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace emberpot {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* qtConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The screen DISPLAY names, which is the one Qt's connection shows its windows on.
int screenNumber() {
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
  return screen;
}

xcb_atom_t selectionAtom(xcb_connection_t* connection) {
  const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber());
  const Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.constData()),
                            nullptr),
      &std::free);
  return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int n = screenNumber(); n > 0 && it.rem > 0; --n) xcb_screen_next(&it);
  return it.rem > 0 ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

}  // namespace

bool X11Compositing::active() {
  xcb_connection_t* connection = qtConnection();
  if (!connection) return true;
  const xcb_atom_t selection = selectionAtom(connection);
  if (selection == XCB_ATOM_NONE) return true;
  const Reply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
      &std::free);
  return owner && owner->owner != XCB_NONE;
}

X11Compositing& X11Compositing::watcher() {
  static X11Compositing* const instance = new X11Compositing;  // lives as long as the process
  return *instance;
}

X11Compositing::X11Compositing() {
  xcb_connection_t* connection = qtConnection();
  if (!connection) return;
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (!xfixes || !xfixes->present) return;  // the windows are checked again whenever shown
  const Reply<xcb_xfixes_query_version_reply_t> version(
      xcb_xfixes_query_version_reply(
          connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
          nullptr),
      &std::free);
  const xcb_window_t root = rootWindow(connection);
  m_selection = selectionAtom(connection);
  if (!version || root == XCB_WINDOW_NONE || m_selection == XCB_ATOM_NONE) return;
  xcb_xfixes_select_selection_input(connection, root, m_selection,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  xcb_flush(connection);
  m_notifyEvent = uint8_t(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11Compositing::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (m_notifyEvent == 0 || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != m_notifyEvent) return false;
  const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
  // Answered after Qt has finished with the event: listeners ask the server again.
  if (notify->selection == m_selection) QMetaObject::invokeMethod(this, &X11Compositing::changed, Qt::QueuedConnection);
  return false;
}

}  // namespace emberpot
