#pragma once

#include <QRect>
#include <optional>

class QWidget;

namespace emberpot {

class Timers;

// Where a window frame must go to lie wholly in a screen's available area, in Qt's desktop
// space (y down): shrunk to the area where it is larger, then moved in by as little as it takes.
// Absent when the frame already fits.
std::optional<QRect> fittedFrame(const QRect& frame, const QRect& available);

// Fits a top-level window's frame, decorations included, into the available area of its screen
// (else the primary screen; with no screen at all it is left alone). Returns whether it moved.
bool fitOnScreen(QWidget& window);

// A window manager frames a window only once it is shown; until then the frame is the client
// area alone, and a window fitted to the whole height of its screen would have its title bar
// pushed above the screen. For a shown window not framed yet, fits it again as soon as its
// decorations are known (and not at all if none come within kFrameWaitSeconds on `timers`).
inline constexpr double kFrameWaitSeconds = 1;
void fitOnScreenOnceFramed(QWidget& window, Timers& timers);

}  // namespace emberpot
