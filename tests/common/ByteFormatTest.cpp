/*
 * Checks that byte counts become text in decimal units, with one decimal from kB upwards and the
 * decimal separator of the given locale.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/ByteFormat.h"

namespace emberpot {
namespace {

struct SizeCase {
  qint64 bytes;
  const char* text;
};

// googletest finds this by argument type and prints a failing case with it instead of the struct's
// raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.bytes << " -> " << c.text; }

class ByteFormat : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ByteFormat, UsesDecimalUnitsWithOneDecimal) {
  EXPECT_EQ(formattedBytes(GetParam().bytes, QLocale(QLocale::English, QLocale::UnitedStates)),
            QString::fromUtf8(GetParam().text));
}

// The unit follows the rounded value: 999,949 is 999.949 kB and shows as 999.9 kB, while 999,950
// would round to 1000.0 kB and so becomes 1.0 MB.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ByteFormat,
    ::testing::Values(SizeCase{0, "0 bytes"}, SizeCase{1, "1 byte"}, SizeCase{2, "2 bytes"},
                      SizeCase{999, "999 bytes"}, SizeCase{1000, "1.0 kB"},
                      SizeCase{1024, "1.0 kB"}, SizeCase{999'949, "999.9 kB"},
                      SizeCase{999'950, "1.0 MB"}, SizeCase{999'999, "1.0 MB"},
                      SizeCase{1'000'000, "1.0 MB"}, SizeCase{12'400'000, "12.4 MB"},
                      SizeCase{999'999'999, "1.0 GB"}, SizeCase{1'500'000'000, "1.5 GB"},
                      SizeCase{123'456'789'012, "123.5 GB"},
                      SizeCase{999'999'999'999'999'999, "1.0 EB"}, SizeCase{INT64_MAX, "9.2 EB"}));

TEST(ByteFormatLocale, FollowsTheLocalesDecimalSeparator) {
  EXPECT_EQ(formattedBytes(12'400'000, QLocale(QLocale::German, QLocale::Germany)),
            QStringLiteral("12,4 MB"));
  EXPECT_EQ(formattedBytes(999'999, QLocale(QLocale::German, QLocale::Germany)),
            QStringLiteral("1,0 MB"));
}

}  // namespace
}  // namespace emberpot
