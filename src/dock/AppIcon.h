#pragma once

#include <QIcon>
#include <QImage>

#include "pixelart/Skin.h"

namespace emberpot::AppIcon {

// The scales the icon is drawn at: whole multiples of the art, so every size stays crisp.
inline constexpr int kScales[] = {1, 2, 3, 4, 8};

// The still cauldron in `skin`, as the tile shows it at rest, with the dissolve badge when
// `badge` is set: one picture at `scale` pixels per art pixel.
QImage picture(const Skin& skin, bool badge, int scale);

// The icon every window of the application carries, at all of kScales. It changes only with
// the skin and the badge, so a window manager reads it again only then.
QIcon icon(const Skin& skin, bool badge);

}  // namespace emberpot::AppIcon
