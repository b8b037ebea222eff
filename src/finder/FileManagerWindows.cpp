/*
 * Recognises a window by its WM_CLASS: either part matching a fixed list is enough.
 */
#include "finder/FileManagerWindows.h"

#include <array>

namespace emberpot::FileManagerWindows {

namespace {

constexpr std::array<const char*, 8> kClasses{
    "thunar", "pcmanfm", "org.gnome.nautilus", "nautilus", "dolphin", "nemo", "caja", "pcmanfm-qt"};

bool listed(const QByteArray& name) {
  // Only the incoming name is folded, so entries in kClasses must be lower case to match.
  const QByteArray lower = name.toLower();
  for (const char* known : kClasses) {
    if (lower == known) return true;
  }
  return false;
}

}  // namespace

bool isFileManager(const Window& window) {
  if (window.transient || !window.normalType) return false;
  return listed(window.className) || listed(window.instance);
}

}  // namespace emberpot::FileManagerWindows
