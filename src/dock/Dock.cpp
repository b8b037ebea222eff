/*
 * Builds the tile and the parts that draw on it, and wires them up: settings flow in to the tile
 * and animator, and clicks and drops flow out as the Dock's own signals. Nothing is shown or
 * animated until start().
 */
#include "dock/Dock.h"

#include "records/Settings.h"

namespace emberpot {

// The members depend on those declared before them. The animator's idle timer asks for the clock's
// exact period, so it ticks on the shared timer.
Dock::Dock(Settings& settings, Defaults& defaults, ThumbnailService& icons, Timers& timers,
           QObject* parent)
    : QObject(parent),
      m_timers(timers),
      m_clock(m_timers, 1.0 / DockIconAnimator::idleFps),
      m_tile(defaults),
      m_display(m_tile),
      m_animator(m_display, m_clock, icons),
      m_clearance(m_tile, m_timers) {
  // Each mirror gets the current value now, then every change.
  m_tile.setBadge(settings.mode() == DisposeMode::dissolve);
  connect(&settings, &Settings::modeChanged, &m_tile,
          [this](DisposeMode mode) { m_tile.setBadge(mode == DisposeMode::dissolve); });
  m_animator.setEscapeDock(settings.escapeDock());
  connect(&settings, &Settings::escapeDockChanged, &m_animator, &DockIconAnimator::setEscapeDock);
  connect(&m_tile, &DockTileWindow::clicked, this, &Dock::clicked);
  connect(&m_tile, &DockTileWindow::placed, &m_clearance, &TileClearance::tilePlaced);
  connect(&m_tile, &DockTileWindow::filesDropped, this, &Dock::filesDropped);
  connect(&m_tile, &DockTileWindow::dropHoverChanged, &m_animator,
          &DockIconAnimator::setDropTarget);
}

Dock::~Dock() = default;

void Dock::start() {
  m_tile.show();
  m_animator.startIdle();
}

}  // namespace emberpot
