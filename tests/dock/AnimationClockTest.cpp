#include <gtest/gtest.h>

#include <QObject>

#include "dock/AnimationClock.h"
#include "platform/fakes/ManualTimers.h"

using namespace emberpot;

namespace {

constexpr double kPeriod = 0.125;

class AnimationClockTest : public ::testing::Test {
 protected:
  ManualTimers timers;
  AnimationClock clock{timers, kPeriod};
  QObject owner;
  QStringList ticks;

  std::unique_ptr<RepeatingTimer> counting(const QString& name, QObject* by = nullptr) {
    return clock.every(1.0 / 8, by ? by : &owner, [this, name] { ticks.append(name); });
  }
};

// Every timer of the clock's period ticks on one timer below it, which runs only while one of
// them does: two animations wake the process once per frame, and none when nothing animates.
TEST_F(AnimationClockTest, TimersOfItsPeriodShareOneTimerThatRunsOnlyWhileOneDoes) {
  EXPECT_EQ(timers.running(kPeriod), 0);
  auto tile = counting("tile");
  auto header = counting("header");
  EXPECT_EQ(timers.running(kPeriod), 1);
  EXPECT_EQ(clock.subscribers(), 2);
  timers.fire(kPeriod);
  EXPECT_EQ(ticks, QStringList({"tile", "header"}));

  header.reset();  // the window hidden
  timers.fire(kPeriod);
  EXPECT_EQ(ticks, QStringList({"tile", "header", "tile"}));
  EXPECT_TRUE(clock.running());

  tile.reset();
  EXPECT_FALSE(clock.running());
  EXPECT_EQ(timers.running(kPeriod), 0);

  // And it starts again for the next.
  header = counting("header");
  EXPECT_EQ(timers.running(kPeriod), 1);
  timers.fire(kPeriod);
  EXPECT_EQ(ticks.last(), "header");
}

TEST_F(AnimationClockTest, OtherPeriodsAndSingleShotsAreTheTimersBelow) {
  auto header = counting("header");
  int fast = 0, once = 0;
  auto burn = clock.every(1.0 / 24, &owner, [&] { ++fast; });
  auto later = clock.after(0.5, &owner, [&] { ++once; });
  EXPECT_EQ(timers.running(1.0 / 24), 1);
  EXPECT_EQ(timers.running(kPeriod), 1);
  EXPECT_EQ(clock.subscribers(), 1);
  timers.advance(0.5);
  EXPECT_EQ(fast, 12);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(ticks.size(), 4);
}

// A tick may stop its own timer or another's, or start one; an owner may go without stopping.
TEST_F(AnimationClockTest, TimersStoppedStartedOrOrphanedDuringATick) {
  std::unique_ptr<RepeatingTimer> first, second, third;
  first = clock.every(kPeriod, &owner, [&] {
    ticks.append("first");
    first.reset();
    second.reset();
    third = counting("third");
  });
  second = counting("second");
  timers.fire(kPeriod);
  EXPECT_EQ(ticks, QStringList({"first"}));  // the one stopped before its turn does not tick
  EXPECT_TRUE(clock.running());
  timers.fire(kPeriod);
  EXPECT_EQ(ticks, QStringList({"first", "third"}));

  {
    QObject gone;
    auto orphan = counting("orphan", &gone);
    third.reset();
    ticks.clear();
    timers.fire(kPeriod);
    EXPECT_EQ(ticks, QStringList({"orphan"}));
    third = std::move(orphan);  // its owner is destroyed with the handle still held
  }
  timers.fire(kPeriod);
  EXPECT_EQ(ticks, QStringList({"orphan"}));
  EXPECT_FALSE(clock.running());
  third.reset();
}

TEST(AnimationClock, ATimerMayOutliveItsClock) {
  ManualTimers timers;
  QObject owner;
  int count = 0;
  std::unique_ptr<RepeatingTimer> tick;
  {
    AnimationClock clock(timers, kPeriod);
    tick = clock.every(kPeriod, &owner, [&] { ++count; });
  }
  timers.fire(kPeriod);
  EXPECT_EQ(count, 0);
  tick.reset();
}

}  // namespace
