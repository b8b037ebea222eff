#include "dock/AnimationClock.h"

#include <QList>
#include <QPointer>
#include <cmath>

namespace emberpot {

struct AnimationClock::State {
  struct Entry {
    QPointer<QObject> owner;
    std::function<void()> tick;
    bool running = true;

    bool live() const { return running && owner; }
  };

  QList<std::shared_ptr<Entry>> entries;
  std::unique_ptr<RepeatingTimer> timer;

  // Forgets the timers stopped or orphaned, and stops the clock's own timer once none is left.
  void prune() {
    entries.removeIf([](const std::shared_ptr<Entry>& entry) { return !entry->live(); });
    if (entries.isEmpty()) timer.reset();
  }
};

class AnimationClock::Subscription final : public RepeatingTimer {
 public:
  Subscription(std::weak_ptr<State> state, std::shared_ptr<State::Entry> entry)
      : m_state(std::move(state)), m_entry(std::move(entry)) {}
  ~Subscription() override {
    m_entry->running = false;
    // Often dropped from inside a tick: the tick's own loop skips it from now on.
    if (const std::shared_ptr<State> state = m_state.lock()) state->prune();
  }

 private:
  std::weak_ptr<State> m_state;
  std::shared_ptr<State::Entry> m_entry;
};

AnimationClock::AnimationClock(Timers& timers, double periodSeconds, QObject* parent)
    : QObject(parent),
      m_timers(timers),
      m_period(periodSeconds),
      m_state(std::make_shared<State>()) {}

AnimationClock::~AnimationClock() = default;

bool AnimationClock::running() const { return m_state->timer != nullptr; }

int AnimationClock::subscribers() const {
  int live = 0;
  for (const auto& entry : m_state->entries) live += entry->live() ? 1 : 0;
  return live;
}

std::unique_ptr<RepeatingTimer> AnimationClock::every(double seconds, QObject* owner,
                                                      std::function<void()> tick) {
  // Sums of decimal fractions of a second are not exact: 1/8 and 0.125 are one period.
  if (std::abs(seconds - m_period) > 1e-9) return m_timers.every(seconds, owner, std::move(tick));
  auto entry = std::make_shared<State::Entry>();
  entry->owner = owner;
  entry->tick = std::move(tick);
  State& state = *m_state;
  state.entries.append(entry);
  if (!state.timer) {
    std::weak_ptr<State> weak = m_state;
    state.timer = m_timers.every(m_period, this, [weak] {
      const std::shared_ptr<State> now = weak.lock();
      if (!now) return;
      // The ones running as the tick begins, each as long as it still runs when its turn comes.
      const QList<std::shared_ptr<State::Entry>> due = now->entries;
      for (const auto& each : due)
        if (each->live()) each->tick();
      now->prune();
    });
  }
  return std::make_unique<Subscription>(m_state, std::move(entry));
}

std::unique_ptr<SingleShotTimer> AnimationClock::after(double seconds, QObject* owner,
                                                       std::function<void()> fire) {
  return m_timers.after(seconds, owner, std::move(fire));
}

}  // namespace emberpot
