#pragma once

#include "platform/TrayItem.h"

class QIcon;
class QSystemTrayIcon;

namespace emberpot {

// The status item in an X11 system tray (XEmbed), through QSystemTrayIcon. The tray leaves the
// clicks to us: a left or right click is activated(), and the menu pops up as Qt's own window;
// nothing of it is on D-Bus.
class SystemTrayItem final : public TrayItem {
  Q_OBJECT

 public:
  // Null when Qt would put the icon on D-Bus instead: it picks its own D-Bus tray, which answers
  // every connection on the bus, whenever a StatusNotifierItem host is registered at the time
  // it makes its first icon.
  static SystemTrayItem* create(const QIcon& icon, const QString& toolTip, QObject* parent);

  bool exportsMenu() const override { return false; }
  void hide() override;

 private:
  SystemTrayItem(QSystemTrayIcon* icon, QObject* parent);

  QSystemTrayIcon* m_icon;
};

}  // namespace emberpot
