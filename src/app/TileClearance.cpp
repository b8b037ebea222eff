#include "app/TileClearance.h"

#include <QWidget>

#include "app/FitOnScreen.h"

namespace emberpot {

TileClearance::TileClearance(QWidget& tile, Timers& timers, QObject* parent)
    : QObject(parent), m_tile(tile), m_timers(timers) {}

QRect TileClearance::area() const {
  if (!m_tile.isVisible() || m_tile.isMinimized()) return {};
  // What a compositor may draw around the tile (a shadow) covers nothing worth keeping clear.
  return m_tile.geometry();
}

void TileClearance::show(QWidget& window) {
  m_windows.removeAll(nullptr);
  if (!m_windows.contains(&window)) m_windows.append(&window);
  // Placed before it is shown, so that a window manager maps it where and as large as it will
  // stay: some compositors show a window resized right after mapping black until it paints.
  if (!window.isVisible()) fitOnScreen(window, area());
  window.show();
  fitOnScreen(window, area());
  fitOnScreenOnceFramed(window, m_timers, [this] { return area(); });
}

void TileClearance::tilePlaced() {
  const QRect tile = area();
  if (tile.isEmpty()) return;
  m_windows.removeAll(nullptr);
  for (const QPointer<QWidget>& window : std::as_const(m_windows)) {
    // A maximised or full-screen window is the window manager's to place.
    if (!window->isVisible() || window->isMinimized() || window->isMaximized() ||
        window->isFullScreen())
      continue;
    if (window->frameGeometry().intersects(tile)) fitOnScreen(*window, tile);
  }
}

}  // namespace emberpot
