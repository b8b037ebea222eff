#include "window/CauldronView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "pixelart/CauldronArt.h"
#include "platform/Timers.h"
#include "window/Accessibility.h"

namespace emberpot {

namespace {
constexpr int kFrameScale = 4;
}

CauldronView::CauldronView(const Skin& skin, double side, Timers& timers, QWidget* parent)
    : QWidget(parent), m_skin(skin), m_side(side), m_timers(timers) {
  Accessibility::setRole("emberpot::CauldronView", QAccessible::Graphic);
  const int edge = int(std::ceil(side));
  setFixedSize(edge, edge);
  setAccessibleName(QStringLiteral("Cauldron"));
}

CauldronView::~CauldronView() = default;

void CauldronView::setSkin(const Skin& skin) {
  if (skin.id == m_skin.id) return;
  m_skin = skin;
  update();
}

QImage CauldronView::picture(double ratio) const {
  const QRect r = CauldronArt::kIconRect;
  const PixelCanvas crop =
      CauldronArt::idle(m_tick, 0.0, m_skin).crop(r.x(), r.y(), r.width(), r.height());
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

void CauldronView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_timer) m_timer = m_timers.every(kTickSeconds, this, [this] { advance(); });
}

void CauldronView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_timer.reset();
}

void CauldronView::advance() {
  ++m_tick;
  update();
}

}  // namespace emberpot
