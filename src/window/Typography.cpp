#include "window/Typography.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace emberpot::Typography {

namespace {
constexpr double kMinimumPoints = 6;
}

QFont body() { return QGuiApplication::font(); }

QFont resized(QFont font, double points) {
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(std::max(kMinimumPoints, font.pointSizeF() + points));
  } else {
    // A font sized in pixels: move by the same amount at the usual 96 dpi (4/3 px per pt).
    const int pixels = int(std::lround(font.pixelSize() + points * 4.0 / 3.0));
    font.setPixelSize(std::max(int(kMinimumPoints * 4.0 / 3.0), pixels));
  }
  return font;
}

QFont title(const QFont& body) {
  QFont font = resized(body, 6);
  font.setBold(true);
  return font;
}

QFont callout(const QFont& body) { return resized(body, -1); }
QFont caption(const QFont& body) { return resized(body, -2); }
QFont smallerCaption(const QFont& body) { return resized(body, -3); }

QFont statValue(const QFont& body) {
  QFont font = body;
  // A fixed size in device-independent pixels, not in typographic points (which would be a
  // third larger at 96 dpi and crowd the narrow window).
  font.setPixelSize(28);
  font.setBold(true);
  return tabularDigits(font);
}

bool hasTabularDigits(const QFont& font) {
  const QFontMetricsF metrics(font);
  const double zero = metrics.horizontalAdvance(QLatin1Char('0'));
  for (char digit = '1'; digit <= '9'; ++digit)
    if (std::abs(metrics.horizontalAdvance(QLatin1Char(digit)) - zero) > 0.01) return false;
  return true;
}

QFont tabularDigits(QFont font) {
  if (hasTabularDigits(font)) return font;
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamilies({fixed.family(), font.family()});
  return font;
}

}  // namespace emberpot::Typography
