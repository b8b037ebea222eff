#include "platform/linux/X11EveryWorkspace.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "platform/linux/X11Selection.h"
#include "platform/linux/X11WindowHints.h"

namespace emberpot {

X11EveryWorkspace::X11EveryWorkspace(QWidget& window) : QObject(&window), m_window(window) {
  window.installEventFilter(this);
}

bool X11EveryWorkspace::eventFilter(QObject* watched, QEvent* event) {
  // A widget is told it is shown before its window is mapped.
  if (watched == &m_window && event->type() == QEvent::Show) beforeMap();
  if (watched == m_handle && event->type() == QEvent::Expose && m_mapping && m_handle->isExposed())
    afterMap();
  return false;
}

void X11EveryWorkspace::beforeMap() {
  xcb_connection_t* connection = X11Selection::qtConnection();
  if (!connection || !m_window.isWindow()) return;
  const auto window = xcb_window_t(m_window.winId());
  if (m_handle != m_window.windowHandle()) {
    m_handle = m_window.windowHandle();
    if (m_handle) m_handle->installEventFilter(this);
  }
  X11WindowHints::writeBeforeMap(connection, window);
  m_mapping = true;
}

void X11EveryWorkspace::afterMap() {
  m_mapping = false;
  xcb_connection_t* connection = X11Selection::qtConnection();
  if (!connection) return;
  // Some window managers replace the states with their own as they map a window, and leave
  // its desktop to their rules for its type.
  if (X11WindowHints::requestMissing(connection, xcb_window_t(m_window.winId()))) ++m_requests;
}

}  // namespace emberpot
