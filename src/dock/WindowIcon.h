#pragma once

#include <QIcon>
#include <QImage>

#include "pixelart/Skin.h"

namespace emberpot::WindowIcon {

// The still cauldron in `skin` as the icon themes show it (see AppIcon), on a size × size
// square, with the dissolve badge in its corner when `badge` is set.
QImage picture(const Skin& skin, bool badge, int size);

// The icon every window of the application carries, at each of the icon theme's sizes. It
// changes only with the skin and the badge, never with the animation, so a window manager
// and the taskbars read it again only then.
QIcon icon(const Skin& skin, bool badge);

}  // namespace emberpot::WindowIcon
