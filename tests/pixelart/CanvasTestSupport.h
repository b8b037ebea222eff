#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "pixelart/PixelCanvas.h"

namespace emberpot {

inline void PrintTo(const Pixel& p, std::ostream* os) {
  *os << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

namespace test {

// Rows [first, last] that hold at least one visible pixel; {-1, -1} when there is none.
inline std::pair<int, int> paintedRows(const PixelCanvas& canvas) {
  int first = -1;
  int last = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.pixel(x, y).a > 0) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

inline bool isEmpty(const PixelCanvas& canvas) { return paintedRows(canvas).first < 0; }

// The canvas read back from its 1:1 raster (a straight-alpha view of the same pixels).
inline PixelCanvas fromImage(const QImage& image) {
  const QImage straight = image.convertToFormat(QImage::Format_RGBA8888);
  PixelCanvas canvas(straight.width(), straight.height());
  for (int y = 0; y < straight.height(); ++y) {
    const uchar* line = straight.constScanLine(y);
    for (int x = 0; x < straight.width(); ++x) {
      canvas.setPixel(x, y, {line[4 * x], line[4 * x + 1], line[4 * x + 2], line[4 * x + 3]});
    }
  }
  return canvas;
}

}  // namespace test

}  // namespace emberpot
