#pragma once

#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QStringView>

class QPainter;
class QRectF;

namespace emberpot {

// The symbols the windows show, by the names the rest of the program uses ("trash",
// "gearshape.fill", …). Each comes from the desktop's icon theme when the theme has the
// matching freedesktop icon, else it is drawn, so that a bare session (no theme installed)
// still shows every symbol. The flame and a few simple shapes are always drawn.
namespace Symbols {

// Every symbol name known here.
const QStringList& names();

// The freedesktop icon standing for a symbol; empty for the ones always drawn or unknown.
QString themeName(QStringView symbol);

// The symbol as an icon. Monochrome drawings take `colour`; without one they take the
// application palette's text colour when painted. An unknown name gives a null icon.
QIcon icon(QStringView symbol, const QColor& colour = {});

// The drawn form alone, which icon() falls back on.
QIcon drawn(QStringView symbol, const QColor& colour = {});

// The drawn form in `colour` with a one-pixel rim of `edge` around it, so that it shows on any
// background, for a menu another program draws in colours we do not know; named after its
// freedesktop icon (QIcon::name()), for a program that draws that from its own theme instead.
QIcon edged(QStringView symbol, const QColor& colour, const QColor& edge);

// Paints the drawn form into `area` (kept square and centred).
void paint(QPainter& painter, const QRectF& area, QStringView symbol, const QColor& colour);

}  // namespace Symbols

}  // namespace emberpot
