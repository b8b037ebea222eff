/*
 * Keeps the last image given and scales it by the same rule for painting and for the window's
 * shape, so that outline and pixels agree.
 */
#include "dock/FlameOverlayWindow.h"

#include <QPainter>

namespace emberpot {

FlameOverlayWindow::FlameOverlayWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::BypassWindowManagerHint | Qt::NoDropShadowWindowHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_X11DoNotAcceptFocus);
  setAttribute(Qt::WA_NoSystemBackground);
  setWindowTitle(tr("Emberpot flames"));
}

void FlameOverlayWindow::setImage(const QImage& image) {
  m_image = image;
  update();
  // The shape is taken from picture(), which reads m_image, so the new image must be stored first.
  m_shape.refresh();
}

QImage FlameOverlayWindow::picture() const {
  if (m_image.isNull()) return {};
  return m_image.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void FlameOverlayWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Under SourceOver a transparent fill changes nothing; Source overwrites the old pixels.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  // Returning only after the clear lets a null image leave the window empty.
  if (m_image.isNull()) return;
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRectF(rect()), m_image);
}

}  // namespace emberpot
