#pragma once

#include <QByteArray>

namespace emberpot::PlatformChoice {

// The Qt platform Emberpot runs on, given QT_QPA_PLATFORM as the session sets it: "xcb" when it
// is unset or names Wayland first ("wayland", "wayland-egl", "wayland;xcb"), since the tile and
// the flames need X11's placement and stacking, which a Wayland client is not given (under
// Wayland, XWayland provides the display); otherwise what it names ("offscreen" for tests, or
// a platform the user picked on purpose).
QByteArray choose(const QByteArray& requested);

}  // namespace emberpot::PlatformChoice
