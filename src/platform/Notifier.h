#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

namespace emberpot {

// One user notification, delivered at once.
struct UserNotification {
  QString identifier;  // the request id; posting the same one again replaces the earlier
  QString title;
  QString body;
  bool sound = true;  // the notification service's default sound
  QImage image;       // shown with the text where the service shows pictures; may be null

  bool operator==(const UserNotification&) const = default;
};

// The desktop's notification service. Used on the main thread only.
class Notifier : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~Notifier() override = default;

  // Asks whether alerts with sound may be shown. `answer` is always called later, on the main
  // thread, exactly once; false when there is no service to show them.
  virtual void requestAuthorization(std::function<void(bool granted)> answer) = 0;

  // Shows the notification; does nothing when it cannot be shown.
  virtual void post(const UserNotification& notification) = 0;

 signals:
  // The user clicked one of our notifications (its default action).
  void activated(const QString& identifier);
};

}  // namespace emberpot
