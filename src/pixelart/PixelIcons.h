#pragma once

#include "pixelart/PixelCanvas.h"

namespace emberpot {

// Built-in pixel-art stand-ins for file pictures, used when no real thumbnail or icon exists.
namespace PixelIcons {

// A 16 × 16 sheet of paper with a folded corner and lines of text.
PixelCanvas document();

// A 16 × 16 yellow folder with a tab.
PixelCanvas folder();

}  // namespace PixelIcons

}  // namespace emberpot
