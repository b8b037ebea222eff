#pragma once

#include <QList>
#include <QTimer>

#include "platform/Notifier.h"

namespace emberpot {

// A notification service for tests: answers the permission request on the next turn of the
// event loop with `granted`, and keeps what was posted.
class FakeNotifier final : public Notifier {
 public:
  explicit FakeNotifier(bool granted = true) : m_granted(granted) {}

  void requestAuthorization(std::function<void(bool granted)> answer) override {
    ++m_requests;
    QTimer::singleShot(0, this,
                       [answer = std::move(answer), granted = m_granted] { answer(granted); });
  }
  void post(const UserNotification& notification) override { m_posted.append(notification); }

  void setGranted(bool granted) { m_granted = granted; }
  int authorizationRequests() const { return m_requests; }
  const QList<UserNotification>& posted() const { return m_posted; }
  void click(const QString& identifier) { emit activated(identifier); }

 private:
  bool m_granted;
  int m_requests = 0;
  QList<UserNotification> m_posted;
};

}  // namespace emberpot
