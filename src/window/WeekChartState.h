#pragma once

#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "pixelart/Skin.h"
#include "records/Ledger.h"
#include "window/Colours.h"

namespace emberpot {

// Everything the week chart shows, worked out from the week, the skin and the bar under the
// pointer, with no widget involved: heights in device-independent pixels, colours, texts.
struct WeekChartBar {
  Date day = 0;
  DayTally tally;
  double height = 0;        // max(count × 44 ÷ peak, 3)
  QColor fill;              // acidLight when shown, else acid (at 30 % for an empty day)
  double outlineWidth = 0;  // 1 around today's bar while another bar is hovered
  QColor outline;           // acidLight
  bool shown = false;       // the day the caption is about
  QString letter;           // the narrow weekday
  Colours::Tone letterTone = Colours::Tone::tertiary;
  QString label;   // "Today" for the last day, else the full date
  QString detail;  // "3 items · 1.2 MB", or "nothing fed"
};

struct WeekChartState {
  static constexpr double kTallest = 44;
  static constexpr double kStub = 3;

  QList<WeekChartBar> bars;
  qint64 peak = 1;  // the busiest day's count, at least 1
  int shown = -1;   // the hovered bar, else the last; -1 only for an empty week

  // The caption line: of the shown day, or "Today" and "nothing fed" for an empty week.
  QString label() const;
  QString detail() const;
};

namespace WeekChartText {

constexpr const char* kToday = QT_TRANSLATE_NOOP("emberpot::WeekChartText", "Today");
constexpr const char* kNothingFed = QT_TRANSLATE_NOOP("emberpot::WeekChartText", "nothing fed");

// The texts above, translated.
QString today();
QString nothingFed();
// "1 item · 12 B", "3 items · 1.2 MB" or "nothing fed".
QString detail(const DayTally& tally, const QLocale& locale = QLocale());
// The full weekday, the day of the month and the abbreviated month, in the locale's order.
QString date(Date day, const QTimeZone& zone, const QLocale& locale = QLocale());
// The date format used for that: the locale's long date format without the year, with the
// month abbreviated ("dddd, MMMM d, yyyy" becomes "dddd, MMM d").
QString dateFormat(const QLocale& locale);

}  // namespace WeekChartText

// `hovered` outside the week counts as no hover.
WeekChartState weekChartState(const QList<WeekDay>& week, const Skin& skin,
                              std::optional<int> hovered, const QTimeZone& zone,
                              const QLocale& locale = QLocale());

}  // namespace emberpot
