/*
 * Tells whether a compositing manager owns its selection on the screen, and announces when that
 * ownership changes. The query and the watcher both use Qt's own connection, so the XFixes events
 * the watcher subscribes to pass through Qt's native event filter. An announcement carries no
 * state.
 */
#include "platform/linux/X11Compositing.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QCoreApplication>
#include <cstdlib>
#include <memory>

#include "platform/linux/X11Selection.h"
#include "platform/linux/XcbReply.h"

namespace emberpot {

namespace {

constexpr const char* kManagerSelection = "_NET_WM_CM";

}  // namespace

// False needs proof: a known selection without an owner. With no connection or no atom the answer
// is true.
bool X11Compositing::active() {
  xcb_connection_t* connection = X11Selection::qtConnection();
  if (!connection) return true;
  const xcb_atom_t selection = X11Selection::screenSelection(connection, kManagerSelection);
  return selection == XCB_ATOM_NONE || X11Selection::owned(connection, selection);
}

X11Compositing& X11Compositing::watcher() {
  static X11Compositing* const instance = new X11Compositing;  // lives as long as the process
  return *instance;
}

X11Compositing::X11Compositing() {
  xcb_connection_t* connection = X11Selection::qtConnection();
  if (!connection) return;
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (!xfixes || !xfixes->present) return;  // the windows are checked again whenever shown
  // XFixes expects a client to negotiate the version before its other requests.
  const XcbReply<xcb_xfixes_query_version_reply_t> version(
      xcb_xfixes_query_version_reply(
          connection,
          xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
          nullptr),
      &std::free);
  const xcb_window_t root = X11Selection::root(connection);
  m_selection = X11Selection::screenSelection(connection, kManagerSelection);
  if (!version || root == XCB_WINDOW_NONE || m_selection == XCB_ATOM_NONE) return;
  // A manager that crashes sets no new owner, so its window's destruction and its connection's
  // close are watched too.
  xcb_xfixes_select_selection_input(connection, root, m_selection,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  xcb_flush(connection);
  // The server assigns extension event numbers at run time: a first event of 87 plus offset 0
  // gives 87.
  m_notifyEvent = uint8_t(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11Compositing::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (m_notifyEvent == 0 || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks events sent by a client: 215 & 0x7f is 87 again.
  if ((event->response_type & 0x7f) != m_notifyEvent) return false;
  const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
  // Answered after Qt has finished with the event: listeners ask the server again.
  if (notify->selection == m_selection)
    QMetaObject::invokeMethod(this, &X11Compositing::changed, Qt::QueuedConnection);
  // Only observed: true would keep the event from Qt.
  return false;
}

}  // namespace emberpot
