#include "dock/WindowShape.h"

#include <QBitmap>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "platform/linux/X11Compositing.h"

namespace emberpot {

WindowShape::WindowShape(QWidget& window, Picture picture)
    : m_window(window), m_picture(std::move(picture)), m_compositing(&X11Compositing::active) {
  window.installEventFilter(this);
  connect(&X11Compositing::watcher(), &X11Compositing::changed, this, [this] {
    ask();
    refresh();
  });
  // No refresh yet: the owner may still be constructing its members, and the show event applies
  // the first mask.
  ask();
}

void WindowShape::setCompositing(Compositing compositing) {
  m_compositing = std::move(compositing);
  ask();
  refresh();
}

void WindowShape::ask() { m_composited = m_compositing(); }

void WindowShape::refresh() {
  if (m_composited) {
    if (!m_masked) return;
    m_masked = false;
    m_region = QRegion();
    apply();
    ++m_reshapes;
    return;
  }
  // Compared as regions: Qt compares one-bit images pixel by pixel, at many times the cost of
  // making the region.
  QRegion shape = region(outline(m_picture()));
  // An empty mask is no mask at all: a window showing nothing keeps one pixel outside itself.
  if (shape.isEmpty()) shape = QRegion(-1, -1, 1, 1);
  if (m_masked && shape == m_region) return;
  m_region = std::move(shape);
  m_masked = true;
  apply();
  ++m_reshapes;
}

void WindowShape::apply() {
  // The native window alone is cut: a widget mask would clip every repaint to the outline too,
  // and Qt's raster engine fills a clip of that many spans on its thread pool, waking pooled
  // threads for every frame. A window not made yet gets its shape when it is shown.
  if (QWindow* window = m_window.windowHandle()) window->setMask(m_masked ? m_region : QRegion());
}

QRegion WindowShape::mask() const {
  const QWindow* window = m_window.windowHandle();
  return window ? window->mask() : QRegion();
}

QImage WindowShape::outline(const QImage& picture) {
  if (picture.isNull()) return {};
  if (!picture.hasAlphaChannel()) {  // all of it
    QImage all(picture.size(), QImage::Format_MonoLSB);
    all.setColorTable({QColor(Qt::white).rgb(), QColor(Qt::black).rgb()});
    // Bits of 1 are the ones QRegion takes as inside.
    all.fill(1);
    return all;
  }
  // Threshold: a pixel is in where its alpha is 128 or more.
  return picture.createAlphaMask(Qt::ThresholdAlphaDither);
}

QRegion WindowShape::region(const QImage& outline) {
  if (outline.isNull()) return {};
  return QRegion(QBitmap::fromImage(outline));
}

bool WindowShape::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_window) {
    if (event->type() == QEvent::Show) {
      ask();
      refresh();
      apply();
    } else if (event->type() == QEvent::Resize) {
      refresh();
    }
  }
  return false;
}

}  // namespace emberpot
