#pragma once

#include <QIcon>
#include <QImage>

#include "pixelart/Palette.h"
#include "pixelart/PixelCanvas.h"

namespace emberpot {

// The little cauldron of the status item, made from the standard body grid: the rows that hold
// more than empty space and ground shadow, the metal letters (outline, shadow, body, highlight,
// specular) opaque and everything else, acid and ground shadow included, transparent.
//
// Panels do not tint tray icons for their background, so the metal is drawn in greys: the
// outline in a middle grey that stands out at least 3:1 against dark and light panels alike, the
// shadow dark and the body light, so that either the body or the shadow carries the shape.
namespace MenuBarIcon {

// The greys of the kept letters; no other letter has an entry.
const Palette& palette();
// The grid's kept rows painted at one pixel per letter.
PixelCanvas canvas(const Grid& grid);
// The icon of the standard pot (32 × 31 pixels, device pixel ratio 2, so 16 × 15.5 points),
// built once per run; a null image when it cannot be made.
const QImage& image();
// The picture for the panel: the icon at its own pixels for 2× panels and at half size (each
// 2 × 2 block one pixel) for 1× panels, which show it 16 pixels high.
QIcon trayIcon();

}  // namespace MenuBarIcon

}  // namespace emberpot
