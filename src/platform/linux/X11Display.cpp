#include "platform/linux/X11Display.h"

#include <xcb/xcb.h>

namespace emberpot::X11Display {

bool reachable() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool ok = connection && xcb_connection_has_error(connection) == 0;
  if (connection) xcb_disconnect(connection);
  return ok;
}

}  // namespace emberpot::X11Display
