#include "platform/QtTimers.h"

#include <QTimer>
#include <cmath>

namespace emberpot {

namespace {

class QtRepeatingTimer final : public RepeatingTimer {
 public:
  explicit QtRepeatingTimer(QTimer* timer) : m_timer(timer) {}
  ~QtRepeatingTimer() override {
    // The handle is often dropped from inside the timer's own tick: stop now, delete later.
    if (m_timer) {
      m_timer->stop();
      m_timer->deleteLater();
    }
  }

 private:
  QPointer<QTimer> m_timer;
};

}  // namespace

std::unique_ptr<RepeatingTimer> QtTimers::every(double seconds, QObject* owner,
                                                std::function<void()> tick) {
  // Parented to the owner, so it dies with it; the owner as context drops a tick that races it.
  auto* timer = new QTimer(owner);
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(std::chrono::milliseconds(std::lround(seconds * 1000.0)));
  QObject::connect(timer, &QTimer::timeout, owner, std::move(tick));
  timer->start();
  return std::make_unique<QtRepeatingTimer>(timer);
}

}  // namespace emberpot
