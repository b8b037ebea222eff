/*
 * Turns the gap between two moments into a phrase by trying units from smallest to largest and
 * returning at the first that fits. Minutes and hours come from elapsed seconds; both moments are
 * then converted to the zone's calendar, where the helpers count days and months, and weeks and
 * years are divided from those.
 */
#include "common/RelativeTime.h"

#include <QCoreApplication>

namespace emberpot {

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 60 * kMinute;

// Whole calendar days from `from` to `to` (to ≥ from): the most n with from + n days ≤ to.
qint64 elapsedDays(const QDateTime& from, const QDateTime& to) {
  // daysTo counts midnights crossed, so 23:00 to 01:00 the next day gives 1; the loop steps that
  // back to 0.
  qint64 days = from.date().daysTo(to.date());
  while (days > 0 && from.addDays(days) > to) --days;
  return days;
}

// Whole calendar months from `from` to `to`, in the same way.
int elapsedMonths(const QDateTime& from, const QDateTime& to) {
  // Ignores the day of the month at first: 20 January to 10 February gives 1, then drops to 0.
  int months =
      (to.date().year() - from.date().year()) * 12 + to.date().month() - from.date().month();
  while (months > 0 && from.addMonths(months) > to) --months;
  return months;
}

}  // namespace

QString relativeTime(Date then, Date now, const QTimeZone& zone, const QLocale& locale) {
  const double seconds = now - then;
  if (seconds < -kMinute) {
    return locale.toString(Dates::toDateTime(then, zone), QLocale::ShortFormat);
  }
  if (seconds < kMinute) return QCoreApplication::translate("emberpot::RelativeTime", "just now");
  // Counts are worked out before the calls: lupdate loses its way on a division inside them.
  const int minutes = int(seconds / kMinute);
  if (seconds < kHour)
    return QCoreApplication::translate("emberpot::RelativeTime", "%n minute(s) ago", nullptr,
                                       minutes);

  // At least an hour has passed here, so the helpers get from ≤ to.
  const QDateTime from = Dates::toDateTime(then, zone);
  const QDateTime to = Dates::toDateTime(now, zone);
  const qint64 days = elapsedDays(from, to);
  const int hours = int(seconds / kHour);
  if (days < 1)
    return QCoreApplication::translate("emberpot::RelativeTime", "%n hour(s) ago", nullptr, hours);
  if (days == 1) return QCoreApplication::translate("emberpot::RelativeTime", "yesterday");
  if (days < 7)
    return QCoreApplication::translate("emberpot::RelativeTime", "%n day(s) ago", nullptr,
                                       int(days));
  const int months = elapsedMonths(from, to);
  const int weeks = int(days / 7);
  // Months are checked before weeks: 28 days from 1 February are a month in a common year, but
  // four weeks from 1 March.
  if (months < 1 && weeks == 1)
    return QCoreApplication::translate("emberpot::RelativeTime", "last week");
  if (months < 1)
    return QCoreApplication::translate("emberpot::RelativeTime", "%n week(s) ago", nullptr, weeks);
  if (months == 1) return QCoreApplication::translate("emberpot::RelativeTime", "last month");
  if (months < 12)
    return QCoreApplication::translate("emberpot::RelativeTime", "%n month(s) ago", nullptr,
                                       months);
  // Rounds down: 23 months are still "last year", 24 are 2 years.
  const int years = months / 12;
  if (years == 1) return QCoreApplication::translate("emberpot::RelativeTime", "last year");
  return QCoreApplication::translate("emberpot::RelativeTime", "%n year(s) ago", nullptr, years);
}

}  // namespace emberpot
