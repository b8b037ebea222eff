/*
 * Turns the still cauldron into icon artwork, as a raster image or as SVG text. picture() cuts the
 * frame to the icon square and then to its opaque bounds, and its result is the input meant for
 * image() and svg(). Both centre it on a square; no state is kept between calls.
 */
#include "pixelart/AppIcon.h"

#include "pixelart/CauldronArt.h"

#include <QPainter>

#include <algorithm>

namespace emberpot::AppIcon {

QRect opaqueBounds(const PixelCanvas& canvas) {
  // Starts as a null rectangle, which a union ignores, so the first opaque pixel sets the bounds
  // alone.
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

QImage image(const PixelCanvas& picture, int size) {
  if (size < 1 || picture.width() < 1 || picture.height() < 1) return {};
  // Integer division picks the whole scale: an 18 × 20 picture at size 64 gets 3, becomes 54 × 60
  // and lands at (5, 2). At size 16 it gets 0 and is reduced below.
  const int scale = size / std::max(picture.width(), picture.height());
  QImage art = picture.toImage(std::max(scale, 1));
  if (art.isNull()) return {};
  if (scale < 1) {
    art = art.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.drawImage((size - art.width()) / 2, (size - art.height()) / 2, art);
  painter.end();
  return out;
}

QByteArray svg(const PixelCanvas& picture) {
  const int side = std::max(picture.width(), picture.height());
  // Centring an odd difference needs half a pixel; SVG coordinates take that as they are.
  const double dx = (side - picture.width()) / 2.0;
  const double dy = (side - picture.height()) / 2.0;
  QByteArray out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + QByteArray::number(side) + " " +
         QByteArray::number(side) + "\" width=\"256\" height=\"256\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width();) {
      const Pixel p = picture.pixel(x, y);
      // Runs compare alpha too, so a change in opacity starts a new rectangle.
      int run = 1;
      while (x + run < picture.width() && picture.pixel(x + run, y) == p) ++run;
      if (p.a != 0) {
        // Hex digits are padded to six because a colour with little red, such as 0x00FF10, would
        // otherwise print as "ff10".
        out += "  <rect x=\"" + QByteArray::number(x + dx) + "\" y=\"" + QByteArray::number(y + dy) +
               "\" width=\"" + QByteArray::number(run) + "\" height=\"1\" fill=\"#" +
               QByteArray::number((p.r << 16) | (p.g << 8) | p.b, 16).rightJustified(6, '0') + "\"";
        if (p.a != 255) out += " fill-opacity=\"" + QByteArray::number(p.a / 255.0, 'g', 4) + "\"";
        out += "/>\n";
      }
      // Transparent runs are skipped whole, without output.
      x += run;
    }
  }
  out += "</svg>\n";
  return out;
}

}  // namespace emberpot::AppIcon
