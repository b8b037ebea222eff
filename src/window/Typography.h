#pragma once

#include <QFont>

namespace emberpot {

// The few text styles of the windows, all derived from the application font (the body), so
// that they follow the desktop's font settings.
namespace Typography {

QFont body();
QFont title(const QFont& body = Typography::body());           // body + 6 pt, bold
QFont callout(const QFont& body = Typography::body());         // body − 1 pt
QFont caption(const QFont& body = Typography::body());         // body − 2 pt
QFont smallerCaption(const QFont& body = Typography::body());  // body − 3 pt
// A headline number: the body family 28 px high, bold, with fixed-width digits.
QFont statValue(const QFont& body = Typography::body());

// The font resized by `points` (kept legible: never below 6 pt).
QFont resized(QFont font, double points);
// The font with digits of one width: as it is when its digits already are (most UI families
// use tabular figures by default), else the system's fixed-width family at the same size.
QFont tabularDigits(QFont font);
bool hasTabularDigits(const QFont& font);

}  // namespace Typography

}  // namespace emberpot
