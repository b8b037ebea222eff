#pragma once

#include <memory>

#include "platform/DockDisplay.h"

namespace emberpot {

class DockTileWindow;
class FlameOverlayWindow;

// The Dock as the animator sees it, made of the tile window and, created on first use and then
// kept, the flame overlay window.
class TileDisplay final : public DockDisplay {
 public:
  explicit TileDisplay(DockTileWindow& tile);
  ~TileDisplay() override;

  void setIcon(const QImage& image) override;
  std::optional<QRectF> tileFrame() const override;
  QRectF screenUnion() const override;
  void showOverlay(const QRectF& frame, const QImage& image) override;
  void hideOverlay() override;

  FlameOverlayWindow* overlay() const { return m_overlay.get(); }

 private:
  DockTileWindow& m_tile;
  std::unique_ptr<FlameOverlayWindow> m_overlay;
};

}  // namespace emberpot
