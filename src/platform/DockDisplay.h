#pragma once

#include <QImage>
#include <QRectF>
#include <optional>

namespace emberpot {

// Where the Dock icon animation shows up: the Dock icon itself and the flame overlay window
// above its tile. Rectangles are in the global screen space with the origin at the bottom-left
// corner of the primary screen and y pointing up. Main thread only.
class DockDisplay {
 public:
  virtual ~DockDisplay() = default;

  // Sets the application's Dock icon.
  virtual void setIcon(const QImage& image) = 0;

  // The tile of the application's Dock icon; absent when it cannot be found.
  virtual std::optional<QRectF> tileFrame() const = 0;
  // The union of the frames of all attached screens; empty without screens.
  virtual QRectF screenUnion() const = 0;

  // Places the overlay window at `frame`, shows `image` stretched over it, and brings the
  // window to the front (without activating the application) if it is hidden.
  virtual void showOverlay(const QRectF& frame, const QImage& image) = 0;
  virtual void hideOverlay() = 0;
};

}  // namespace emberpot
