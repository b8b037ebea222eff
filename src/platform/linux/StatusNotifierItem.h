#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QString>

#include "platform/TrayItem.h"

class QDBusServiceWatcher;
class QMenu;

namespace emberpot {

class DBusMenuExporter;

// The status item on a panel that hosts StatusNotifierItems: org.kde.StatusNotifierItem at
// /StatusNotifierItem under a name of its own, registered with the StatusNotifierWatcher (again
// whenever a watcher starts), and its menu as com.canonical.dbusmenu at /MenuBar. Both objects
// answer only the user running Emberpot. The panel draws the menu itself, and opens it on a
// click (ItemIsMenu: the XFCE panel then calls nothing); a panel that calls Activate
// instead is passed on as activated(), where it clicked. The icon is the installed one by name
// (kIconName), with the given pictures for panels whose theme does not have it.
class StatusNotifierItem final : public TrayItem {
  Q_OBJECT

 public:
  static inline const QString kItemPath = QStringLiteral("/StatusNotifierItem");
  static inline const QString kMenuPath = QStringLiteral("/MenuBar");
  static inline const QString kInterface = QStringLiteral("org.kde.StatusNotifierItem");
  static inline const QString kIconName = QStringLiteral("org.emberpot.Emberpot");

  StatusNotifierItem(const QDBusConnection& bus, QMenu& menu, const QIcon& icon,
                     const QString& toolTip, QObject* parent = nullptr);
  ~StatusNotifierItem() override;

  // Whether the objects and the name are on the bus.
  bool isRegistered() const { return m_registered; }
  const QString& serviceName() const { return m_service; }
  DBusMenuExporter& menuExporter() const { return *m_menu; }

  bool exportsMenu() const override { return true; }
  void hide() override;

 private:
  class Object;

  void registerWithWatcher();

  QDBusConnection m_bus;
  QString m_service;
  Object* m_object;
  DBusMenuExporter* m_menu;
  QDBusServiceWatcher* m_watcher = nullptr;
  bool m_objectRegistered = false;
  bool m_registered = false;  // and the name too
};

}  // namespace emberpot
