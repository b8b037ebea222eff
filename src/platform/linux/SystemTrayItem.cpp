#include "platform/linux/SystemTrayItem.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

namespace emberpot {

SystemTrayItem* SystemTrayItem::create(const QIcon& icon, const QString& toolTip, QObject* parent) {
  auto* tray = new QSystemTrayIcon;
  {
    // Only Qt's D-Bus tray gives a menu a platform menu; a throwaway one tells, before
    // anything is shown.
    QMenu probe;
    tray->setContextMenu(&probe);
    const bool overDBus = probe.platformMenu() != nullptr;
    tray->setContextMenu(nullptr);
    if (overDBus) {
      delete tray;
      return nullptr;
    }
  }
  // No context menu is given to Qt, which would pop it up itself on a right click: both
  // buttons come to us, and the menu is placed knowing its size.
  auto* item = new SystemTrayItem(tray, parent);
  tray->setIcon(icon);
  tray->setToolTip(toolTip);
  tray->show();
  return item;
}

SystemTrayItem::SystemTrayItem(QSystemTrayIcon* icon, QObject* parent)
    : TrayItem(parent), m_icon(icon) {
  m_icon->setParent(this);
  connect(m_icon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            // Emitted on the press, while the pointer is still on the icon.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
              emit activated(QCursor::pos());
          });
}

void SystemTrayItem::hide() { m_icon->hide(); }

}  // namespace emberpot
