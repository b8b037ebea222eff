/*
 * Runs byte counts through formattedBytes and compares the text, first as a table under US English
 * and then once under German, so that both the unit steps and the locale's separator are pinned.
 */
#include <gtest/gtest.h>

#include "common/ByteFormat.h"

namespace emberpot {
namespace {

struct SizeCase {
  qint64 bytes;
  const char* text;
};

class ByteFormat : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ByteFormat, UsesDecimalUnitsWithOneDecimal) {
  EXPECT_EQ(formattedBytes(GetParam().bytes, QLocale(QLocale::English, QLocale::UnitedStates)),
            QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ByteFormat,
                         ::testing::Values(SizeCase{0, "0 bytes"}, SizeCase{999, "999 bytes"},
                                           SizeCase{1000, "1.0 kB"}, SizeCase{1024, "1.0 kB"},
                                           SizeCase{12'400'000, "12.4 MB"},
                                           SizeCase{1'500'000'000, "1.5 GB"}));

TEST(ByteFormatLocale, FollowsTheLocalesDecimalSeparator) {
  EXPECT_EQ(formattedBytes(12'400'000, QLocale(QLocale::German, QLocale::Germany)),
            QStringLiteral("12,4 MB"));
}

}  // namespace
}  // namespace emberpot
