/*
 * Reads the tile's stored origin text back into a point and tests it against the screens connected
 * now. frame() builds on initial(), which builds on saved(); text that is absent or malformed, or
 * a tile whose centre no screen holds, ends at the default position.
 */
#include "dock/TileOrigin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <optional>

#include "dock/DockTileWindow.h"
#include "platform/Defaults.h"

namespace emberpot::TileOrigin {

namespace {

// The form DockTileWindow saves: "x,y".
std::optional<QPoint> parse(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 2) return std::nullopt;
  bool okX = false, okY = false;
  const int x = parts[0].trimmed().toInt(&okX);
  const int y = parts[1].trimmed().toInt(&okY);
  if (!okX || !okY) return std::nullopt;
  return QPoint(x, y);
}

}  // namespace

std::optional<QPoint> saved(const Defaults& defaults) {
  const std::optional<QString> text = defaults.string(DockTileWindow::kOriginKey);
  return text ? parse(*text) : std::nullopt;
}

QPoint initial(const Defaults& defaults) {
  const int side = DockTileWindow::side();
  if (const auto origin = saved(defaults)) {
    // A tile left on a screen that is gone would be out of reach.
    const QPoint centre = *origin + QPoint(side / 2, side / 2);
    // The centre decides, not the corner: with a side of 64, an origin of -20,100 has its centre
    // at 12,132 and is kept on a screen whose available area starts at 0,0.
    for (const QScreen* screen : QGuiApplication::screens())
      if (screen->availableGeometry().contains(centre)) return *origin;
  }
  return DockTileWindow::defaultPosition();
}

QRect frame(const Defaults& defaults) {
  const int side = DockTileWindow::side();
  return {initial(defaults), QSize(side, side)};
}

}  // namespace emberpot::TileOrigin
