#include "dock/WindowIcon.h"

#include <QPainter>
#include <QPixmap>

#include "dock/DockTileWindow.h"
#include "pixelart/AppIcon.h"

namespace emberpot::WindowIcon {

QImage picture(const Skin& skin, bool badge, int size) {
  // The theme's icon of that size, crisp at every size; premultiplied, as pixmaps hold it.
  QImage image =
      AppIcon::themeIcon(skin, size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull() || !badge) return image;
  QPainter painter(&image);
  DockTileWindow::paintBadge(painter, QRectF(image.rect()));
  return image;
}

QIcon icon(const Skin& skin, bool badge) {
  QIcon out;
  for (const int size : kSizes) out.addPixmap(QPixmap::fromImage(picture(skin, badge, size)));
  return out;
}

}  // namespace emberpot::WindowIcon
