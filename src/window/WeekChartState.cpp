/*
 * Turns a week of tallies, a skin and a hovered index into plain values a chart can draw.
 * weekChartState() needs the peak and the shown day before it builds the bars, since heights
 * depend on the one and colours on the other; label() and detail() afterwards only pick the shown
 * bar's finished texts. Dates take the locale's long format, cut into tokens so that the year can
 * go together with the separators that tie it on.
 */
#include "window/WeekChartState.h"

#include <QCoreApplication>
#include <algorithm>

#include "common/ByteFormat.h"

namespace emberpot {

QString WeekChartState::label() const {
  // A shown index of 0 or more always has its bar, as weekChartState() sets it only within the
  // week; the default -1 must not reach bars.
  return shown >= 0 ? bars[shown].label : WeekChartText::today();
}

QString WeekChartState::detail() const {
  return shown >= 0 ? bars[shown].detail : WeekChartText::nothingFed();
}

namespace WeekChartText {

QString today() { return QCoreApplication::translate("emberpot::WeekChartText", kToday); }

QString nothingFed() { return QCoreApplication::translate("emberpot::WeekChartText", kNothingFed); }

QString detail(const DayTally& tally, const QLocale& locale) {
  if (tally.count <= 0) return nothingFed();
  //: The week chart's caption for one day: the number of items fed, then their size (“1.2 MB”).
  return QCoreApplication::translate("emberpot::WeekChartText", "%n item(s) · %1", "",
                                     int(tally.count))
      .arg(formattedBytes(tally.bytes, locale));
}

namespace {

// A piece of a date format: a run of one field letter, or literal text as written.
struct Token {
  QChar field;  // null for literal text
  int length = 0;
  QString text;
};

QList<Token> tokenize(const QString& format) {
  QList<Token> tokens;
  // Neighbouring literal pieces grow one token, so what stands between two fields is a single
  // token and goes or stays as a whole.
  auto literal = [&tokens](QStringView text) {
    if (tokens.isEmpty() || !tokens.last().field.isNull()) tokens.append(Token{});
    tokens.last().text += text;
  };
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    if (c == QLatin1Char('\'')) {
      // A quoted literal runs to the next lone quote; '' inside it is a quote.
      qsizetype end = i + 1;
      while (end < format.size()) {
        if (format[end] == QLatin1Char('\'')) {
          if (end + 1 < format.size() && format[end + 1] == QLatin1Char('\'')) {
            end += 2;
            continue;
          }
          break;
        }
        ++end;
      }
      // The quotes stay in the text, because the result is used as a format again. The min covers
      // a quote that never closes: in "d 'de" the scan stops at 5, and 6 would lie past the end.
      end = std::min(end + 1, format.size());
      literal(QStringView(format).mid(i, end - i));
      i = end;
    } else if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
      qsizetype end = i;
      while (end < format.size() && format[end] == c) ++end;
      tokens.append(Token{c, int(end - i), QString(format.mid(i, end - i))});
      i = end;
    } else {
      literal(QStringView(format).mid(i, 1));
      ++i;
    }
  }
  return tokens;
}

}  // namespace

QString dateFormat(const QLocale& locale) {
  QList<Token> tokens = tokenize(locale.dateFormat(QLocale::LongFormat));
  const auto isField = [](const Token& t) { return !t.field.isNull(); };
  qsizetype year = -1;
  for (qsizetype i = 0; i < tokens.size(); ++i)
    if (tokens[i].field == QLatin1Char('y')) {
      year = i;
      break;
    }
  if (year >= 0) {
    qsizetype previous = -1, next = -1;
    for (qsizetype i = year - 1; i >= 0 && previous < 0; --i)
      if (isField(tokens[i])) previous = i;
    for (qsizetype i = year + 1; i < tokens.size() && next < 0; ++i)
      if (isField(tokens[i])) next = i;
    // The year goes with the separators that tie it to its neighbour ("…, yyyy", "yyyy年…",
    // "… 'de' yyyy", "… yyyy 'г'.").
    if (next < 0 && previous >= 0) {
      // "dddd, MMMM d, yyyy" has the year at token 6 and the day at 4, so tokens 5 and 6 go and
      // "dddd, MMMM d" is left.
      tokens.erase(tokens.begin() + previous + 1, tokens.end());
    } else if (previous < 0 && next >= 0) {
      tokens.erase(tokens.begin(), tokens.begin() + next);
    } else if (previous >= 0) {
      // With fields on both sides only the separator before the year goes: "d MMMM yyyy, dddd"
      // becomes "d MMMM, dddd".
      tokens.erase(tokens.begin() + previous + 1, tokens.begin() + year + 1);
    } else {
      tokens.erase(tokens.begin() + year);
    }
  }
  QString format;
  for (const Token& token : tokens) {
    // Only the full month name is shortened; a numeric month keeps its own length.
    if (token.field == QLatin1Char('M') && token.length == 4) {
      format += QStringLiteral("MMM");
    } else {
      format += token.text;
    }
  }
  return format;
}

QString date(Date day, const QTimeZone& zone, const QLocale& locale) {
  return locale.toString(Dates::toDateTime(day, zone).date(), dateFormat(locale));
}

}  // namespace WeekChartText

WeekChartState weekChartState(const QList<WeekDay>& week, const Skin& skin,
                              std::optional<int> hovered, const QTimeZone& zone,
                              const QLocale& locale) {
  WeekChartState state;
  if (week.isEmpty()) return state;
  // The peak starts at 1, so a week of empty days does not divide by zero below.
  for (const WeekDay& day : week) state.peak = std::max(state.peak, day.tally.count);
  const int last = int(week.size()) - 1;
  if (hovered && (*hovered < 0 || *hovered > last)) hovered.reset();
  state.shown = hovered.value_or(last);
  for (int i = 0; i <= last; ++i) {
    const WeekDay& day = week[i];
    WeekChartBar bar;
    bar.day = day.day;
    bar.tally = day.tally;
    // With a peak of 100, a count of 50 gives 22, while a count of 5 gives 2.2 and is raised to 3.
    bar.height = std::max(double(day.tally.count) * WeekChartState::kTallest / double(state.peak),
                          WeekChartState::kStub);
    bar.shown = i == state.shown;
    if (bar.shown) {
      bar.fill = Colours::of(skin.acidLight);
    } else {
      bar.fill = Colours::of(skin.acid, day.tally.count == 0 ? 0.3 : 1.0);
    }
    bar.outline = Colours::of(skin.acidLight);
    bar.outlineWidth = (i == last && !bar.shown) ? 1 : 0;
    const QDate date = Dates::toDateTime(day.day, zone).date();
    bar.letter = locale.standaloneDayName(date.dayOfWeek(), QLocale::NarrowFormat);
    bar.letterTone = bar.shown ? Colours::Tone::primary : Colours::Tone::tertiary;
    // Today is known by its place at the end of the week, not by asking a clock.
    bar.label = i == last ? WeekChartText::today() : WeekChartText::date(day.day, zone, locale);
    bar.detail = WeekChartText::detail(day.tally, locale);
    state.bars.append(bar);
  }
  return state;
}

}  // namespace emberpot
