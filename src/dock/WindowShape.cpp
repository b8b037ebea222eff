/*
 * Keeps a window masked to the outline of its picture while no compositor runs, and unmasked while
 * one does. ask() caches the compositing state and refresh() acts on that cache, so a change of
 * state needs both, in that order. The event filter covers show and resize; a new picture needs a
 * refresh() from the owner.
 */
#include "dock/WindowShape.h"

#include <QBitmap>
#include <QEvent>
#include <QWidget>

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
    m_outline = QImage();
    m_window.clearMask();
    ++m_reshapes;
    return;
  }
  QImage now = outline(m_picture());
  // m_masked counts too: a null outline equals the null m_outline left by unmasking, yet the
  // one-pixel mask must still be set.
  if (m_masked && now == m_outline) return;
  QRegion shape = region(now);
  // An empty mask is no mask at all: a window showing nothing keeps one pixel outside itself.
  if (shape.isEmpty()) shape = QRegion(-1, -1, 1, 1);
  m_window.setMask(shape);
  m_outline = std::move(now);
  m_masked = true;
  ++m_reshapes;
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
    } else if (event->type() == QEvent::Resize) {
      refresh();
    }
  }
  return false;
}

}  // namespace emberpot
