#pragma once

#include "platform/Timers.h"

namespace emberpot {

// Precise QTimers on the calling thread's event loop. The object keeps no state: the timers it
// started live on after it.
class QtTimers final : public Timers {
 public:
  std::unique_ptr<RepeatingTimer> every(double seconds, QObject* owner,
                                        std::function<void()> tick) override;
  std::unique_ptr<SingleShotTimer> after(double seconds, QObject* owner,
                                         std::function<void()> fire) override;

  // The schedule of a timer whose period is no whole number of milliseconds: tick n is due at
  // n × period from the start, so the rate stays exact; a timer that has fallen behind goes on
  // with the next tick still ahead instead of firing the missed ones at once.
  struct Next {
    qint64 slot;    // the number of the next tick
    qint64 waitMs;  // milliseconds from `now` until it is due, rounded up
  };
  static Next next(qint64 slot, qint64 nowNs, qint64 periodNs);
};

}  // namespace emberpot
