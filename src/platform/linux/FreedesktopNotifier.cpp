/*
 * Posts notifications over D-Bus without blocking and ties the service's numeric ids to the
 * caller's identifiers in both directions. The proxy is made on first use, by a request for
 * authorization or a post. Each successful Notify reply fills both maps: one lets a later post
 * with the same identifier replace the earlier notification, the other turns a signal's id back
 * into an identifier. A close signal clears the entry again.
 */
#include "platform/linux/FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#include "notificationsproxy.h"

namespace emberpot {

namespace {

const QString kAppName = QStringLiteral("Emberpot");
const QString kDesktopEntry = QStringLiteral("org.emberpot.Emberpot");
const QString kDefaultAction = QStringLiteral("default");
// The themed sound desktops play for an ordinary notification.
const QString kDefaultSound = QStringLiteral("message-new-instant");

}  // namespace

// A picture as the notification service takes it in the "image-data" hint: width, height,
// bytes per row, alpha, bits per sample, samples per pixel, and RGBA bytes (not premultiplied).
struct NotificationImage {
  QImage rgba;
};

QDBusArgument& operator<<(QDBusArgument& out, const NotificationImage& image) {
  const QImage& i = image.rgba;
  out.beginStructure();
  // Order and types form the D-Bus signature (iiibiiay), hence the cast to int. A row of 10 pixels
  // takes at least 40 bytes: 4 samples of 8 bits each.
  out << i.width() << i.height() << int(i.bytesPerLine()) << true << 8 << 4
      << QByteArray(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes());
  out.endStructure();
  return out;
}

// Registering the type takes both operators; pictures are only sent here, so nothing is read.
const QDBusArgument& operator>>(const QDBusArgument& in, NotificationImage&) { return in; }

namespace {

QVariant imageHint(const QImage& image) {
  // Runs once, on the first picture, and must come before the value is marshalled into a call.
  static const QMetaType registered = qDBusRegisterMetaType<NotificationImage>();
  Q_UNUSED(registered);
  return QVariant::fromValue(NotificationImage{image.convertToFormat(QImage::Format_RGBA8888)});
}

}  // namespace

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection connection, int timeoutMs, QObject* parent)
    : Notifier(parent), m_connection(std::move(connection)), m_timeoutMs(timeoutMs) {}

NotificationsProxy* FreedesktopNotifier::proxy() {
  // Null without a bus connection, which callers have to check; nothing is kept then, so the next
  // call tries again.
  if (m_proxy || !m_connection.isConnected()) return m_proxy;
  // Its signals are heard from now on: before the first notification is posted.
  m_proxy = new NotificationsProxy(kService, kPath, m_connection, this);
  m_proxy->setTimeout(m_timeoutMs);
  connect(m_proxy, &NotificationsProxy::ActionInvoked, this, &FreedesktopNotifier::onActionInvoked);
  connect(m_proxy, &NotificationsProxy::NotificationClosed, this,
          &FreedesktopNotifier::onNotificationClosed);
  return m_proxy;
}

FreedesktopNotifier::~FreedesktopNotifier() = default;

void FreedesktopNotifier::requestAuthorization(std::function<void(bool granted)> answer) {
  NotificationsProxy* service = proxy();
  if (!service) {
    // Answered from the event loop, so the caller never gets its answer before this method
    // returns.
    QTimer::singleShot(0, this, [answer = std::move(answer)] { answer(false); });
    return;
  }
  // Any answer at all means a service is there to show what we post.
  auto* watcher = new QDBusPendingCallWatcher(service->GetCapabilities(), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [answer = std::move(answer)](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            answer(!call->isError());
          });
}

void FreedesktopNotifier::post(const UserNotification& notification) {
  NotificationsProxy* service = proxy();
  if (!service) return;
  QVariantMap hints{{QStringLiteral("desktop-entry"), kDesktopEntry}};
  if (notification.sound) hints.insert(QStringLiteral("sound-name"), kDefaultSound);
  if (!notification.image.isNull())
    hints.insert(QStringLiteral("image-data"), imageHint(notification.image));
  // Actions go as pairs of key and label; the key is what comes back in ActionInvoked.
  const QStringList actions{kDefaultAction, QCoreApplication::translate(
                                                "emberpot::FreedesktopNotifier", "Open Emberpot")};
  // 0 when the identifier has no known id, which asks for a new notification.
  const uint replaces = m_ids.value(notification.identifier, 0);
  auto* watcher = new QDBusPendingCallWatcher(
      service->Notify(kAppName, replaces, kDesktopEntry, notification.title, notification.body,
                      actions, hints, -1),
      this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, identifier = notification.identifier](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<uint> reply = *call;
            // A failed call leaves both maps as they were.
            if (reply.isError()) return;
            const uint id = reply.value();
            // A replaced notification may come back under a new id.
            if (const auto old = m_ids.constFind(identifier); old != m_ids.cend() && *old != id) {
              // If 7 became 9, a late close of 7 now finds nothing and leaves 9 alone.
              m_identifiers.remove(*old);
            }
            m_identifiers.insert(id, identifier);
            m_ids.insert(identifier, id);
          });
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString& actionKey) {
  const auto it = m_identifiers.constFind(id);
  // Signals may carry ids that were not recorded here; those are ignored.
  if (it == m_identifiers.cend() || actionKey != kDefaultAction) return;
  emit activated(*it);
}

void FreedesktopNotifier::onNotificationClosed(uint id, uint) { forget(id); }

void FreedesktopNotifier::forget(uint id) {
  const auto it = m_identifiers.constFind(id);
  if (it == m_identifiers.cend()) return;
  // The identifier may already stand for a newer id, which has to stay.
  if (m_ids.value(*it) == id) m_ids.remove(*it);
  m_identifiers.erase(it);
}

}  // namespace emberpot
