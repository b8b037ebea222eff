#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace emberpot {

// Whether a compositing manager runs on the X screen Qt shows its windows on, that is, whether
// some client owns the screen's _NET_WM_CM_S<n> selection. Without one, the transparent pixels
// of a translucent window are not blended with what lies below it: they show as black.
class X11Compositing : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  // Asked of the server now. True on other platforms (a Wayland compositor is always there;
  // an offscreen screen has nothing below a window).
  static bool active();

  // The one watcher, made on first use: says when a compositing manager comes or goes, from
  // the XFIXES selection-owner events of Qt's connection.
  static X11Compositing& watcher();

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  void changed();

 private:
  X11Compositing();

  uint8_t m_notifyEvent = 0;  // the XFIXES selection-notify event's code; 0 when not watching
  uint32_t m_selection = 0;   // the _NET_WM_CM_S<n> atom
};

}  // namespace emberpot
