/*
 * Checks the week chart in three layers: the state that weekChartState computes from seven
 * tallies, the date pattern derived from a locale, and the live widget with its accessible
 * children. The state tests need no widget, because week, skin, hover, time zone and locale are
 * all passed in. The widget tests share a fixture that shows a chart with only Monday fed, then
 * drive it with pointer and Leave events and read back hover, caption and geometry. Throughout,
 * the last day of the list counts as today and is the day shown when no valid hover applies.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <array>

#include "Stores.h"
#include "window/WeekChart.h"
#include "window/WeekChartState.h"

namespace emberpot {
namespace {

using testing::at;

// Locale and zone are fixed so that expected strings such as "Monday, Jun 3" and "2.1 kB" do not
// depend on the machine running the tests.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QTimeZone kUtc = QTimeZone::utc();

// Monday 3 June to Sunday 9 June 2024.
QList<WeekDay> week(const std::array<qint64, 7>& counts, const std::array<qint64, 7>& bytes = {}) {
  // Array elements left out by a caller are zero, so week({1, 7, 2}) feeds Monday to Wednesday and
  // leaves four empty days. Sunday comes last and therefore plays the part of today.
  QList<WeekDay> days;
  for (int i = 0; i < 7; ++i) days.append({at(2024, 6, 3 + i), DayTally{counts[i], bytes[i]}});
  return days;
}

// The shown bar is light whatever its count. Of the others, a bar with a count is acid and a bar
// at zero is dim.
enum Fill { dim, acid, light };  // acid at 30 %, acid, acidLight

struct ChartCase {
  const char* name;
  std::array<qint64, 7> counts;
  std::array<qint64, 7> bytes;
  // Index of the day under the pointer. Empty or out of range means no hover, and the chart falls
  // back to today.
  std::optional<int> hovered;
  // A count scales to count / peak * 44, and an empty day gets 3. With a peak of 10, a count of 5
  // gives 22; with a peak of 4, a count of 1 gives 11.
  std::array<double, 7> heights;
  std::array<Fill, 7> fills;
  int outlined;  // the bar with a 1-px outline, -1 for none
  int shown;
  const char* label;
  const char* detail;
};

// Runs one set of checks over every ChartCase; the plain TESTs further down use the same suite
// name with a single situation each.
class WeekChartNumbers : public ::testing::TestWithParam<ChartCase> {};

TEST_P(WeekChartNumbers, GiveBarsColoursAndCaption) {
  const ChartCase& c = GetParam();
  const Skin& skin = Skin::cobalt();
  const WeekChartState state = weekChartState(week(c.counts, c.bytes), skin, c.hovered, kUtc, kUs);
  // This has to abort the test on failure, since the loop below indexes seven bars.
  ASSERT_EQ(state.bars.size(), 7);
  EXPECT_EQ(state.shown, c.shown);
  for (int i = 0; i < 7; ++i) {
    const WeekChartBar& bar = state.bars[i];
    // Adds the bar's index to any failure message from this pass of the loop.
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(bar.height, c.heights[i]);
    // dim and acid share one colour and differ only in opacity. rgb() leaves the alpha out, so the
    // colour is compared here and the alpha on its own below.
    const QColor fill = c.fills[i] == light ? QColor(0xC4, 0xE1, 0xFF) : QColor(0x4A, 0x8E, 0xF0);
    EXPECT_EQ(bar.fill.rgb(), fill.rgb());
    // QColor keeps alpha as an integer, so 0.3 comes back slightly rounded and needs a tolerance.
    EXPECT_NEAR(bar.fill.alphaF(), c.fills[i] == dim ? 0.3 : 1.0, 1e-4);
    EXPECT_EQ(bar.outlineWidth, i == c.outlined ? 1.0 : 0.0);
    // The outline colour is expected on every bar, including those whose outline width is 0.
    EXPECT_EQ(bar.outline.rgb(), QColor(0xC4, 0xE1, 0xFF).rgb());
    EXPECT_EQ(bar.shown, i == c.shown);
  }
  // The captions contain a middle dot outside ASCII, so the expected text is decoded from UTF-8
  // explicitly.
  EXPECT_EQ(state.label(), QString::fromUtf8(c.label));
  EXPECT_EQ(state.detail(), QString::fromUtf8(c.detail));
}

constexpr std::array<double, 7> kStubs{3, 3, 3, 3, 3, 3, 3};

// Bytes affect only the caption, never a bar's height: 5000 bytes against 100 still gives 44 and
// 22 for counts of 10 and 5. Today gets an outline only while another day is hovered, and then
// drops from light to acid. Sizes use steps of 1000, so 2100 reads as 2.1 kB. A hover of 7 lies
// one past the last index and behaves like none.
INSTANTIATE_TEST_SUITE_P(Weeks, WeekChartNumbers,
                         ::testing::Values(ChartCase{"EmptyWeekIsSevenStubs",
                                                     {},
                                                     {},
                                                     std::nullopt,
                                                     kStubs,
                                                     {dim, dim, dim, dim, dim, dim, light},
                                                     -1,
                                                     6,
                                                     "Today",
                                                     "nothing fed"},
                                           ChartCase{"BusiestDaySetsTheScale",
                                                     {0, 10, 0, 5, 0, 0, 0},
                                                     {0, 5000, 0, 100, 0, 0, 0},
                                                     std::nullopt,
                                                     {3, 44, 3, 22, 3, 3, 3},
                                                     {dim, acid, dim, acid, dim, dim, light},
                                                     -1,
                                                     6,
                                                     "Today",
                                                     "nothing fed"},
                                           ChartCase{"OneItemIsSingular",
                                                     {0, 0, 0, 0, 0, 0, 1},
                                                     {0, 0, 0, 0, 0, 0, 12},
                                                     std::nullopt,
                                                     {3, 3, 3, 3, 3, 3, 44},
                                                     {dim, dim, dim, dim, dim, dim, light},
                                                     -1,
                                                     6,
                                                     "Today",
                                                     "1 item \u00B7 12 bytes"},
                                           ChartCase{"HoveringMondayOutlinesToday",
                                                     {4, 0, 0, 0, 0, 0, 1},
                                                     {2100, 0, 0, 0, 0, 0, 7},
                                                     0,
                                                     {44, 3, 3, 3, 3, 3, 11},
                                                     {light, dim, dim, dim, dim, dim, acid},
                                                     6,
                                                     0,
                                                     "Monday, Jun 3",
                                                     "4 items \u00B7 2.1 kB"},
                                           ChartCase{"HoveringTodayNeedsNoOutline",
                                                     {0, 0, 0, 0, 0, 2, 1},
                                                     {0, 0, 0, 0, 0, 1500, 700},
                                                     6,
                                                     {3, 3, 3, 3, 3, 44, 22},
                                                     {dim, dim, dim, dim, dim, acid, light},
                                                     -1,
                                                     6,
                                                     "Today",
                                                     "1 item \u00B7 700 bytes"},
                                           ChartCase{"HoverBeyondTheWeekIsNoHover",
                                                     {0, 0, 0, 0, 0, 0, 3},
                                                     {0, 0, 0, 0, 0, 0, 3'000'000},
                                                     7,
                                                     {3, 3, 3, 3, 3, 3, 44},
                                                     {dim, dim, dim, dim, dim, dim, light},
                                                     -1,
                                                     6,
                                                     "Today",
                                                     "3 items \u00B7 3.0 MB"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The peak is the divisor of the bar heights, so a floor of 1 keeps a week of zeros from dividing
// by zero.
TEST(WeekChartNumbers, PeakIsTheBusiestCountButAtLeastOne) {
  EXPECT_EQ(weekChartState(week({}), Skin::iron(), {}, kUtc, kUs).peak, 1);
  EXPECT_EQ(weekChartState(week({1, 7, 2}), Skin::iron(), {}, kUtc, kUs).peak, 7);
}

// Hovering index 2 makes Wednesday the shown day, so its letter alone takes the primary tone.
// Letters may repeat, as T and S do here.
TEST(WeekChartNumbers, LettersAreNarrowWeekdaysBrightOnlyForTheShownDay) {
  const WeekChartState state = weekChartState(week({}), Skin::iron(), 2, kUtc, kUs);
  QStringList letters;
  for (const WeekChartBar& bar : state.bars) {
    letters.append(bar.letter);
    EXPECT_EQ(bar.letterTone, bar.shown ? Colours::Tone::primary : Colours::Tone::tertiary);
  }
  EXPECT_EQ(letters, QStringList({"M", "T", "W", "T", "F", "S", "S"}));
}

// The label "Today" follows the position in the list: Sunday 9 June 2024 gets it for being last,
// and the six days before it get dates.
TEST(WeekChartNumbers, EveryPastDayIsLabelledWithItsDate) {
  const WeekChartState state = weekChartState(week({}), Skin::iron(), {}, kUtc, kUs);
  EXPECT_EQ(state.bars[0].label, "Monday, Jun 3");
  EXPECT_EQ(state.bars[5].label, "Saturday, Jun 8");
  EXPECT_EQ(state.bars[6].label, "Today");
}

// With no days at all, the hover of 3 points at nothing, and the caption must come out without
// reading a bar.
TEST(WeekChartNumbers, AnEmptyListStillCaptionsToday) {
  const WeekChartState state = weekChartState({}, Skin::iron(), 3, kUtc, kUs);
  EXPECT_TRUE(state.bars.isEmpty());
  EXPECT_EQ(state.label(), "Today");
  EXPECT_EQ(state.detail(), "nothing fed");
}

// One locale and the pattern expected for it, in Qt's date format syntax.
struct FormatCase {
  QLocale::Language language;
  QLocale::Territory territory;
  const char* format;
};

class ChartDateFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ChartDateFormat, IsTheLongDateWithoutYearAndWithAShortMonth) {
  const QLocale locale(GetParam().language, GetParam().territory);
  EXPECT_EQ(WeekChartText::dateFormat(locale), QString::fromUtf8(GetParam().format));
}

// Field order, literal text and punctuation must survive the removal of the year: the German dot
// after the day, the quoted Spanish 'de', the Japanese characters with no spaces, and the
// Hungarian weekday at the end.
INSTANTIATE_TEST_SUITE_P(
    Locales, ChartDateFormat,
    ::testing::Values(FormatCase{QLocale::English, QLocale::UnitedStates, "dddd, MMM d"},
                      FormatCase{QLocale::English, QLocale::UnitedKingdom, "dddd, d MMM"},
                      FormatCase{QLocale::German, QLocale::Germany, "dddd, d. MMM"},
                      FormatCase{QLocale::Spanish, QLocale::Spain, "dddd, d 'de' MMM"},
                      FormatCase{QLocale::Russian, QLocale::Russia, "dddd, d MMM"},
                      FormatCase{QLocale::Japanese, QLocale::Japan, "M月d日dddd"},
                      FormatCase{QLocale::Hungarian, QLocale::Hungary, "MMM d., dddd"}));

// Sweeps the locales Qt knows for leftovers that the handful of patterns above would not reveal.
// The date helps: 3 is not a digit of 2024, so a year left in the text cannot pass for the day.
TEST(ChartDateFormatAllLocales, NeverShowsTheYear) {
  const QDate monday(2024, 6, 3);
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    // The year and the day are formatted by the same locale before the search, so a locale with
    // its own digits is compared in those digits.
    const QString text = locale.toString(monday, WeekChartText::dateFormat(locale));
    EXPECT_FALSE(text.contains(locale.toString(monday, QStringLiteral("yyyy"))))
        << locale.name().toStdString() << " " << text.toStdString();
    EXPECT_TRUE(text.contains(locale.toString(monday, QStringLiteral("d"))))
        << locale.name().toStdString() << " " << text.toStdString();
  }
}

// Each test gets a fresh chart with 4 items and 2100 bytes on Monday, nothing on the other days
// and no hover yet. The size is set explicitly because column positions are derived from the
// width.
class WeekChartWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    chart.setLocale(kUs);
    chart.setWeek(week({4, 0, 0, 0, 0, 0, 0}, {2100}), kUtc);
    chart.resize(328, chart.sizeHint().height());
    chart.show();
  }

  // QTest takes whole pixels, so a fractional column centre is rounded before the move is sent.
  void moveTo(QPointF point) { QTest::mouseMove(&chart, point.toPoint()); }

  WeekChart chart;
};

// Five changes are expected in all: none to 0, 0 to 3, 3 to none, none to 5, and 5 to none.
TEST_F(WeekChartWidget, HoverFollowsThePointerAndLeavingEndsIt) {
  QSignalSpy changes(&chart, &WeekChart::hoveredChanged);
  moveTo(chart.columnRect(0).center());
  EXPECT_EQ(chart.hovered(), 0);
  EXPECT_EQ(chart.state().label(), "Monday, Jun 3");

  moveTo(chart.columnRect(3).center());
  EXPECT_EQ(chart.hovered(), 3);

  // The gap between two columns belongs to neither.
  moveTo(QPointF(chart.columnRect(3).right() + 2.5, chart.columnRect(3).center().y()));
  // The point lies 2.5 px past the column's right edge, so this relies on kColumnSpacing being
  // wide enough to hold it after rounding.
  EXPECT_EQ(chart.hovered(), std::nullopt);

  moveTo(chart.columnRect(5).center());
  // The Leave event is sent by hand and handled before sendEvent returns, so the hover can be
  // checked at once.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&chart, &leave);
  EXPECT_EQ(chart.hovered(), std::nullopt);
  EXPECT_EQ(chart.state().label(), "Today");
  EXPECT_EQ(changes.count(), 5);
}

// The rectangles are QRectF, whose right() is exactly left + width, so edges can be compared
// without the one-pixel offset of QRect.
TEST_F(WeekChartWidget, ColumnsShareTheWidthInsideThePadding) {
  const QRectF first = chart.columnRect(0);
  const QRectF last = chart.columnRect(6);
  EXPECT_DOUBLE_EQ(first.left(), WeekChart::kPaddingX);
  EXPECT_DOUBLE_EQ(last.right(), chart.width() - WeekChart::kPaddingX);
  EXPECT_DOUBLE_EQ(first.width(), last.width());
  EXPECT_DOUBLE_EQ(chart.columnRect(1).left() - first.right(), WeekChart::kColumnSpacing);
  EXPECT_LE(first.bottom(), chart.height() - WeekChart::kPaddingY);
  // An index past the last day yields an invalid rectangle, so callers can test the result instead
  // of the index.
  EXPECT_FALSE(chart.columnRect(7).isValid());
}

TEST_F(WeekChartWidget, ScreenReadersReadTheCaptionAndEveryDay) {
  // Qt caches the interface and keeps ownership of it, so the test must not delete it.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&chart);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Chart);
  EXPECT_EQ(iface->text(QAccessible::Name), "Today: nothing fed");
  // Aborts on a mismatch, because the children are fetched by index below.
  ASSERT_EQ(iface->childCount(), 7);
  QAccessibleInterface* monday = iface->child(0);
  ASSERT_NE(monday, nullptr);
  EXPECT_EQ(monday->text(QAccessible::Name), "Monday, Jun 3: 4 items \u00B7 2.1 kB");
  EXPECT_EQ(iface->child(6)->text(QAccessible::Name), "Today: nothing fed");
  EXPECT_EQ(iface->indexOfChild(monday), 0);
  EXPECT_EQ(iface->child(0), monday);  // the same interface every time
  EXPECT_EQ(monday->parent(), iface);

  moveTo(chart.columnRect(0).center());
  // The chart's own name is the current caption, "label: detail", so it changes with the hover,
  // while each child keeps naming its own day.
  EXPECT_EQ(iface->text(QAccessible::Name), "Monday, Jun 3: 4 items \u00B7 2.1 kB");
  EXPECT_TRUE(monday->state().hotTracked);
}

// The hover is kept as an index, so new data shows up under a resting pointer without another
// mouse move. The bytes are left out here, and a day with items but no bytes reads "0 bytes", not
// "nothing fed".
TEST_F(WeekChartWidget, ANewWeekOfTheSameLengthKeepsTheHover) {
  moveTo(chart.columnRect(2).center());
  chart.setWeek(week({4, 0, 9}), kUtc);
  EXPECT_EQ(chart.hovered(), 2);
  EXPECT_EQ(chart.state().detail(), "9 items \u00B7 0 bytes");
}

}  // namespace
}  // namespace emberpot
