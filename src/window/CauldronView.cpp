#include "window/CauldronView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "pixelart/CauldronArt.h"
#include "window/Accessibility.h"

namespace emberpot {

namespace {
constexpr int kFrameScale = 4;
}

CauldronView::CauldronView(const Skin& skin, double side, Timers& timers, QWidget* parent)
    : AnimatedCauldron(skin, kTickSeconds, timers, parent), m_side(side) {
  Accessibility::setRole("emberpot::CauldronView", QAccessible::Graphic);
  const int edge = int(std::ceil(side));
  setFixedSize(edge, edge);
  setAccessibleName(QStringLiteral("Cauldron"));
}

CauldronView::~CauldronView() = default;

QImage CauldronView::picture(double ratio) const {
  const QRect r = CauldronArt::kIconRect;
  const PixelCanvas crop =
      CauldronArt::idle(tick(), 0.0, skin()).crop(r.x(), r.y(), r.width(), r.height());
  const int target = std::max(1, int(std::lround(m_side * ratio)));
  // Drawn at a whole scale at least as fine as the screen's, then stretched with hard edges.
  const int scale = std::max(kFrameScale, target / r.width());
  QImage image = crop.toImage(scale);
  if (image.isNull()) return {};
  if (image.width() != target)
    image = image.scaled(target, target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  image.setDevicePixelRatio(ratio);
  return image;
}

void CauldronView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QImage image = picture(devicePixelRatioF());
  const QPointF origin((width() - m_side) / 2, (height() - m_side) / 2);
  painter.drawImage(QRectF(origin, QSizeF(m_side, m_side)), image);
}

}  // namespace emberpot
