#pragma once

#include <QDBusConnection>
#include <QHash>

#include "platform/Notifier.h"

class NotificationsProxy;

namespace emberpot {

// Notifications through the desktop's org.freedesktop.Notifications service. Permission is
// granted whenever the service answers; with no service (or no bus) nothing is posted and
// nothing fails. Every call is asynchronous, so a slow or hung service never holds up the
// main thread. Each posted notification's id is kept against its request id until the service
// closes it, so that a click can be told apart from other programs' notifications and a
// repeated request id replaces the notification still showing. The service is first looked up
// (a call that waits for the bus) when there is something to ask it, not at start-up.
class FreedesktopNotifier final : public Notifier {
  Q_OBJECT

 public:
  static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
  static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
  static constexpr int kTimeoutMs = 5000;

  // Calls the service gives no answer to within `timeoutMs` count as refused.
  explicit FreedesktopNotifier(QDBusConnection connection = QDBusConnection::sessionBus(),
                               int timeoutMs = kTimeoutMs, QObject* parent = nullptr);
  ~FreedesktopNotifier() override;

  void requestAuthorization(std::function<void(bool granted)> answer) override;
  void post(const UserNotification& notification) override;

  // The request id of a notification the service is still showing, or an empty string.
  QString identifierOf(uint notificationId) const { return m_identifiers.value(notificationId); }

 private:
  void onActionInvoked(uint id, const QString& actionKey);
  void onNotificationClosed(uint id, uint reason);
  void forget(uint id);
  // Made on first use; null without a bus.
  NotificationsProxy* proxy();

  QDBusConnection m_connection;
  int m_timeoutMs;
  NotificationsProxy* m_proxy = nullptr;
  QHash<uint, QString> m_identifiers;  // notification id -> request id
  QHash<QString, uint> m_ids;          // request id -> notification id
};

}  // namespace emberpot
