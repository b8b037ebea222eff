#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace emberpot {

// Keeps a top-level window on every workspace and out of taskbars and pagers on X11, whether or
// not the window manager does that by itself for the window's type: the desktop and states are
// written on the window before each mapping, where the window manager reads them, and asked for
// again once it is mapped if the window manager has dropped any of them meanwhile. Elsewhere it
// does nothing. Lives as a child of the window.
class X11EveryWorkspace : public QObject {
  Q_OBJECT

 public:
  explicit X11EveryWorkspace(QWidget& window);

  // How often the window manager had to be asked after a mapping.
  int requests() const { return m_requests; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void beforeMap();
  void afterMap();

  QWidget& m_window;
  QPointer<QWindow> m_handle;
  bool m_mapping = false;  // shown, not yet exposed
  int m_requests = 0;
};

}  // namespace emberpot
