#pragma once

#include <QList>

#include "platform/Timers.h"

namespace emberpot {

// Timers that tick only when a test says so.
class ManualTimers final : public Timers {
 public:
  std::unique_ptr<RepeatingTimer> every(double seconds, QObject* owner,
                                        std::function<void()> tick) override;

  // Ticks, once each and in the order they were started, the running timers of this interval
  // that were running when the call began. Returns how many ticked.
  int fire(double seconds);
  // Running timers of this interval whose owner is still alive.
  int running(double seconds) const;

 private:
  struct Entry {
    double seconds = 0;
    QPointer<QObject> owner;
    std::function<void()> tick;
    bool running = true;
  };
  class Handle;

  QList<std::shared_ptr<Entry>> m_entries;
};

}  // namespace emberpot
