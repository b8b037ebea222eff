/*
 * Keeps colours in a table indexed by ASCII code, with a presence bit per slot, and blends letter
 * grids through it.
 */
#include "pixelart/Palette.h"

#include <algorithm>

#include "pixelart/PixelCanvas.h"

namespace emberpot {

void Palette::set(char letter, Pixel colour) {
  const auto index = static_cast<unsigned char>(letter);
  // The unsigned cast turns negative chars into 128–255, so this one check bounds both array and
  // bitset.
  if (index >= kSize) return;
  m_colours[index] = colour;
  m_present.set(index);
}

QByteArray Palette::letters() const {
  QByteArray out;
  for (std::size_t i = 0; i < kSize; ++i) {
    if (m_present[i]) out.append(char(i));
  }
  return out;
}

void Palette::paint(PixelCanvas& canvas, const Grid& rows, int x, int y, qsizetype from,
                    qsizetype to) const {
  // Clamped before the row offset is taken: with from = -2, row 0 still lands on canvas row y.
  from = std::max<qsizetype>(from, 0);
  if (to < 0 || to > rows.size()) to = rows.size();
  for (qsizetype i = from; i < to; ++i) {
    const QByteArray& row = rows[i];
    const int cy = y + int(i - from);
    for (qsizetype j = 0; j < row.size(); ++j) {
      if (const Pixel* colour = find(row[j])) canvas.blend(x + int(j), cy, *colour);
    }
  }
}

}  // namespace emberpot
