#pragma once

#include <QIcon>
#include <QImage>

#include "pixelart/Skin.h"

namespace emberpot::WindowIcon {

// The still cauldron in `skin` as the icon themes show it (see AppIcon), on a size × size
// square, with the dissolve badge in its corner when `badge` is set.
QImage picture(const Skin& skin, bool badge, int size);

// The sizes a window carries its icon in: the icon theme's up to 128 px. Every window sends
// all of them to the X server (_NET_WM_ICON), and the theme's 256 would be three quarters of
// those bytes for a size that window managers and taskbars do not draw; launchers take the
// installed theme icon instead.
inline constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128};

// The icon every window of the application carries, at each of kSizes. It changes only with
// the skin and the badge, never with the animation, so a window manager and the taskbars read
// it again only then.
QIcon icon(const Skin& skin, bool badge);

}  // namespace emberpot::WindowIcon
