#pragma once

namespace emberpot::X11Display {

// Whether the X display that DISPLAY names answers. Qt gives up on the whole process when its
// platform cannot connect; asking first lets the caller say what is missing instead.
bool reachable();

}  // namespace emberpot::X11Display
