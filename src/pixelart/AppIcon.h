#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include "pixelart/PixelCanvas.h"
#include "pixelart/Skin.h"

namespace emberpot {

// The application's icon for icon themes and launchers, drawn from the still cauldron so it
// always follows the art.
namespace AppIcon {

// The sizes of the PNG icons installed into the hicolor theme.
inline constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The still cauldron's icon square in `skin`, cut down to its opaque part: the transparent
// margin of the square would only make every icon smaller.
PixelCanvas picture(const Skin& skin);

// The smallest rectangle holding every pixel of `canvas` that is not fully transparent; empty
// for a transparent canvas.
QRect opaqueBounds(const PixelCanvas& canvas);

// The picture at half size for the small icons, each 2 × 2 block of pixels one pixel (a missing
// row or column counts as transparent): `outline` where the block has it, so the silhouette keeps
// its edge; transparent where fewer than two are opaque; else the block's commonest colour, the
// darker of a tie. It holds no colour the picture does not.
PixelCanvas halved(const PixelCanvas& picture, Pixel outline);

// `picture` on a transparent size × size square, centred, at the largest whole scale that fits,
// each art pixel a hard block. A null image for size < 1, an empty picture or one larger than
// the square.
QImage image(const PixelCanvas& picture, int size);

// The theme icon of `skin` at size × size: whichever of `picture` and its halved form fills more
// of the square at a whole scale (the full picture on a tie), so no size is resampled.
QImage themeIcon(const Skin& skin, int size);

// `picture` as a scalable SVG document: one rectangle per run of equal pixels in a row, on a
// square canvas with the picture centred, drawn with crisp edges.
QByteArray svg(const PixelCanvas& picture);

}  // namespace AppIcon

}  // namespace emberpot
