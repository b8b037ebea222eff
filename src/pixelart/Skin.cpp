/*
 * Turns a skin's colours into the letter palette its grids are painted with, and finds a skin by
 * scanning the catalogue for an exact id.
 */
#include "pixelart/Skin.h"

namespace emberpot {

Palette Skin::palette() const {
  Palette palette;
  palette.set('K', outline);
  palette.set('D', shadow);
  palette.set('B', bodyColour);
  palette.set('H', highlight);
  palette.set('W', specular);
  palette.set('G', acid);
  palette.set('g', acidDark);
  palette.set('L', acidLight);
  palette.set('S', Pixel::rgb(0x000000, 70));
  palette.set('X', Pixel::rgb(0xF1EAD8));
  palette.set('x', Pixel::rgb(0x9B927C));
  // This loop has to stay last: an extra colour wins over a fixed letter because it is set after
  // it.
  for (auto it = extraColours.cbegin(); it != extraColours.cend(); ++it) {
    palette.set(it.key(), it.value());
  }
  return palette;
}

std::optional<Skin> Skin::named(QStringView id) {
  for (const Skin& skin : all()) {
    if (skin.id == id) return skin;
  }
  return std::nullopt;
}

}  // namespace emberpot
