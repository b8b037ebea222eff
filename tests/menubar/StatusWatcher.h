#pragma once

// A StatusNotifierWatcher of the test's own with one host registered, as a panel runs it: items
// register with their bus names and are dropped when their names leave the bus.
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

class QDBusServiceWatcher;

class StatusWatcher : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
  Q_PROPERTY(int ProtocolVersion READ protocolVersion)

 public:
  explicit StatusWatcher(const QDBusConnection& bus);
  ~StatusWatcher() override;

  // Takes the watcher's name on the bus; false when it could not.
  bool start();

  // Bus names of the items registered now.
  QStringList items() const { return m_items; }
  // How many registrations there have been in all.
  int registrations() const { return m_registrations; }
  bool hostRegistered() const { return true; }
  int protocolVersion() const { return 0; }

 public slots:
  void RegisterStatusNotifierItem(const QString& serviceOrPath);
  void RegisterStatusNotifierHost(const QString& service);

 signals:
  void StatusNotifierItemRegistered(const QString& item);
  void StatusNotifierItemUnregistered(const QString& item);
  void StatusNotifierHostRegistered();

 private:
  QDBusConnection m_bus;
  QDBusServiceWatcher* m_gone;
  QStringList m_items;
  int m_registrations = 0;
};
