#include "dock/TileDisplay.h"

#include <cmath>

#include "dock/DockTile.h"
#include "dock/DockTileWindow.h"
#include "dock/FlameOverlayWindow.h"

namespace emberpot {

TileDisplay::TileDisplay(DockTileWindow& tile) : m_tile(tile) {}

// Defined here because destroying m_overlay needs the complete FlameOverlayWindow type.
TileDisplay::~TileDisplay() = default;

void TileDisplay::setIcon(const QImage& image) { m_tile.setIcon(image); }

std::optional<QRectF> TileDisplay::tileFrame() const { return DockTile::frame(&m_tile); }

QRectF TileDisplay::screenUnion() const { return DockTile::screenUnion(); }

void TileDisplay::showOverlay(const QRectF& frame, const QImage& image) {
  if (!m_overlay) m_overlay = std::make_unique<FlameOverlayWindow>();
  const QRectF desktop = DockTile::toDesktop(frame, DockTile::flipHeight());
  // Edges rounded one by one, so that the art rows meet the tile's without a gap.
  const int left = int(std::lround(desktop.left()));
  const int top = int(std::lround(desktop.top()));
  // A left edge of 10.4 and a width of 20.2 give edges 10 and 31, so 21 wide; rounding the width
  // itself would give 20.
  const QRect placed(left, top, int(std::lround(desktop.right())) - left,
                     int(std::lround(desktop.bottom())) - top);
  if (m_overlay->geometry() != placed) m_overlay->setGeometry(placed);
  // Comes after the geometry, because the mask may be cut at once from the window's current size.
  m_overlay->setImage(image);
  if (!m_overlay->isVisible()) {
    m_overlay->show();
    m_overlay->raise();
  }
}

void TileDisplay::hideOverlay() {
  if (!m_overlay || !m_overlay->isVisible()) return;
  m_overlay->hide();
  // The window is kept for the next flames, not their last picture (a swarm's is megabytes).
  m_overlay->setImage(QImage());
}

}  // namespace emberpot
