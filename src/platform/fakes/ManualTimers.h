#pragma once

#include <QList>

#include "platform/Timers.h"

namespace emberpot {

// Timers that tick only when a test says so: on `fire`, which ticks the repeating timers of one
// interval at once, or as fake time passes with `advance`.
class ManualTimers final : public Timers {
 public:
  std::unique_ptr<RepeatingTimer> every(double seconds, QObject* owner,
                                        std::function<void()> tick) override;
  std::unique_ptr<SingleShotTimer> after(double seconds, QObject* owner,
                                         std::function<void()> fire) override;

  // Ticks, once each and in the order they were started, the running repeating timers of this
  // interval that were running when the call began. Returns how many ticked. The fake time and
  // the timers' schedules stay as they were.
  int fire(double seconds);
  // Running repeating timers of this interval whose owner is still alive.
  int running(double seconds) const;

  // Lets `seconds` of fake time pass. Every timer that falls due meanwhile fires at its due
  // time, in the order of those times (those due together in the order they were started); a
  // repeating timer ticks once for each of its periods that ends in the span, and timers started
  // by a callback fire in the same call if they fall due within it. Returns how many fired.
  int advance(double seconds);
  // Single-shot timers still to fire whose owner is still alive.
  int pending() const;
  // The fake time: the seconds advanced so far.
  double now() const { return m_now; }

 private:
  struct Entry {
    bool repeating = false;
    double period = 0;
    double start = 0;
    qint64 ticks = 0;  // periods of a repeating timer ticked by advance
    double due = 0;
    qint64 order = 0;
    QPointer<QObject> owner;
    std::function<void()> callback;
    bool running = true;

    bool live() const { return running && owner; }
  };
  class Handle;

  std::shared_ptr<Entry> add(bool repeating, double seconds, QObject* owner,
                             std::function<void()> callback);

  QList<std::shared_ptr<Entry>> m_entries;
  double m_now = 0;
  qint64 m_started = 0;
};

}  // namespace emberpot
