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
//
// Every picture of it is drawn in whole pixels per art pixel, never resampled: a panel shows it
// with hard edges at the sizes it is offered in.
namespace MenuBarIcon {

// The square sizes the tray is offered, in pixels: what panels draw tray icons at, at 1× to 3×.
inline constexpr int kSizes[] = {16, 22, 24, 32, 48, 64};

// The greys of the kept letters; no other letter has an entry.
const Palette& palette();
// The grid's kept rows painted at one pixel per letter.
PixelCanvas canvas(const Grid& grid);
// The grid at half size, each 2 × 2 block of letters (a missing row or column counts as empty)
// one letter: the outline where the block has any, so the silhouette keeps its edge; nothing
// where it has one letter or none; else its commonest letter, the darker of a tie.
Grid halved(const Grid& grid);
// The icon of the standard pot (32 × 31 pixels, device pixel ratio 2, so 16 × 15.5 points),
// built once per run; a null image when it cannot be made.
const QImage& image();
// A square picture `edge` pixels a side (at least 16): the pot at the largest whole multiple of
// its own pixels that fits (below 32 pixels, of its halved form, 16 × 16), centred, what does
// not halve evenly going to the right and the bottom. Format_ARGB32; null when it cannot be
// made.
QImage picture(int edge);
// The picture for the panel: one picture at each of kSizes.
QIcon trayIcon();

}  // namespace MenuBarIcon

}  // namespace emberpot
