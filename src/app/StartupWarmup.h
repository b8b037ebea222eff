#pragma once

#include <thread>

namespace emberpot {

// Loads, on threads of its own, what the first frame of the window would otherwise wait for on
// the GUI thread: the font database (fontconfig's configuration and caches) and the image
// format plugins (the menu bar's and the icon theme's first icons probe every one of them).
// Both are guarded by Qt's own locks, so the GUI thread simply finds them ready, or waits for
// the rest. Make it right after the QApplication, and let it go before the application does:
// the destructor waits for the threads.
class StartupWarmup {
 public:
  StartupWarmup();
  ~StartupWarmup();
  StartupWarmup(const StartupWarmup&) = delete;
  StartupWarmup& operator=(const StartupWarmup&) = delete;

 private:
  std::jthread m_fonts;
  std::jthread m_images;
};

}  // namespace emberpot
