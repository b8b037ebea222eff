#include "app/Probe.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstring>

namespace emberpot::Probe {

QString number(double value) {
  // 2^53: past it not every integer is a double, and written out in full a value would claim a
  // precision it does not have. Below it, the plain form even where an exponent is shorter
  // ("100000.0", not "1e+05").
  constexpr double kLargest = 9007199254740992.0;
  constexpr double kSmallest = 1e-4;
  const double magnitude = std::fabs(value);
  const bool plain = value == 0 || (magnitude >= kSmallest && magnitude < kLargest);

  char buffer[64];
  const auto result =
      plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // "n" covers "nan" and "inf": neither takes a fractional part.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return QString::fromStdString(text);
}

QString rectangle(const QRectF& rect) {
  return QStringLiteral("(%1, %2, %3, %4)")
      .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()));
}

QString lines(const Report& report) {
  QStringList screens;
  for (const QRectF& screen : report.screens) screens << rectangle(screen);
  return QStringLiteral("accessible: %1\ntile: %2\nscreens: [%3]\n")
      .arg(report.accessible ? QStringLiteral("true") : QStringLiteral("false"),
           report.tile ? rectangle(*report.tile) : QStringLiteral("nil"),
           screens.join(QStringLiteral(", ")));
}

QRectF fromDesktop(const QRectF& rect, const QRect& primary) {
  const double primaryBottom = double(primary.y()) + primary.height();
  return {rect.x() - primary.x(), primaryBottom - (rect.y() + rect.height()), rect.width(),
          rect.height()};
}

bool accessibleSession(QStringView platformName, QStringView sessionType) {
  return platformName == u"xcb" && sessionType.compare(u"wayland", Qt::CaseInsensitive) != 0;
}

bool requested(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], "--probe") == 0) return true;
  return false;
}

}  // namespace emberpot::Probe
