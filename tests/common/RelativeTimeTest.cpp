/*
 * Feeds relativeTime pairs of moments and compares the wording. A table walks back from seconds to
 * years in UTC, and two further tests cover a day shortened by a clock change and a moment in the
 * future. The present is passed in as an argument, so the results do not depend on the machine's
 * clock.
 */
#include <gtest/gtest.h>

#include "common/RelativeTime.h"

namespace emberpot {
namespace {

// Takes wall-clock time in the zone. With noon as the default, two dates given without a time are
// whole calendar days apart, even if one of those days is short.
Date at(const QTimeZone& zone, int y, int m, int d, int h = 12, int min = 0, int s = 0) {
  return Dates::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s), zone));
}

struct AgoCase {
  double secondsAgo;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const AgoCase& c, std::ostream* os) { *os << c.secondsAgo << " s: " << c.text; }

class RelativeTimeAgo : public ::testing::TestWithParam<AgoCase> {};

// Seen from Sunday 9 June 2024, 12:00 UTC.
TEST_P(RelativeTimeAgo, CountsUpInTheLargestWholeUnit) {
  const QTimeZone utc = QTimeZone::utc();
  const Date now = at(utc, 2024, 6, 9);
  EXPECT_EQ(relativeTime(now - GetParam().secondsAgo, now, utc), GetParam().text);
}

constexpr double kMinute = 60, kHour = 3600, kDay = 86400;

// Units round down: 2 * 60 + 59 = 179 s is still 2 minutes.
INSTANTIATE_TEST_SUITE_P(
    Table, RelativeTimeAgo,
    ::testing::Values(AgoCase{0, "just now"}, AgoCase{59.9, "just now"},
                      AgoCase{-30, "just now"},  // a clock a little behind the record's
                      AgoCase{kMinute, "1 minute ago"}, AgoCase{2 * kMinute + 59, "2 minutes ago"},
                      AgoCase{59 * kMinute + 59, "59 minutes ago"}, AgoCase{kHour, "1 hour ago"},
                      AgoCase{2 * kHour, "2 hours ago"},
                      AgoCase{23 * kHour + 59 * kMinute, "23 hours ago"},
                      AgoCase{kDay, "yesterday"}, AgoCase{2 * kDay - 1, "yesterday"},
                      AgoCase{2 * kDay, "2 days ago"}, AgoCase{6 * kDay, "6 days ago"},
                      AgoCase{7 * kDay, "last week"}, AgoCase{13 * kDay, "last week"},
                      AgoCase{14 * kDay, "2 weeks ago"},
                      AgoCase{29 * kDay, "4 weeks ago"},     // 11 May: a month has not passed yet
                      AgoCase{31 * kDay, "last month"},      // 9 May
                      AgoCase{61 * kDay, "2 months ago"},    // 9 April
                      AgoCase{365 * kDay, "11 months ago"},  // 10 June 2023: 2024 is a leap year
                      AgoCase{366 * kDay, "last year"}, AgoCase{3 * 366 * kDay, "3 years ago"}));

TEST(RelativeTime, DaysAreCalendarDaysAcrossDaylightSaving) {
  const QTimeZone berlin("Europe/Berlin");
  ASSERT_TRUE(berlin.isValid());
  // 31 March 2024 has 23 hours in Berlin: noon to noon is one day all the same.
  const Date before = at(berlin, 2024, 3, 30);
  EXPECT_EQ(relativeTime(before, at(berlin, 2024, 3, 31), berlin), "yesterday");
  // One second before noon the calendar day is not complete, so real hours count: 23 hours less a
  // second gives 22.
  EXPECT_EQ(relativeTime(before, at(berlin, 2024, 3, 31) - 1, berlin), "22 hours ago");
}

TEST(RelativeTime, AMomentStillAheadShowsItsDate) {
  const QTimeZone utc = QTimeZone::utc();
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  const Date now = at(utc, 2024, 6, 9);
  // 20.5 hours ahead, far more than the 30 seconds that still read as just now.
  const Date ahead = at(utc, 2024, 6, 10, 8, 30);
  EXPECT_EQ(
      relativeTime(ahead, now, utc, locale),
      locale.toString(QDateTime(QDate(2024, 6, 10), QTime(8, 30), utc), QLocale::ShortFormat));
}

}  // namespace
}  // namespace emberpot
