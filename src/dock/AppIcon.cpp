/*
 * Renders the application's icon from the idle cauldron art, cropped to the icon area, and bundles
 * one pixmap per scale into a QIcon.
 */
#include "dock/AppIcon.h"

#include <QPainter>
#include <QPixmap>

#include "dock/DockTileWindow.h"
#include "pixelart/CauldronArt.h"

namespace emberpot::AppIcon {

QImage picture(const Skin& skin, bool badge, int scale) {
  const QRect r = CauldronArt::kIconRect;
  QImage image =
      CauldronArt::idle(std::nullopt, 0.0, skin).crop(r.x(), r.y(), r.width(), r.height()).toImage(scale);
  // QPainter cannot paint on a null image, so that case returns before the badge is drawn.
  if (image.isNull() || !badge) return image;
  QPainter painter(&image);
  DockTileWindow::paintBadge(painter, QRectF(image.rect()));
  return image;
}

QIcon icon(const Skin& skin, bool badge) {
  QIcon out;
  for (const int scale : kScales) out.addPixmap(QPixmap::fromImage(picture(skin, badge, scale)));
  return out;
}

}  // namespace emberpot::AppIcon
