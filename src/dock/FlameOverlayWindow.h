#pragma once

#include <QImage>
#include <QWidget>

#include "dock/WindowShape.h"

namespace emberpot {

// The window above the tile in which the flames escape: frameless, translucent, always on top,
// never taking a click or the focus. Shows one image stretched over the whole window with
// nearest-neighbour sampling. Without a compositing manager the window is cut to the outline
// of the flames.
class FlameOverlayWindow : public QWidget {
  Q_OBJECT

 public:
  FlameOverlayWindow();

  void setImage(const QImage& image);
  const QImage& image() const { return m_image; }
  // The image as the window shows it, at the window's size.
  QImage picture() const;
  WindowShape& shape() { return m_shape; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_image;
  WindowShape m_shape{*this, [this] { return picture(); }};
};

}  // namespace emberpot
