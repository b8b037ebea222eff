#include "platform/linux/BusCaller.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace emberpot::BusCaller {

namespace {

// The bus daemon answers at once; one that does not is not trusted to vouch for anyone.
constexpr int kAskTimeoutMs = 5000;

}  // namespace

bool isOwnUser(const QDBusConnection& bus, const QDBusMessage& call) {
  if (!bus.isConnected() || call.service().isEmpty()) return false;
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
  ask << call.service();
  // Blocking without an event loop: nothing else may run while a caller is being checked.
  const QDBusMessage reply = bus.call(ask, QDBus::Block, kAskTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return false;
  bool ok = false;
  const uint uid = reply.arguments().first().toUInt(&ok);
  return ok && uid == getuid();
}

void refuse(const QDBusConnection& bus, const QDBusMessage& call) {
  bus.send(call.createErrorReply(QDBusError::AccessDenied, kRefusal));
}

bool admit(const QDBusConnection& bus, const QDBusMessage& call) {
  if (isOwnUser(bus, call)) return true;
  refuse(bus, call);
  return false;
}

}  // namespace emberpot::BusCaller
