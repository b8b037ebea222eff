#pragma once

#include <QColor>
#include <QPalette>

#include "pixelart/Pixel.h"

namespace emberpot {

// The named colours of the windows, taken from the palette so that light and dark desktops
// both work.
namespace Colours {

// The text colour at decreasing emphasis: primary, then 60 %, 40 % and 18 % of it.
enum class Tone { primary, secondary, tertiary, quaternary };

QColor tone(const QPalette& palette, Tone tone);
inline QColor accent(const QPalette& palette) { return palette.color(QPalette::Highlight); }
inline QColor green() { return QColor(0x34, 0xC7, 0x59); }
inline QColor red() { return QColor(0xFF, 0x3B, 0x30); }

// A skin colour, fully opaque, at `opacity`.
QColor of(Pixel pixel, double opacity = 1);

}  // namespace Colours

}  // namespace emberpot
