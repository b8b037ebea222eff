#pragma once

#include "platform/Timers.h"

namespace emberpot {

// Precise QTimers on the calling thread's event loop.
class QtTimers final : public Timers {
 public:
  std::unique_ptr<RepeatingTimer> every(double seconds, QObject* owner,
                                        std::function<void()> tick) override;
};

}  // namespace emberpot
