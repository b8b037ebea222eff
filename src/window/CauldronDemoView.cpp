/*
 * Paints the demonstration animation one frame at a time. The base class's counter serves as the
 * frame number; each repaint turns it into a scene, draws that scene with the sample document on a
 * pixel canvas and enlarges the canvas for the screen. Only the sample is kept between repaints.
 */
#include "window/CauldronDemoView.h"

#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "pixelart/CauldronArt.h"
#include "pixelart/CauldronDemo.h"
#include "pixelart/PixelIcons.h"
#include "window/Accessibility.h"

namespace emberpot {

namespace {
constexpr int kSampleSide = 32;
}

CauldronDemoView::CauldronDemoView(const Skin& skin, int scale, Timers& timers, QWidget* parent)
    : AnimatedCauldron(skin, kFrameSeconds, timers, parent), m_scale(std::max(1, scale)) {
  Accessibility::setRole("emberpot::CauldronDemoView", QAccessible::Animation);
  setFixedSize(CauldronArt::kFrameWidth * m_scale, CauldronArt::kFrameHeight * m_scale);
  setAccessibleName(tr("Cauldron"));
}

CauldronDemoView::~CauldronDemoView() = default;

const QImage& CauldronDemoView::sample() {
  static const QImage image = [] {
    const QIcon icon = QIcon::fromTheme(QStringLiteral("application-pdf"));
    QImage picture = icon.isNull() ? QImage() : icon.pixmap(kSampleSide, kSampleSide).toImage();
    // A theme without the icon, or one that yields an empty pixmap, falls back to the built-in
    // page.
    if (picture.isNull()) picture = PixelIcons::document().toImage(2);
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }();
  return image;
}

QImage CauldronDemoView::picture(double ratio) const {
  const CauldronDemo::Scene scene = CauldronDemo::scene(frame(), skin());
  // A whole number of device pixels per art pixel keeps every art pixel the same size.
  const int devicePixels = std::max(1, int(std::lround(m_scale * ratio)));
  QImage image = CauldronDemo::canvas(scene, sample(), skin()).toImage(devicePixels);
  // Keeps the logical size right after rounding: scale 4 at ratio 1.3 gives 5 device pixels, and a
  // ratio of 5 / 4 = 1.25 brings them back to 4 per art pixel.
  image.setDevicePixelRatio(double(devicePixels) / m_scale);
  return image;
}

void CauldronDemoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRectF(rect()), picture(devicePixelRatioF()));
}

}  // namespace emberpot
