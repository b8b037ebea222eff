#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace emberpot {

// An instant as seconds since 2001-01-01T00:00:00Z, the form every stored record uses.
using Date = double;

inline constexpr qint64 kReferenceDateUnixSeconds = 978307200;

namespace Dates {

Date fromDateTime(const QDateTime& dateTime);
QDateTime toDateTime(Date date, const QTimeZone& zone);

// Local midnight of the day holding `date` in `zone` (the first instant of that day when a
// time-zone change skips midnight).
Date startOfDay(Date date, const QTimeZone& zone);

// The start of the day `days` calendar days after the day holding `date` (negative: before).
Date addDays(Date dayStart, int days, const QTimeZone& zone);

}  // namespace Dates
}  // namespace emberpot
