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

// A timer started by `Timers::after`. Destroying the handle before it fires cancels it; it may
// be destroyed from inside its own callback.
class SingleShotTimer {
 public:
  virtual ~SingleShotTimer() = default;
};

// Timers on the main event loop, injectable so that animations and timeouts can be stepped by
// hand in tests. A timer holds its owner weakly: once the owner is gone it never fires again.
class Timers {
 public:
  virtual ~Timers() = default;
  virtual std::unique_ptr<RepeatingTimer> every(double seconds, QObject* owner,
                                                std::function<void()> tick) = 0;
  // Calls `fire` once, `seconds` from now.
  virtual std::unique_ptr<SingleShotTimer> after(double seconds, QObject* owner,
                                                 std::function<void()> fire) = 0;
};

}  // namespace emberpot
