/*
 * Reads the system's UTC time and its time zone afresh on each call.
 */
#include "platform/Clock.h"

#include <QDateTime>

namespace emberpot {

Date SystemClock::now() const { return Dates::fromDateTime(QDateTime::currentDateTimeUtc()); }

QTimeZone SystemClock::timeZone() const { return QTimeZone::systemTimeZone(); }

}  // namespace emberpot
