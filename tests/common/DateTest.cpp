/*
 * Checks that dates count seconds from the start of 2001 in UTC, and that day arithmetic follows
 * the time zone's calendar.
 */
#include <gtest/gtest.h>

#include "common/Date.h"

using namespace emberpot;

TEST(Dates, ReferenceEpoch) {
  EXPECT_EQ(Dates::fromDateTime(QDateTime::fromSecsSinceEpoch(978307200, QTimeZone::utc())), 0.0);
  EXPECT_DOUBLE_EQ(Dates::fromDateTime(QDateTime::fromMSecsSinceEpoch(978307200500LL)), 0.5);
}

TEST(Dates, StartOfDayAcrossDaylightSaving) {
  const QTimeZone berlin("Europe/Berlin");
  ASSERT_TRUE(berlin.isValid());
  // 2024-03-31 is 23 hours long in Berlin.
  const Date noon = Dates::fromDateTime(QDateTime(QDate(2024, 3, 31), QTime(12, 0), berlin));
  const Date start = Dates::startOfDay(noon, berlin);
  EXPECT_EQ(Dates::toDateTime(start, berlin), QDateTime(QDate(2024, 3, 31), QTime(0, 0), berlin));
  const Date next = Dates::addDays(start, 1, berlin);
  // Clocks skip an hour that day; a fixed step of 86,400 seconds would land at 01:00 on 1 April.
  EXPECT_DOUBLE_EQ(next - start, 23 * 3600.0);
  EXPECT_DOUBLE_EQ(Dates::addDays(next, -1, berlin), start);
}
