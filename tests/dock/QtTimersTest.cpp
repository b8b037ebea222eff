#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "platform/QtTimers.h"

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
TEST(DockFrameTimers, KeepTheirRateWhenTheIntervalIsNoWholeMillisecond) {
  // 160 ticks of 12.5 ms are due at 2 s; whole 13 ms steps would take 2.08 s.
  const qint64 took = run(1.0 / 80, 160);
  ASSERT_GE(took, 0) << "the ticks never came";
  EXPECT_GE(took, 1990);
  EXPECT_LT(took, 2050);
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
