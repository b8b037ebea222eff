#include "window/CauldronView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "pixelart/CauldronArt.h"
#include "window/Accessibility.h"

namespace emberpot {

CauldronView::CauldronView(const Skin& skin, double side, Timers& timers, QWidget* parent)
    : AnimatedCauldron(skin, kTickSeconds, timers, parent), m_side(side) {
  Accessibility::setRole("emberpot::CauldronView", QAccessible::Graphic);
  const int edge = int(std::ceil(side));
  setFixedSize(edge, edge);
  setAccessibleName(tr("Cauldron"));
}

CauldronView::~CauldronView() = default;

QImage CauldronView::picture(double ratio) const {
  const QRect r = CauldronArt::kIconRect;
  const PixelCanvas crop =
      CauldronArt::idle(tick(), 0.0, skin()).crop(r.x(), r.y(), r.width(), r.height());
  // The largest whole scale that fits the view on this screen: every art pixel is a square of
  // the same number of screen pixels (102 of the 120 at 1x, 238 of 240 at 2x).
  const int target = std::max(1, int(std::floor(m_side * ratio)));
  QImage image = crop.toImage(std::max(1, target / r.width()));
  if (image.isNull()) return {};
  image.setDevicePixelRatio(ratio);
  return image;
}

const QImage& CauldronView::frame() {
  const double ratio = devicePixelRatioF();
  if (m_frame.isNull() || m_frameTick != tick() || m_frameSkin != skin().id ||
      m_frame.devicePixelRatio() != ratio) {
    m_frame = picture(ratio);
    m_frameTick = tick();
    m_frameSkin = skin().id;
  }
  return m_frame;
}

void CauldronView::advanced() {
  const QImage shown = m_frame;
  if (!shown.isNull() && frame() == shown) return;
  update();
}

void CauldronView::paintEvent(QPaintEvent*) {
  ++m_repaints;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QImage& image = frame();
  const QSizeF shown = image.deviceIndependentSize();
  // Centred on whole device pixels, so that no art pixel straddles two.
  const double ratio = devicePixelRatioF();
  const QPointF origin(std::floor((width() - shown.width()) / 2 * ratio) / ratio,
                       std::floor((height() - shown.height()) / 2 * ratio) / ratio);
  painter.drawImage(origin, image);
}

}  // namespace emberpot
