/*
 * Converts between stored seconds since 2001 and QDateTime, going through Unix milliseconds. Day
 * arithmetic runs on calendar dates in the zone, so days of 23 or 25 hours still count as one.
 */
#include "common/Date.h"

#include <cmath>

namespace emberpot::Dates {

Date fromDateTime(const QDateTime& dateTime) {
  return double(dateTime.toMSecsSinceEpoch()) / 1000.0 - double(kReferenceDateUnixSeconds);
}

QDateTime toDateTime(Date date, const QTimeZone& zone) {
  // Floor rounds towards the earlier millisecond even before 1970, where the integer cast alone
  // would round towards zero: -0.5 becomes -1, not 0.
  const double ms = std::floor((date + double(kReferenceDateUnixSeconds)) * 1000.0);
  return QDateTime::fromMSecsSinceEpoch(qint64(ms), zone);
}

Date startOfDay(Date date, const QTimeZone& zone) {
  return fromDateTime(toDateTime(date, zone).date().startOfDay(zone));
}

Date addDays(Date dayStart, int days, const QTimeZone& zone) {
  return fromDateTime(toDateTime(dayStart, zone).date().addDays(days).startOfDay(zone));
}

}  // namespace emberpot::Dates
