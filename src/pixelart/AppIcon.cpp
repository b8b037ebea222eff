/*
 * Turns the idle cauldron of a skin into icons. picture() crops the drawing to its opaque pixels,
 * halved() makes a half-size version that keeps the outline, and image() enlarges either by a
 * whole factor and centres it on a transparent square. themeIcon() chains these and picks the
 * version that fills the requested size better, while svg() writes a picture as rectangles.
 */
#include "pixelart/AppIcon.h"

#include <algorithm>
#include <array>

#include "pixelart/CauldronArt.h"

namespace emberpot::AppIcon {

QRect opaqueBounds(const PixelCanvas& canvas) {
  // Uniting with a null rectangle gives the other one, so the first opaque pixel starts the box; a
  // blank canvas returns a null rectangle.
  QRect bounds;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.pixel(x, y).a != 0) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

PixelCanvas picture(const Skin& skin) {
  const QRect square = CauldronArt::kIconRect;
  const PixelCanvas icon = CauldronArt::idle(std::nullopt, 0, skin)
                               .crop(square.x(), square.y(), square.width(), square.height());
  const QRect opaque = opaqueBounds(icon);
  return icon.crop(opaque.x(), opaque.y(), opaque.width(), opaque.height());
}

PixelCanvas halved(const PixelCanvas& picture, Pixel outline) {
  // Odd sizes round up, so 5 columns become 3 and the last block reads past the edge; what lies
  // there counts as a default pixel.
  const auto at = [&picture](int x, int y) {
    return x < picture.width() && y < picture.height() ? picture.pixel(x, y) : Pixel{};
  };
  const auto luminance = [](Pixel p) { return 299 * p.r + 587 * p.g + 114 * p.b; };
  PixelCanvas out((picture.width() + 1) / 2, (picture.height() + 1) / 2);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const std::array<Pixel, 4> block{at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                       at(2 * x + 1, 2 * y + 1)};
      // One outline pixel decides the whole block, or a thin outline would lose to the fill and
      // break up.
      if (std::find(block.begin(), block.end(), outline) != block.end()) {
        out.setPixel(x, y, outline);
        continue;
      }
      const auto opaque =
          std::count_if(block.begin(), block.end(), [](Pixel p) { return p.a != 0; });
      // A lone opaque pixel is dropped, which leaves the output pixel as the canvas began.
      if (opaque < 2) continue;
      Pixel best{};
      long bestCount = 0;
      for (const Pixel p : block) {
        if (p.a == 0) continue;
        const long count = long(std::count(block.begin(), block.end(), p));
        // Between two colours with two pixels each the darker wins: pure red weighs 76245, pure
        // blue 29070, so blue is taken.
        if (count > bestCount || (count == bestCount && luminance(p) < luminance(best))) {
          best = p;
          bestCount = count;
        }
      }
      out.setPixel(x, y, best);
    }
  }
  return out;
}

QImage image(const PixelCanvas& picture, int size) {
  if (size < 1 || picture.width() < 1 || picture.height() < 1) return {};
  // Integer division keeps all art pixels equally big: 26 of them in 64 give scale 2 and a 6 pixel
  // margin. Art larger than `size` gives 0 and a null image.
  const int scale = size / std::max(picture.width(), picture.height());
  if (scale < 1) return {};
  // Straight alpha, pixel by pixel: a translucent colour keeps its exact value in the PNG.
  QImage out(size, size, QImage::Format_ARGB32);
  if (out.isNull()) return {};
  out.fill(Qt::transparent);
  const int left = (size - picture.width() * scale) / 2;
  const int top = (size - picture.height() * scale) / 2;
  for (int y = 0; y < picture.height() * scale; ++y) {
    for (int x = 0; x < picture.width() * scale; ++x) {
      const Pixel p = picture.pixel(x / scale, y / scale);
      out.setPixel(left + x, top + y, qRgba(p.r, p.g, p.b, p.a));
    }
  }
  return out;
}

QImage themeIcon(const Skin& skin, int size) {
  const PixelCanvas full = picture(skin);
  const PixelCanvas half = halved(full, skin.outline);
  // At size 48, 26 pixel art fills 26 but its 13 pixel half fills 39, so the half is drawn; at 64
  // both fill 52 and the full one wins the tie.
  const auto filled = [size](const PixelCanvas& art) {
    const int side = std::max(art.width(), art.height());
    return side < 1 ? 0 : size / side * side;
  };
  return image(filled(half) > filled(full) ? half : full, size);
}

QByteArray svg(const PixelCanvas& picture) {
  const int side = std::max(picture.width(), picture.height());
  // Centring an odd difference needs half a pixel; SVG coordinates take that as they are.
  const double dx = (side - picture.width()) / 2.0;
  const double dy = (side - picture.height()) / 2.0;
  QByteArray out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + QByteArray::number(side) +
         " " + QByteArray::number(side) +
         "\" width=\"256\" height=\"256\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width();) {
      const Pixel p = picture.pixel(x, y);
      // Equal neighbours in a row share one rectangle; transparent runs write nothing but still
      // advance x.
      int run = 1;
      while (x + run < picture.width() && picture.pixel(x + run, y) == p) ++run;
      if (p.a != 0) {
        out += "  <rect x=\"" + QByteArray::number(x + dx) + "\" y=\"" +
               QByteArray::number(y + dy) + "\" width=\"" + QByteArray::number(run) +
               "\" height=\"1\" fill=\"#" +
               QByteArray::number((p.r << 16) | (p.g << 8) | p.b, 16).rightJustified(6, '0') + "\"";
        if (p.a != 255) out += " fill-opacity=\"" + QByteArray::number(p.a / 255.0, 'g', 4) + "\"";
        out += "/>\n";
      }
      x += run;
    }
  }
  out += "</svg>\n";
  return out;
}

}  // namespace emberpot::AppIcon
