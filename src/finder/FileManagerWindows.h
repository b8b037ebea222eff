#pragma once

#include <QByteArray>

namespace emberpot::FileManagerWindows {

// What the window system says of a top-level window.
struct Window {
  QByteArray instance;  // the two parts of WM_CLASS
  QByteArray className;
  bool transient = false;  // has WM_TRANSIENT_FOR: a dialog of another window
  bool normalType = true;  // no window type, or the normal one
};

// Whether `window` is the main window of a file manager whose Delete moves files to the Bin:
// Thunar, PCManFM (GTK and Qt), Nautilus, Dolphin, Nemo or Caja. Their dialogs (rename,
// properties) are not: Delete there edits text.
bool isFileManager(const Window& window);

}  // namespace emberpot::FileManagerWindows
