#include "dock/WindowIcon.h"

#include <QPainter>
#include <QPixmap>

#include "dock/DockTileWindow.h"
#include "pixelart/AppIcon.h"

namespace emberpot::WindowIcon {

QImage picture(const Skin& skin, bool badge, int size) {
  QImage image = AppIcon::image(AppIcon::picture(skin), size);
  if (image.isNull() || !badge) return image;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
