#pragma once

#include <QTimeZone>

#include "common/Date.h"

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

}  // namespace emberpot
