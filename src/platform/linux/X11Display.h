#pragma once

#include <memory>

struct xcb_connection_t;

namespace emberpot::X11Display {

struct Disconnect {
  void operator()(xcb_connection_t* connection) const;
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// A connection to the X display that DISPLAY names, or null when none answers. Qt gives up on
// the whole process when its platform cannot connect; asking first lets the caller say what is
// missing instead. Keep it until Qt has connected: an X server whose last client leaves resets
// itself, and Qt's own connection would wait for that.
Connection connect();

}  // namespace emberpot::X11Display
