#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <functional>
#include <optional>
#include <vector>

#include "pixelart/Pixel.h"

namespace emberpot {

// A small in-memory raster of straight-alpha pixels, row-major, row 0 at the top, plus
// overlays: outside images (file icons) placed on the canvas grid but rasterised only when the
// canvas becomes an image, so that they can sit at fractional offsets, turn, fade and dissolve.
//
// All operations are plain loops over the pixel array; nothing allocates per pixel.
class PixelCanvas {
 public:
  // Answers whether a pixel (column, row) of an overlay's detail raster is kept.
  using Mask = std::function<bool(int column, int row)>;

  // An image placed on the canvas, drawn over the pixels (in list order) by toImage().
  struct Overlay {
    QImage image{};
    int x = 0;  // top-left corner on the canvas grid, in canvas pixels
    int y = 0;
    int w = 0;  // box on the canvas grid; the image is stretched to exactly this box
    int h = 0;
    int detail = 1;      // sub-pixels per canvas pixel of the detail raster; < 1 hides the overlay
    Mask keep{};         // clears detail pixels it answers false for; empty keeps all
    double yOffset = 0;  // extra displacement in canvas pixels, positive = down
    bool crisp = false;  // draw the image as it is, nearest neighbour, ignoring detail..opacity
    double xOffset = 0;  // positive = right
    double angle = 0;    // radians about the detail raster's centre, positive = anticlockwise
    double opacity = 1;  // 0…1, applied to the finished detail raster
  };

  PixelCanvas() = default;
  // A transparent canvas; negative sizes are taken as 0.
  PixelCanvas(int width, int height);

  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::vector<Pixel>& pixels() const { return m_pixels; }

  // Transparent outside the canvas.
  Pixel pixel(int x, int y) const {
    return contains(x, y) ? m_pixels[std::size_t(y) * m_width + x] : Pixel{};
  }
  // Replaces the pixel outright; ignored outside the canvas.
  void setPixel(int x, int y, Pixel pixel) {
    if (contains(x, y)) m_pixels[std::size_t(y) * m_width + x] = pixel;
  }
  // Composites one pixel over the canvas (see blendOver); ignored outside the canvas.
  void blend(int x, int y, Pixel pixel) {
    if (pixel.a == 0 || !contains(x, y)) return;
    Pixel& d = m_pixels[std::size_t(y) * m_width + x];
    d = blendOver(pixel, d);
  }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

  // Blends every pixel of `other` with its top-left corner at (atX, y), then appends copies of
  // its overlays moved by the same offset.
  void merge(const PixelCanvas& other, int atX, int y);
  // The region with top-left corner (x, y); parts outside this canvas are transparent. Keeps,
  // whole and moved, the overlays whose box meets the region.
  PixelCanvas crop(int x, int y, int width, int height) const;

  const QList<Overlay>& overlays() const { return m_overlays; }
  QList<Overlay>& overlays() { return m_overlays; }

  // The 1:1 raster of the pixels (overlays left out): premultiplied RGBA bytes in the order
  // r, g, b, a (QImage::Format_RGBA8888_Premultiplied), top row first.
  QImage raster() const;
  // The picture at width × scale by height × scale pixels: each canvas pixel a hard
  // scale × scale block, then the overlays. Format_ARGB32_Premultiplied. A null image when
  // scale < 1, the canvas is empty or the image cannot be allocated.
  QImage toImage(int scale) const;
  // toImage(scale) encoded as PNG; absent when it cannot be made.
  std::optional<QByteArray> pngData(int scale) const;

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<Pixel> m_pixels;
  QList<Overlay> m_overlays;
};

}  // namespace emberpot
