/*
 * Turns instants into local midnights and moves between them by calendar date, so a day of 23 or
 * 25 hours is still one step. DaysOf keeps the bounds of the last day it found and asks the other
 * two functions again only when a date falls outside them.
 */
#include "records/LedgerDays.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace emberpot::LedgerDays {

qint64 addSaturating(qint64 total, qint64 amount) {
  if (amount <= 0) return total;
  qint64 sum = 0;
  // The amount is above zero here, so an overflow can only be upward and the largest value is the
  // right stop.
  if (__builtin_add_overflow(total, amount, &sum)) return std::numeric_limits<qint64>::max();
  return sum;
}

std::optional<Date> dayStart(Date date, const QTimeZone& zone) {
  constexpr double kLimit = 1e13;  // about 300,000 years either side
  if (!std::isfinite(date) || std::abs(date) > kLimit) return std::nullopt;
  const QDateTime start = Dates::toDateTime(date, zone).date().startOfDay(zone);
  if (!start.isValid()) return std::nullopt;
  return Dates::fromDateTime(start);
}

std::optional<Date> movedDays(Date day, int days, const QTimeZone& zone) {
  const QDateTime moved = Dates::toDateTime(day, zone).date().addDays(days).startOfDay(zone);
  if (!moved.isValid()) return std::nullopt;
  return Dates::fromDateTime(moved);
}

std::optional<Date> DaysOf::operator()(Date date) {
  if (m_start && date >= *m_start && date < m_next) return m_start;
  m_start = dayStart(date, m_zone);
  const std::optional<Date> next = m_start ? movedDays(*m_start, 1, m_zone) : std::nullopt;
  // Without a next midnight there is no upper bound to test later dates against, so the day is
  // returned but not kept.
  if (!next) {
    const std::optional<Date> found = m_start;
    m_start.reset();
    return found;
  }
  m_next = *next;
  return m_start;
}

}  // namespace emberpot::LedgerDays
