/*
 * Scales a skin's still picture to a fixed square with nearest-pixel sampling, which keeps its
 * edges hard, then paints the badge at final size; a null picture gets none.
 */
#include "window/WindowIcon.h"

#include <QPainter>

#include "dock/DockTileWindow.h"
#include "window/SkinTile.h"

namespace emberpot::WindowIcon {

QImage make(const Skin& skin, bool badge) {
  QImage icon = SkinTile::stillPicture(skin, 1, false)
                    .scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (badge && !icon.isNull()) {
    QPainter painter(&icon);
    DockTileWindow::paintBadge(painter, QRectF(0, 0, kSide, kSide));
  }
  return icon;
}

}  // namespace emberpot::WindowIcon
