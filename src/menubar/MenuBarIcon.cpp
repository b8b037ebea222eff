/*
 * Draws the tray icon from the pot's letter grid: the kept rows are painted in greys on a canvas,
 * which becomes a QImage by way of PNG data. That image is built at first use and shared, and
 * trayIcon() derives both panel sizes from it.
 */
#include "menubar/MenuBarIcon.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "pixelart/CauldronArt.h"

namespace emberpot::MenuBarIcon {

namespace {

// An empty row is dropped as well, since any_of() finds nothing in it.
bool kept(const QByteArray& row) {
  return std::any_of(row.begin(), row.end(), [](char c) { return c != '.' && c != 'S'; });
}

QImage build() {
  const std::optional<QByteArray> png = canvas(CauldronArt::pot()).pngData(1);
  QImage image;
  if (!png || !image.loadFromData(*png, "PNG")) return {};
  // Two pixels to the point: the 32-pixel pot stands 16 points wide.
  image.setDevicePixelRatio(2);
  return image;
}

}  // namespace

const Palette& palette() {
  static const Palette greys = [] {
    Palette p;
    p.set('K', Pixel::rgb(0x7A7A7A));
    p.set('D', Pixel::rgb(0x2C2C2C));
    p.set('B', Pixel::rgb(0xBDBDBD));
    p.set('H', Pixel::rgb(0xE6E6E6));
    p.set('W', Pixel::rgb(0xFFFFFF));
    return p;
  }();
  return greys;
}

PixelCanvas canvas(const Grid& grid) {
  Grid rows;
  for (const QByteArray& row : grid) {
    if (kept(row)) rows.append(row);
  }
  // Rows may differ in length; the longest sets the width.
  qsizetype width = 0;
  for (const QByteArray& row : rows) width = std::max(width, row.size());
  PixelCanvas out(int(width), int(rows.size()));
  palette().paint(out, rows, 0, 0);
  return out;
}

const QImage& image() {
  // A null image from a failed build is kept too: it is not tried again.
  static const QImage icon = build();
  return icon;
}

}  // namespace emberpot::MenuBarIcon

namespace emberpot::MenuBarIcon {

QIcon trayIcon() {
  QImage full = image();
  if (full.isNull()) return {};
  // Only this copy changes; image() keeps its ratio of 2.
  full.setDevicePixelRatio(1);
  // Square, as panels want their pictures, with the pot at the top like the full-size one.
  QImage half(16, 16, QImage::Format_ARGB32_Premultiplied);
  // A new QImage starts with undefined pixels.
  half.fill(Qt::transparent);
  QPainter painter(&half);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // 32 × 31 pixels shrink to 16 × 15.5, so the pot covers only half of the bottom row.
  painter.drawImage(QRectF(0, 0, full.width() / 2.0, full.height() / 2.0), full);
  painter.end();
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(full));
  icon.addPixmap(QPixmap::fromImage(half));
  return icon;
}

}  // namespace emberpot::MenuBarIcon
