#pragma once

#include <QObject>
#include <memory>

#include "platform/Timers.h"

namespace emberpot {

// One clock for every animation of one frame rate: the repeating timers of its period that are
// started through it all tick together, from a single timer of the timers below it, so that the
// Dock tile and the main window's cauldron wake the process once per frame between them rather
// than once each. That timer runs only while some such timer does. Timers of any other period,
// and single shots, are the timers below it unchanged. Main thread only.
class AnimationClock final : public QObject, public Timers {
  Q_OBJECT

 public:
  // `timers` must outlive the clock. Timers started here may outlive it: they stop with it.
  AnimationClock(Timers& timers, double periodSeconds, QObject* parent = nullptr);
  ~AnimationClock() override;

  double period() const { return m_period; }
  // Whether its one timer runs; how many timers of its period tick on it.
  bool running() const;
  int subscribers() const;

  // A timer of the clock's period ticks with the others, in the order they were started; its
  // first tick is the clock's next one. A timer started during a tick first ticks on the next.
  std::unique_ptr<RepeatingTimer> every(double seconds, QObject* owner,
                                        std::function<void()> tick) override;
  std::unique_ptr<SingleShotTimer> after(double seconds, QObject* owner,
                                         std::function<void()> fire) override;

 private:
  struct State;
  class Subscription;

  Timers& m_timers;
  double m_period;
  std::shared_ptr<State> m_state;
};

}  // namespace emberpot
