#include "common/RelativeTime.h"

namespace emberpot {

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 60 * kMinute;

// "1 hour ago" or "N hours ago"; `single` stands in for a count of one where given.
QString ago(qint64 count, const char* unit, const char* single = nullptr) {
  if (count == 1 && single) return QString::fromLatin1(single);
  if (count == 1) return QStringLiteral("1 %1 ago").arg(QLatin1String(unit));
  return QStringLiteral("%1 %2s ago").arg(count).arg(QLatin1String(unit));
}

// Whole calendar days from `from` to `to` (to ≥ from): the most n with from + n days ≤ to.
qint64 elapsedDays(const QDateTime& from, const QDateTime& to) {
  qint64 days = from.date().daysTo(to.date());
  while (days > 0 && from.addDays(days) > to) --days;
  return days;
}

// Whole calendar months from `from` to `to`, in the same way.
int elapsedMonths(const QDateTime& from, const QDateTime& to) {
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
  if (seconds < kMinute) return QStringLiteral("just now");
  if (seconds < kHour) return ago(qint64(seconds / kMinute), "minute");

  const QDateTime from = Dates::toDateTime(then, zone);
  const QDateTime to = Dates::toDateTime(now, zone);
  const qint64 days = elapsedDays(from, to);
  if (days < 1) return ago(qint64(seconds / kHour), "hour");
  if (days < 7) return ago(days, "day", "yesterday");
  const int months = elapsedMonths(from, to);
  if (months < 1) return ago(days / 7, "week", "last week");
  if (months < 12) return ago(months, "month", "last month");
  return ago(months / 12, "year", "last year");
}

}  // namespace emberpot
