#pragma once

#include <QImage>
#include <QWidget>

namespace emberpot {

// The window above the tile in which the flames escape: frameless, translucent, always on top,
// never taking a click or the focus. Shows one image stretched over the whole window with
// nearest-neighbour sampling.
class FlameOverlayWindow : public QWidget {
  Q_OBJECT

 public:
  FlameOverlayWindow();

  void setImage(const QImage& image);
  const QImage& image() const { return m_image; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_image;
};

}  // namespace emberpot
