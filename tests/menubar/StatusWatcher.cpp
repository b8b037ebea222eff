/*
 * Keeps a list of tray items in step with the bus. Registering puts a name in m_items and on the
 * watch list of m_gone; when that name loses its owner, the lambda takes it off both. Calls reach
 * the object once start() has exported it and claimed the name.
 */
#include "StatusWatcher.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

StatusWatcher::StatusWatcher(const QDBusConnection& bus)
    : m_bus(bus),
      m_gone(
          new QDBusServiceWatcher({}, m_bus, QDBusServiceWatcher::WatchForUnregistration, this)) {
  connect(m_gone, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& service) {
    if (m_items.removeAll(service) > 0) emit StatusNotifierItemUnregistered(service);
    m_gone->removeWatchedService(service);
  });
}

StatusWatcher::~StatusWatcher() {
  m_bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
  m_bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
}

bool StatusWatcher::start() {
  // Exported before the name is claimed, so a client that sees the name appear can call the object
  // at once.
  return m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                  QDBusConnection::ExportAllProperties) &&
         m_bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

void StatusWatcher::RegisterStatusNotifierItem(const QString& serviceOrPath) {
  // Items may give an object path instead of a name; they are then known by their sender.
  const QString service = serviceOrPath.startsWith('/') ? message().service() : serviceOrPath;
  // A listed name is not counted twice, but one that left and came back is.
  if (m_items.contains(service)) return;
  m_items.append(service);
  ++m_registrations;
  m_gone->addWatchedService(service);
  emit StatusNotifierItemRegistered(service);
}

void StatusWatcher::RegisterStatusNotifierHost(const QString&) {
  emit StatusNotifierHostRegistered();
}
