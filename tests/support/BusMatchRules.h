#pragma once

// How many signal subscriptions (match rules) a connection holds on its bus, as the bus daemon
// counts them. Each one Qt adds waits for the bus, so they show what a constructor asked of it.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#include <optional>

namespace emberpot::test {

// Null when the bus keeps no statistics. Every message `connection` sent before is handled first.
inline std::optional<uint> busMatchRules(const QDBusConnection& connection) {
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus.Debug.Stats"), QStringLiteral("GetConnectionStats"));
  ask << connection.baseService();
  const QDBusMessage reply = QDBusConnection(connection).call(ask, QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return std::nullopt;
  const QVariantMap stats = qdbus_cast<QVariantMap>(reply.arguments().first());
  if (!stats.contains(QStringLiteral("MatchRules"))) return std::nullopt;
  return stats.value(QStringLiteral("MatchRules")).toUInt();
}

}  // namespace emberpot::test
