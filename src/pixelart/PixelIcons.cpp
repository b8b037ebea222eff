/*
 * Builds two 16 × 16 pictures from grids of letters. Each builder fills a palette with one colour
 * per letter, turns its constant rows into a grid and hands both to a shared helper, which paints
 * them onto a new transparent canvas. Nothing is cached, so each call makes a fresh canvas.
 * Letters belong to their builder alone: T is one colour in the sheet and another in the folder.
 */
#include "pixelart/PixelIcons.h"

#include <cstring>

#include "pixelart/Palette.h"

namespace emberpot::PixelIcons {

namespace {

// K outline, W paper, w paper shade, F the folded corner, T text lines.
const char* const kDocument[] = {
    "..KKKKKKKKK.....",  //
    "..KWWWWWWWKFK...",  //
    "..KWWWWWWWKFFK..",  //
    "..KWTTTTWWKFFFK.",  //
    "..KWWWWWWWKKKKK.",  //
    "..KWTTTTTTTTWwK.",  //
    "..KWWWWWWWWWWwK.",  //
    "..KWTTTTTTTTWwK.",  //
    "..KWWWWWWWWWWwK.",  //
    "..KWTTTTTTTWWwK.",  //
    "..KWWWWWWWWWWwK.",  //
    "..KWTTTTTTTTWwK.",  //
    "..KWWWWWWWWWWwK.",  //
    "..KWTTTTTWWWWwK.",  //
    "..KwwwwwwwwwwwK.",  //
    "..KKKKKKKKKKKKK.",  //
};

// K outline, Y folder, y its shade, T the tab.
const char* const kFolder[] = {
    "................",  //
    "................",  //
    ".KKKKK..........",  //
    "KTTTTTK.........",  //
    "KTTTTTTKKKKKKKK.",  //
    "KyyyyyyyyyyyyyyK",  //
    "KYYYYYYYYYYYYYYK",  //
    "KYYYYYYYYYYYYYYK",  //
    "KYYYYYYYYYYYYYYK",  //
    "KYYYYYYYYYYYYYYK",  //
    "KYYYYYYYYYYYYYYK",  //
    "KYYYYYYYYYYYYYYK",  //
    "KYYYYYYYYYYYYYYK",  //
    "KyyyyyyyyyyyyyyK",  //
    ".KKKKKKKKKKKKKK.",  //
    "................",  //
};

// The canvas size is fixed and the grid goes in at the top-left corner, so a picture needs 16 rows
// of 16 letters to match it.
PixelCanvas paint(const Grid& rows, const Palette& palette) {
  PixelCanvas canvas(16, 16);
  palette.paint(canvas, rows, 0, 0);
  return canvas;
}

}  // namespace

PixelCanvas document() {
  Palette palette;
  palette.set('K', Pixel::rgb(0x2A2F3A));
  palette.set('W', Pixel::rgb(0xF4F4F0));
  palette.set('w', Pixel::rgb(0xC8CAD2));
  palette.set('F', Pixel::rgb(0xDADCE4));
  palette.set('T', Pixel::rgb(0x6C8CC8));
  return paint(makeGrid(kDocument), palette);
}

PixelCanvas folder() {
  Palette palette;
  palette.set('K', Pixel::rgb(0x2A2F3A));
  palette.set('Y', Pixel::rgb(0xE8B64C));
  palette.set('y', Pixel::rgb(0xC08A2C));
  palette.set('T', Pixel::rgb(0xD49A36));
  return paint(makeGrid(kFolder), palette);
}

}  // namespace emberpot::PixelIcons
