#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace emberpot {

// A repeating timer started by `Timers::every`. Destroying the handle stops the timer.
class RepeatingTimer {
 public:
  virtual ~RepeatingTimer() = default;
};

// Repeating timers on the main event loop, injectable so that animations can be stepped by hand
// in tests. A timer holds its owner weakly: once the owner is gone it never ticks again.
class Timers {
 public:
  virtual ~Timers() = default;
  virtual std::unique_ptr<RepeatingTimer> every(double seconds, QObject* owner,
                                                std::function<void()> tick) = 0;
};

}  // namespace emberpot
