/*
 * Derives window colours by changing only the alpha of a palette or skin colour.
 */
#include "window/Colours.h"

namespace emberpot::Colours {

QColor tone(const QPalette& palette, Tone tone) {
  QColor colour = palette.color(QPalette::WindowText);
  switch (tone) {
    case Tone::primary:
      break;
    case Tone::secondary:
      // Multiplied, not set, so a palette text colour that is already translucent stays so: alpha
      // 0.5 becomes 0.3.
      colour.setAlphaF(colour.alphaF() * 0.6f);
      break;
    case Tone::tertiary:
      colour.setAlphaF(colour.alphaF() * 0.4f);
      break;
    case Tone::quaternary:
      colour.setAlphaF(colour.alphaF() * 0.18f);
      break;
  }
  return colour;
}

QColor of(Pixel pixel, double opacity) {
  QColor colour(pixel.r, pixel.g, pixel.b);
  colour.setAlphaF(float(opacity));
  return colour;
}

}  // namespace emberpot::Colours
