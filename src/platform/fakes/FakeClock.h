#pragma once

#include "platform/Clock.h"

namespace emberpot {

// A clock that stands still until told, so tests can cross midnight and daylight-saving changes.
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
