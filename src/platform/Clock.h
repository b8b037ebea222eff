#pragma once

#include "common/Date.h"

#include <QTimeZone>

namespace emberpot {

// The source of "now" and of the calendar's time zone, injectable so that tests can cross
// midnight and daylight-saving changes.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date now() const = 0;
  virtual QTimeZone timeZone() const = 0;
};

class SystemClock final : public Clock {
 public:
  Date now() const override;
  QTimeZone timeZone() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(Date now = 0, QTimeZone zone = QTimeZone::utc())
      : m_now(now), m_zone(std::move(zone)) {}
  Date now() const override { return m_now; }
  QTimeZone timeZone() const override { return m_zone; }
  void setNow(Date now) { m_now = now; }
  void advance(double seconds) { m_now += seconds; }
  void setTimeZone(QTimeZone zone) { m_zone = std::move(zone); }

 private:
  Date m_now;
  QTimeZone m_zone;
};

}  // namespace emberpot
