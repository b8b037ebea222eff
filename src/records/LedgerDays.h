#pragma once

#include <QTimeZone>
#include <optional>

#include "common/Date.h"

namespace emberpot::LedgerDays {

// Totals only grow: sizes below zero count as nothing, and sums stop at the largest value
// instead of wrapping round.
qint64 addSaturating(qint64 total, qint64 amount);

// Local midnight of the day holding `date`, or nothing for instants the calendar cannot place
// (a hand-edited record dated millions of years away).
std::optional<Date> dayStart(Date date, const QTimeZone& zone);

// The local midnight `days` days after the one of `day`.
std::optional<Date> movedDays(Date day, int days, const QTimeZone& zone);

// The day holding each of a run of dates, most of which share a day with the one before:
// the calendar is only asked when a date leaves the day of the previous one. A day runs from
// its local midnight to the next, so every date in between lies on it.
class DaysOf {
 public:
  explicit DaysOf(const QTimeZone& zone) : m_zone(zone) {}

  std::optional<Date> operator()(Date date);

 private:
  const QTimeZone& m_zone;
  std::optional<Date> m_start;
  Date m_next = 0;
};

}  // namespace emberpot::LedgerDays
