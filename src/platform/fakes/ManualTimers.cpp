/*
 * Keeps a list of entries, each shared with the handle given to the caller, and runs their
 * callbacks only from `fire`. Destroying a handle just marks its entry as stopped; the next `fire`
 * drops it from the list, along with entries whose owner is gone.
 */
#include "platform/fakes/ManualTimers.h"

#include <cmath>

namespace emberpot {

class ManualTimers::Handle final : public RepeatingTimer {
 public:
  explicit Handle(std::shared_ptr<Entry> entry) : m_entry(std::move(entry)) {}
  ~Handle() override { m_entry->running = false; }

 private:
  std::shared_ptr<Entry> m_entry;
};

namespace {
// Tolerates rounding, so an interval computed as 0.1 + 0.2 still matches 0.3.
bool sameInterval(double a, double b) { return std::abs(a - b) < 1e-9; }
}  // namespace

std::unique_ptr<RepeatingTimer> ManualTimers::every(double seconds, QObject* owner,
                                                    std::function<void()> tick) {
  auto entry = std::make_shared<Entry>(Entry{seconds, owner, std::move(tick), true});
  m_entries.append(entry);
  return std::make_unique<Handle>(entry);
}

int ManualTimers::fire(double seconds) {
  m_entries.removeIf([](const auto& e) { return !e->running || !e->owner; });
  // A tick may start a timer and so append to the list; looping over a copy keeps the iteration
  // valid.
  const auto snapshot = m_entries;
  int ticked = 0;
  for (const auto& entry : snapshot) {
    // A tick may stop this timer or others; those stopped meanwhile are skipped.
    if (!entry->running || !entry->owner || !sameInterval(entry->seconds, seconds)) continue;
    const auto tick = entry->tick;  // the handle may be dropped during the tick
    tick();
    ++ticked;
  }
  return ticked;
}

int ManualTimers::running(double seconds) const {
  int count = 0;
  for (const auto& entry : m_entries)
    if (entry->running && entry->owner && sameInterval(entry->seconds, seconds)) ++count;
  return count;
}

}  // namespace emberpot
