#pragma once

#include <QByteArray>
#include <QList>
#include <array>
#include <bitset>
#include <cstring>

#include "pixelart/Pixel.h"

namespace emberpot {

class PixelCanvas;

// A letter grid: one string per pixel row, top row first, one character per pixel.
using Grid = QList<QByteArray>;

// A grid over rows kept as string literals (no copy).
template <std::size_t N>
Grid makeGrid(const char* const (&rows)[N]) {
  Grid out;
  out.reserve(qsizetype(N));
  for (const char* row : rows)
    out.append(QByteArray::fromRawData(row, qsizetype(std::strlen(row))));
  return out;
}

// Maps the letters of pixel grids to colours. Letters are single ASCII characters compared
// exactly; anything without an entry ('.' by convention) paints nothing.
class Palette {
 public:
  // Adds or replaces an entry; non-ASCII characters are ignored.
  void set(char letter, Pixel colour);
  // The colour of a letter, or nullptr when the palette has none.
  const Pixel* find(char letter) const {
    const auto index = static_cast<unsigned char>(letter);
    return index < kSize && m_present[index] ? &m_colours[index] : nullptr;
  }
  bool contains(char letter) const { return find(letter) != nullptr; }
  int size() const { return int(m_present.count()); }
  // The letters present, in character order.
  QByteArray letters() const;

  // Blends rows [from, to) of the grid onto the canvas, row `from` at canvas row y and column 0
  // at canvas column x; to < 0 means the end of the grid.
  void paint(PixelCanvas& canvas, const Grid& rows, int x, int y, qsizetype from = 0,
             qsizetype to = -1) const;

 private:
  static constexpr std::size_t kSize = 128;
  std::array<Pixel, kSize> m_colours{};
  std::bitset<kSize> m_present;
};

}  // namespace emberpot
