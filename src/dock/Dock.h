#pragma once

#include <QObject>

#include "app/TileClearance.h"
#include "dock/AnimationClock.h"
#include "dock/DockIconAnimator.h"
#include "dock/DockTileWindow.h"
#include "dock/TileDisplay.h"
#include "platform/Timers.h"

namespace emberpot {

class Defaults;
class Settings;
class ThumbnailService;

// The living Dock icon: the tile window, the overlay above it and the animator that plays on
// them, with the badge and the flames' permission following the settings.
class Dock : public QObject {
  Q_OBJECT

 public:
  // All four must outlive the Dock.
  Dock(Settings& settings, Defaults& defaults, ThumbnailService& icons, Timers& timers,
       QObject* parent = nullptr);
  ~Dock() override;

  DockIconAnimator& animator() { return m_animator; }
  // The idle loop's clock: what else animates at its rate ticks on it too, in the same wake-up.
  AnimationClock& clock() { return m_clock; }
  DockTileWindow& tile() { return m_tile; }
  TileDisplay& display() { return m_display; }
  // Shows the application's windows clear of the tile.
  TileClearance& clearance() { return m_clearance; }

  // Shows the tile and starts the idle loop.
  void start();

 signals:
  void clicked();
  void filesDropped(const QList<QUrl>& urls);

 private:
  Timers& m_timers;
  AnimationClock m_clock;
  DockTileWindow m_tile;
  TileDisplay m_display;
  DockIconAnimator m_animator;
  TileClearance m_clearance;
};

}  // namespace emberpot
