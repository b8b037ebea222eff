// The fake timers that tests step by hand: what they fire, and in which order, as fake time
// passes.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/fakes/ManualTimers.h"

using namespace emberpot;

TEST(ManualTimers, AdvanceFiresWhatFallsDueInTheOrderOfItsTimes) {
  ManualTimers timers;
  QObject owner;
  QStringList log;
  const auto note = [&](const char* what) {
    log << QStringLiteral("%1@%2").arg(what).arg(timers.now());
  };
  std::unique_ptr<SingleShotTimer> started;
  auto late = timers.after(0.3, &owner, [&] { note("late"); });
  auto early = timers.after(0.1, &owner, [&] {
    note("early");
    // Started by a callback and due within the same advance.
    started = timers.after(0.15, &owner, [&] { note("started"); });
  });
  auto tie = timers.after(0.1, &owner, [&] { note("tie"); });
  auto ticks = timers.every(0.2, &owner, [&] { note("tick"); });
  auto cancelled = timers.after(0.05, &owner, [&] { note("cancelled"); });
  cancelled.reset();
  EXPECT_EQ(timers.pending(), 3);

  EXPECT_EQ(timers.advance(0.45), 6);
  EXPECT_EQ(log, (QStringList{"early@0.1", "tie@0.1", "tick@0.2", "started@0.25", "late@0.3",
                              "tick@0.4"}));
  EXPECT_EQ(timers.pending(), 0);

  // Ticking by hand leaves the schedule alone: the next tick is still due at 0.6.
  log.clear();
  EXPECT_EQ(timers.fire(0.2), 1);
  EXPECT_EQ(timers.advance(0.15), 1);
  EXPECT_EQ(log, (QStringList{"tick@0.45", "tick@0.6"}));
}

TEST(ManualTimers, TimersWhoseOwnerIsGoneNeverFire) {
  ManualTimers timers;
  auto owner = std::make_unique<QObject>();
  int fired = 0;
  auto once = timers.after(1, owner.get(), [&] { ++fired; });
  auto ticks = timers.every(1, owner.get(), [&] { ++fired; });
  owner.reset();
  EXPECT_EQ(timers.pending(), 0);
  EXPECT_EQ(timers.running(1), 0);
  EXPECT_EQ(timers.advance(5), 0);
  EXPECT_EQ(fired, 0);
}

TEST(ManualTimers, AHandleDroppedInItsOwnCallbackStopsItThere) {
  ManualTimers timers;
  QObject owner;
  int ticks = 0;
  std::unique_ptr<RepeatingTimer> repeating;
  repeating = timers.every(1, &owner, [&] {
    if (++ticks == 2) repeating.reset();
  });
  EXPECT_EQ(timers.advance(10), 2);
  EXPECT_EQ(ticks, 2);
}
