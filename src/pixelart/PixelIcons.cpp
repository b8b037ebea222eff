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

}  // namespace

PixelCanvas document() {
  Palette palette;
  palette.set('K', Pixel::rgb(0x2A2F3A));
  palette.set('W', Pixel::rgb(0xF4F4F0));
  palette.set('w', Pixel::rgb(0xC8CAD2));
  palette.set('F', Pixel::rgb(0xDADCE4));
  palette.set('T', Pixel::rgb(0x6C8CC8));
  Grid rows;
  for (const char* row : kDocument) rows.append(QByteArray(row, qsizetype(std::strlen(row))));
  PixelCanvas canvas(16, 16);
  palette.paint(canvas, rows, 0, 0);
  return canvas;
}

}  // namespace emberpot::PixelIcons
