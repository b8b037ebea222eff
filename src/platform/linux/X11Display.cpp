/*
 * Opens an X connection whose owning pointer disconnects it when destroyed.
 */
#include "platform/linux/X11Display.h"

#include <xcb/xcb.h>

namespace emberpot::X11Display {

void Disconnect::operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }

Connection connect() {
  Connection connection(xcb_connect(nullptr, nullptr));
  // On failure xcb_connect still returns an object, with its error set, so a null check alone
  // would not notice.
  if (connection && xcb_connection_has_error(connection.get()) != 0) connection.reset();
  return connection;
}

}  // namespace emberpot::X11Display
