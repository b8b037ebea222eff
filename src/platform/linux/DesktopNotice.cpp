/*
 * Makes one blocking Notify call on the session bus and reports whether a reply came; the id in
 * the reply is dropped, so the notification can't be replaced later.
 */
#include "platform/linux/DesktopNotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace emberpot::DesktopNotice {

bool send(const QString& summary, const QString& body, int timeoutMs) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  const QVariantMap hints{
      {QStringLiteral("desktop-entry"), QStringLiteral("org.emberpot.Emberpot")}};
  // Id 0 replaces nothing, and -1 leaves the display time to the service; `timeoutMs` bounds only
  // the wait below.
  call << QStringLiteral("Emberpot") << 0u << QStringLiteral("org.emberpot.Emberpot") << summary
       << body << QStringList() << hints << -1;
  return bus.call(call, QDBus::Block, timeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace emberpot::DesktopNotice
