#include "dock/DockTile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace emberpot::DockTile {

double flipHeight() {
  const auto screens = QGuiApplication::screens();
  for (const QScreen* screen : screens)
    if (screen->geometry().topLeft() == QPoint(0, 0)) return screen->geometry().height();
  if (const QScreen* primary = QGuiApplication::primaryScreen())
    return primary->geometry().height();
  return 0;
}

QRectF fromDesktop(const QRectF& rect, double flip) {
  // The old bottom edge decides the new y: with flip 1080, a rectangle 102 high at y 978 lands at
  // 0, and one at y 100 lands at 878.
  return {rect.x(), flip - rect.y() - rect.height(), rect.width(), rect.height()};
}

// Mirroring is its own inverse.
QRectF toDesktop(const QRectF& rect, double flip) { return fromDesktop(rect, flip); }

std::optional<QRectF> frame(const QWidget* tile) {
  if (!tile || !tile->isVisible() || tile->isMinimized()) return std::nullopt;
  // The client area: a compositor may frame even a frameless window (with a shadow, say), and
  // the flames are placed and scaled from the tile's picture, not from what is around it.
  return fromDesktop(QRectF(tile->geometry()), flipHeight());
}

QRectF screenUnion() {
  const double flip = flipHeight();
  QRectF all;
  for (const QScreen* screen : QGuiApplication::screens())
    all = all.united(fromDesktop(QRectF(screen->geometry()), flip));
  return all;
}

}  // namespace emberpot::DockTile
