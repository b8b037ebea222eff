#include <gtest/gtest.h>

#include "app/PlatformChoice.h"

using namespace emberpot;

// The tile needs X11's placement: Wayland in QT_QPA_PLATFORM gives way to xcb (XWayland); a
// platform chosen for another reason (tests draw offscreen) is kept.
TEST(PlatformChoice, RunsOnXcbWhateverTheSessionSaysAboutWayland) {
  const struct {
    QByteArray requested;
    QByteArray chosen;
  } cases[] = {
      {{}, "xcb"},
      {"", "xcb"},
      {"wayland", "xcb"},
      {"wayland-egl", "xcb"},
      {"wayland;xcb", "xcb"},
      {" wayland ", "xcb"},
      {"xcb", "xcb"},
      {"xcb;wayland", "xcb;wayland"},
      {"offscreen", "offscreen"},
      {"minimal", "minimal"},
      {"vnc:size=800x600", "vnc:size=800x600"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlatformChoice::choose(c.requested), c.chosen)
        << "QT_QPA_PLATFORM=" << c.requested.constData();
}
