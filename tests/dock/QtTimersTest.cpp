#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "platform/linux/QtTimers.h"

using namespace emberpot;

namespace {

// Runs the event loop until `ticks` ticks of a timer of `seconds` have come (or 5 s have
// passed); `during` runs inside each tick. Returns the milliseconds the ticks took.
qint64 run(double seconds, int ticks, const std::function<void(int)>& during = {}) {
  QtTimers timers;
  QObject owner;
  QEventLoop loop;
  QElapsedTimer clock;
  int count = 0;
  qint64 took = -1;
  auto timer = timers.every(seconds, &owner, [&] {
    ++count;
    if (during) during(count);
    if (count == ticks) {
      took = clock.elapsed();
      loop.quit();
    }
  });
  clock.start();
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  return took;
}

}  // namespace

// Frames come every 1/24 s, which is no whole number of milliseconds: rounding each interval
// to 42 ms would play every burn and swarm 0.8 % slow.
TEST(DockFrameTimers, TicksAreDueAtWholeMultiplesOfThePeriod) {
  const qint64 period = 41'666'667;  // 1/24 s in nanoseconds
  qint64 slot = 0;
  qint64 now = 0;
  for (int tick = 1; tick <= 36; ++tick) {
    const QtTimers::Next due = QtTimers::next(slot, now, period);
    EXPECT_EQ(due.slot, tick);
    // Woken on time (at the millisecond the wait was rounded up to), without drifting.
    now += due.waitMs * 1'000'000;
    EXPECT_GE(now, tick * period);
    EXPECT_LT(now, tick * period + 1'000'000);
    slot = due.slot;
  }
  EXPECT_LE(now, 1'501'000'000) << "36 frames take 1.5 s, not 36 × 42 ms";

  // Behind schedule: the next tick is the first one still ahead.
  const QtTimers::Next late = QtTimers::next(3, 10 * period + 5, period);
  EXPECT_EQ(late.slot, 11);
}

TEST(DockFrameTimers, ALateTickDoesNotMakeTheTimerRushThroughTheMissedOnes) {
  // The first tick blocks for 55 ms; the timer then goes on at its rate from there (ticks
  // due at 60, 70, 80, …) instead of firing the five it missed at once.
  QElapsedTimer clock;
  clock.start();
  qint64 fifth = -1;
  run(0.010, 5, [&](int n) {
    if (n == 1) QThread::msleep(55);
    if (n == 5) fifth = clock.elapsed();
  });
  EXPECT_GE(fifth, 85);
}

// A single-shot timer fires once; one whose handle was dropped, or whose owner went, never
// does. Each is seen against a later timer that does fire: timers fire in the order of their
// times.
TEST(QtSingleShotTimers, FireOnceUnlessCancelledOrTheirOwnerIsGone) {
  QtTimers timers;
  QObject owner;
  auto gone = std::make_unique<QObject>();
  int fired = 0, cancelled = 0, orphaned = 0, last = 0;
  std::unique_ptr<SingleShotTimer> once;
  once = timers.after(0.005, &owner, [&] {
    ++fired;
    once.reset();  // from inside its own call
  });
  auto dropped = timers.after(0.005, &owner, [&] { ++cancelled; });
  auto withoutOwner = timers.after(0.005, gone.get(), [&] { ++orphaned; });
  auto after = timers.after(0.050, &owner, [&] { ++last; });
  dropped.reset();
  gone.reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return last == 1; }, 10000));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(orphaned, 0);
  EXPECT_FALSE(once);
}
