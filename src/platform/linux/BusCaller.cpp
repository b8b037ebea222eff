#include "platform/linux/BusCaller.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <climits>
#include <cstdlib>

namespace emberpot::BusCaller {

namespace {

// The bus daemon answers at once; one that does not is not trusted to vouch for anyone.
constexpr int kAskTimeoutMs = 5000;

const QString kNoOwner = QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner");

// Owned by us or by root, who can reach everything anyway.
bool ownedByUsOrRoot(const struct stat& st) { return st.st_uid == getuid() || st.st_uid == 0; }

// Whether only its owner can connect to the socket at `path`, or enter a directory on its way.
bool socketOnlyWeReach(const QByteArray& path) {
  char resolved[PATH_MAX];
  // The real directories: a link on the way says nothing of who can pass.
  if (path.isEmpty() || !realpath(path.constData(), resolved)) return false;
  struct stat st {};
  if (stat(resolved, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  if (ownedByUsOrRoot(st) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
  QByteArray dir(resolved);
  while (dir.size() > 1) {
    const qsizetype slash = dir.lastIndexOf('/');
    dir.truncate(slash > 0 ? slash : 1);
    // Without search permission for group and others nobody else gets through, whatever an ACL
    // says: its mask is the group bits.
    if (stat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && ownedByUsOrRoot(st) &&
        (st.st_mode & (S_IXGRP | S_IXOTH)) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool onlyWeCanReach(const QString& address) {
  // libdbus takes the first entry that answers, so every one of them must be private.
  const QStringList entries = address.split(u';', Qt::SkipEmptyParts);
  if (entries.isEmpty()) return false;
  for (const QString& entry : entries) {
    if (!entry.startsWith(QLatin1String("unix:"))) return false;
    QByteArray path;
    for (const QString& pair : entry.mid(5).split(u',')) {
      if (pair.startsWith(QLatin1String("path="))) {
        path = QByteArray::fromPercentEncoding(pair.mid(5).toUtf8());
      } else if (pair.startsWith(QLatin1String("abstract=")) ||
                 pair.startsWith(QLatin1String("runtime="))) {
        return false;
      }
    }
    if (!socketOnlyWeReach(path)) return false;
  }
  return true;
}

QString sessionBusAddress() {
  const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  if (!address.isEmpty()) return address;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) return {};
  const QByteArray socket = runtime + "/bus";
  struct stat st {};
  if (stat(socket.constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid())
    return {};
  return QStringLiteral("unix:path=") + QString::fromLatin1(socket.toPercentEncoding("/"));
}

bool sessionBusIsPrivate() { return onlyWeCanReach(sessionBusAddress()); }

bool isOwnUser(const QDBusConnection& bus, const QDBusMessage& call) {
  if (!bus.isConnected() || call.service().isEmpty()) return false;
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
  ask << call.service();
  // Blocking without an event loop: nothing else may run while a caller is being checked.
  const QDBusMessage reply = bus.call(ask, QDBus::Block, kAskTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == kNoOwner) {
    // Unique names are never given out again: the caller has gone, and only the bus itself can
    // tell who it may have been.
    return bus.name() == QDBusConnection::sessionBus().name() && sessionBusIsPrivate();
  }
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
