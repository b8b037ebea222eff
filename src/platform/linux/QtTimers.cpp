#include "platform/linux/QtTimers.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace emberpot {

namespace {

class QtTimerHandle final : public RepeatingTimer, public SingleShotTimer {
 public:
  explicit QtTimerHandle(QTimer* timer) : m_timer(timer) {}
  ~QtTimerHandle() override {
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

QtTimers::Next QtTimers::next(qint64 slot, qint64 nowNs, qint64 periodNs) {
  const qint64 due = std::max(slot + 1, nowNs / periodNs + 1);
  return {due, (due * periodNs - nowNs + 999'999) / 1'000'000};
}

std::unique_ptr<RepeatingTimer> QtTimers::every(double seconds, QObject* owner,
                                                std::function<void()> tick) {
  // Parented to the owner, so it dies with it; the owner as context drops a tick that races it.
  auto* timer = new QTimer(owner);
  timer->setTimerType(Qt::PreciseTimer);
  timer->setSingleShot(true);
  // QTimer counts whole milliseconds and 1/24 s is none, so each tick is aimed at its own due
  // time counted from the start: the rate comes out exact. Like a run-loop timer, one that falls
  // behind skips the ticks it missed instead of rushing through them.
  const qint64 period = std::max<qint64>(1, std::llround(seconds * 1e9));
  auto clock = std::make_shared<QElapsedTimer>();
  auto slot = std::make_shared<qint64>(0);
  auto arm = [timer, clock, slot, period] {
    const Next due = next(*slot, clock->nsecsElapsed(), period);
    *slot = due.slot;
    timer->start(std::chrono::milliseconds(due.waitMs));
  };
  // Armed before the tick runs, so that a tick which drops the handle stops the timer for good.
  QObject::connect(timer, &QTimer::timeout, owner, [arm, tick = std::move(tick)] {
    arm();
    tick();
  });
  clock->start();
  arm();
  return std::make_unique<QtTimerHandle>(timer);
}

std::unique_ptr<SingleShotTimer> QtTimers::after(double seconds, QObject* owner,
                                                 std::function<void()> fire) {
  auto* timer = new QTimer(owner);
  timer->setTimerType(Qt::PreciseTimer);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, owner, std::move(fire));
  // Rounded up: a timeout never fires before its time.
  const auto wait = std::max<qint64>(0, qint64(std::ceil(seconds * 1000 - 1e-6)));
  timer->start(std::chrono::milliseconds(wait));
  return std::make_unique<QtTimerHandle>(timer);
}

}  // namespace emberpot
