#include "platform/linux/SystemTrayItem.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace emberpot {

SystemTrayItem* SystemTrayItem::create(QMenu& menu, const QIcon& icon, const QString& toolTip,
                                       QObject* parent) {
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
  auto* item = new SystemTrayItem(tray, parent);
  tray->setIcon(icon);
  tray->setToolTip(toolTip);
  tray->setContextMenu(&menu);
  tray->show();
  return item;
}

SystemTrayItem::SystemTrayItem(QSystemTrayIcon* icon, QObject* parent)
    : TrayItem(parent), m_icon(icon) {
  m_icon->setParent(this);
  connect(m_icon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) emit activated();
          });
}

void SystemTrayItem::hide() {
  m_icon->hide();
  m_icon->setContextMenu(nullptr);
}

}  // namespace emberpot
