#include "window/CauldronDemoView.h"

#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "pixelart/CauldronArt.h"
#include "pixelart/CauldronDemo.h"
#include "pixelart/PixelIcons.h"
#include "platform/Timers.h"
#include "window/Accessibility.h"

namespace emberpot {

namespace {
constexpr int kSampleSide = 32;
}

CauldronDemoView::CauldronDemoView(const Skin& skin, int scale, Timers& timers, QWidget* parent)
    : QWidget(parent), m_skin(skin), m_scale(std::max(1, scale)), m_timers(timers) {
  Accessibility::setRole("emberpot::CauldronDemoView", QAccessible::Animation);
  setFixedSize(CauldronArt::kFrameWidth * m_scale, CauldronArt::kFrameHeight * m_scale);
  setAccessibleName(QStringLiteral("Cauldron"));
}

CauldronDemoView::~CauldronDemoView() = default;

const QImage& CauldronDemoView::sample() {
  static const QImage image = [] {
    const QIcon icon = QIcon::fromTheme(QStringLiteral("application-pdf"));
    QImage picture = icon.isNull() ? QImage() : icon.pixmap(kSampleSide, kSampleSide).toImage();
    if (picture.isNull()) picture = PixelIcons::document().toImage(2);
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }();
  return image;
}

void CauldronDemoView::setSkin(const Skin& skin) {
  if (skin.id == m_skin.id) return;
  m_skin = skin;
  update();
}

QImage CauldronDemoView::picture(double ratio) const {
  const CauldronDemo::Scene scene = CauldronDemo::scene(m_frame, m_skin);
  // A whole number of device pixels per art pixel keeps every art pixel the same size.
  const int devicePixels = std::max(1, int(std::lround(m_scale * ratio)));
  QImage image = CauldronDemo::canvas(scene, sample(), m_skin).toImage(devicePixels);
  image.setDevicePixelRatio(double(devicePixels) / m_scale);
  return image;
}

void CauldronDemoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRectF(rect()), picture(devicePixelRatioF()));
}

void CauldronDemoView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_timer) m_timer = m_timers.every(kFrameSeconds, this, [this] { advance(); });
}

void CauldronDemoView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_timer.reset();
}

void CauldronDemoView::advance() {
  ++m_frame;
  update();
}

}  // namespace emberpot
