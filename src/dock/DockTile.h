#pragma once

#include <QRectF>
#include <optional>

class QWidget;

namespace emberpot {

// The Dock tile is our own tile window. Its frame is given in the global space whose origin is
// the bottom-left corner of the primary screen, y pointing up; these convert to and from Qt's
// top-left, y-down desktop coordinates.
namespace DockTile {

// The tile window's frame: its client area, without what a window manager or compositor puts
// around it; absent while it is not on screen.
std::optional<QRectF> frame(const QWidget* tile);

// The height that mirrors y: the primary screen's, that is the screen whose top-left corner is
// the desktop origin, else the primary screen's, else 0.
double flipHeight();
QRectF fromDesktop(const QRectF& rect, double flipHeight);
QRectF toDesktop(const QRectF& rect, double flipHeight);
// The union of all screens' frames in the tile's space; empty without screens.
QRectF screenUnion();

// There is no permission to ask for on Linux; nothing to open.
inline void openSettings() {}

}  // namespace DockTile

}  // namespace emberpot
