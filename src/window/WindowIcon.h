#pragma once

#include <QImage>

#include "pixelart/Skin.h"

namespace emberpot {

// The main window's icon: the still cauldron in `skin`, with the dissolve badge in its corner
// while drops skip the Bin. It changes only with the skin or the badge, never with the
// animation.
namespace WindowIcon {

inline constexpr int kSide = 64;

QImage make(const Skin& skin, bool badge);

}  // namespace WindowIcon

}  // namespace emberpot
