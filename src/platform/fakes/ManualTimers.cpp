/*
 * Keeps each timer as an entry shared between the list here and the handle given to the caller.
 * Destroying the handle only clears the entry's running flag; the entry itself leaves the list at
 * the next sweep in fire or advance. An entry whose owner is gone counts as stopped too, so a
 * timer made with a null owner never fires.
 */
#include "platform/fakes/ManualTimers.h"

#include <algorithm>
#include <cmath>

namespace emberpot {

class ManualTimers::Handle final : public RepeatingTimer, public SingleShotTimer {
 public:
  explicit Handle(std::shared_ptr<Entry> entry) : m_entry(std::move(entry)) {}
  ~Handle() override { m_entry->running = false; }

 private:
  std::shared_ptr<Entry> m_entry;
};

namespace {
constexpr double kSlack = 1e-9;  // sums of decimal fractions of a second are not exact
bool sameInterval(double a, double b) { return std::abs(a - b) < kSlack; }
}  // namespace

std::shared_ptr<ManualTimers::Entry> ManualTimers::add(bool repeating, double seconds,
                                                       QObject* owner,
                                                       std::function<void()> callback) {
  auto entry = std::make_shared<Entry>();
  entry->repeating = repeating;
  // A repeating timer of no period would tick for ever within one advance.
  entry->period = repeating ? std::max(seconds, 1e-6) : 0;
  entry->start = m_now;
  // A single shot with a zero or negative delay is due at once, but still waits for the next
  // advance; advance(0) is enough to fire it.
  entry->due = m_now + (repeating ? entry->period : std::max(0.0, seconds));
  entry->order = m_started++;
  entry->owner = owner;
  entry->callback = std::move(callback);
  m_entries.append(entry);
  return entry;
}

std::unique_ptr<RepeatingTimer> ManualTimers::every(double seconds, QObject* owner,
                                                    std::function<void()> tick) {
  return std::make_unique<Handle>(add(true, seconds, owner, std::move(tick)));
}

std::unique_ptr<SingleShotTimer> ManualTimers::after(double seconds, QObject* owner,
                                                     std::function<void()> fire) {
  return std::make_unique<Handle>(add(false, seconds, owner, std::move(fire)));
}

int ManualTimers::fire(double seconds) {
  m_entries.removeIf([](const auto& e) { return !e->live(); });
  // A tick may start timers, which appends to m_entries, so the loop walks a copy.
  const auto snapshot = m_entries;
  int ticked = 0;
  for (const auto& entry : snapshot) {
    // A tick may stop this timer or others; those stopped meanwhile are skipped.
    if (!entry->live() || !entry->repeating || !sameInterval(entry->period, seconds)) continue;
    const auto tick = entry->callback;  // the handle may be dropped during the tick
    tick();
    ++ticked;
  }
  return ticked;
}

int ManualTimers::running(double seconds) const {
  int count = 0;
  for (const auto& entry : m_entries)
    if (entry->live() && entry->repeating && sameInterval(entry->period, seconds)) ++count;
  return count;
}

int ManualTimers::advance(double seconds) {
  const double end = m_now + std::max(0.0, seconds);
  int fired = 0;
  for (;;) {
    // Swept again each round, since the last callback may have stopped timers or destroyed owners.
    m_entries.removeIf([](const auto& e) { return !e->live(); });
    std::shared_ptr<Entry> next;
    for (const auto& entry : m_entries) {
      if (entry->due > end + kSlack) continue;
      if (!next || entry->due < next->due - kSlack ||
          (sameInterval(entry->due, next->due) && entry->order < next->order)) {
        next = entry;
      }
    }
    if (!next) break;
    // Due times within the slack count as equal, so the one picked may lie a hair behind m_now;
    // the time must not step back for it.
    m_now = std::max(m_now, next->due);
    if (next->repeating) {
      ++next->ticks;
      // Counted from the start, not added to the last due time, so rounding errors don't pile up:
      // started at 2 with period 0.5, the first tick at 2.5 sets the next to 2 + 2 * 0.5 = 3.
      next->due = next->start + double(next->ticks + 1) * next->period;
    } else {
      // Cleared before the callback runs, so pending() called from inside it no longer counts this
      // timer.
      next->running = false;
    }
    const auto callback = next->callback;  // the handle may be dropped during the call
    callback();
    ++fired;
  }
  m_now = end;
  return fired;
}

int ManualTimers::pending() const {
  int count = 0;
  for (const auto& entry : m_entries)
    if (entry->live() && !entry->repeating) ++count;
  return count;
}

}  // namespace emberpot
