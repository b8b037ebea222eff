/*
 * Turns the pot's letter grid into pictures through one chain: rows are filtered, halved where
 * needed, painted through the grey palette and scaled by whole numbers. image takes the full grid
 * through PNG data, while picture chooses the full or the halved canvas for a given edge and
 * trayIcon gathers its results. The palette, both canvases and the finished image are function
 * statics, built on first use and kept for the run.
 */
#include "menubar/MenuBarIcon.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>

#include "pixelart/CauldronArt.h"

namespace emberpot::MenuBarIcon {

namespace {

// Rows are judged singly, so a blank one in the middle goes too and its neighbours close up. An
// empty row is not kept.
bool kept(const QByteArray& row) {
  return std::any_of(row.begin(), row.end(), [](char c) { return c != '.' && c != 'S'; });
}

Grid keptRows(const Grid& grid) {
  Grid rows;
  for (const QByteArray& row : grid) {
    if (kept(row)) rows.append(row);
  }
  return rows;
}

QImage build() {
  const std::optional<QByteArray> png = canvas(CauldronArt::pot()).pngData(1);
  QImage image;
  if (!png || !image.loadFromData(*png, "PNG")) return {};
  // Two pixels to the point: the 32-pixel pot stands 16 points wide.
  image.setDevicePixelRatio(2);
  return image;
}

// The darker letters first: a tie goes to the one earlier here.
constexpr char kDarkFirst[] = {'D', 'K', 'B', 'H', 'W'};

char blockLetter(const std::array<char, 4>& block) {
  const Palette& greys = palette();
  int opaque = 0;
  for (const char c : block) {
    if (greys.contains(c)) ++opaque;
  }
  // Tested before the count, so a lone K still gives K, while a lone B gives the empty letter. For
  // D, D, B, B the counts tie at 2 and D, met first, stays.
  if (std::find(block.begin(), block.end(), 'K') != block.end()) return 'K';
  if (opaque < 2) return '.';
  char best = '.';
  int bestCount = 0;
  for (const char letter : kDarkFirst) {
    const auto count = int(std::count(block.begin(), block.end(), letter));
    if (count > bestCount) {
      best = letter;
      bestCount = count;
    }
  }
  return best;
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
  const Grid rows = keptRows(grid);
  qsizetype width = 0;
  for (const QByteArray& row : rows) width = std::max(width, row.size());
  PixelCanvas out(int(width), int(rows.size()));
  palette().paint(out, rows, 0, 0);
  return out;
}

Grid halved(const Grid& grid) {
  qsizetype width = 0;
  for (const QByteArray& row : grid) width = std::max(width, row.size());
  const auto at = [&grid](qsizetype x, qsizetype y) {
    return y < grid.size() && x < grid[y].size() ? grid[y][x] : '.';
  };
  Grid out;
  for (qsizetype y = 0; y < grid.size(); y += 2) {
    QByteArray row;
    for (qsizetype x = 0; x < width; x += 2) {
      row.append(blockLetter({at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)}));
    }
    out.append(row);
  }
  return out;
}

const QImage& image() {
  static const QImage icon = build();
  return icon;
}

QImage picture(int edge) {
  static const PixelCanvas full = canvas(CauldronArt::pot());
  static const PixelCanvas half = canvas(halved(keptRows(CauldronArt::pot())));
  const auto fits = [edge](const PixelCanvas& art) {
    // A canvas without rows is 0 wide; the guard avoids dividing by zero and makes picture return
    // null.
    return art.width() > 0 && art.height() > 0 ? std::min(edge / art.width(), edge / art.height())
                                               : 0;
  };
  // At edge 48 the 32 × 31 pot fits once and is drawn at (8, 8), leaving 8 pixels on the right and
  // 9 below. At 22 it does not fit, so the 16 × 16 form is drawn at (3, 3).
  const PixelCanvas& art = fits(full) >= 1 ? full : half;
  const int scale = fits(art);
  if (scale < 1) return {};
  const QImage drawn = art.toImage(scale);
  QImage out(edge, edge, QImage::Format_ARGB32);
  if (drawn.isNull() || out.isNull()) return {};
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage((edge - drawn.width()) / 2, (edge - drawn.height()) / 2, drawn);
  painter.end();
  return out;
}

QIcon trayIcon() {
  QIcon icon;
  for (const int edge : kSizes) {
    const QImage drawn = picture(edge);
    // QPixmap needs a GUI application, so trayIcon must not be called before there is one.
    if (!drawn.isNull()) icon.addPixmap(QPixmap::fromImage(drawn));
  }
  return icon;
}

}  // namespace emberpot::MenuBarIcon
