#pragma once

#include <QLocale>
#include <QString>
#include <QTimeZone>

#include "common/Date.h"

namespace emberpot {

// How long ago `then` was, seen at `now`, in words: "just now", "1 minute ago", "5 hours ago",
// "yesterday", "3 days ago", "last week", "2 weeks ago", "last month", "4 months ago",
// "last year", "2 years ago". Minutes and hours are elapsed time; days, months and years are
// counted on the calendar of `zone`, so a day across a daylight-saving change is still one day.
// A moment more than a minute ahead of `now` (the clock was put back) is shown as its date and
// time in `locale`'s short format.
QString relativeTime(Date then, Date now, const QTimeZone& zone, const QLocale& locale = QLocale());

}  // namespace emberpot
