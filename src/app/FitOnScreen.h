#pragma once

#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

namespace emberpot {

class Timers;

// Where a window frame must go to lie wholly in a screen's available area, in Qt's desktop
// space (y down): shrunk to the area where it is larger, then moved in by as little as it takes.
// Where the area holds `keepClear` (a window that stays above the others, such as the tile), the
// frame also keeps out of it when it can: it goes into the largest part of the area beside,
// above or below `keepClear` that it fits into with the least shrinking, and there as near as it
// can stay, never smaller than `minimum`. Absent when the frame already fits.
std::optional<QRect> fittedFrame(const QRect& frame, const QRect& available,
                                 const QRect& keepClear = {}, const QSize& minimum = {});

// Fits a top-level window's frame, decorations included, into the available area of its screen
// (else the primary screen; with no screen at all it is left alone), clear of `keepClear`.
// A shown window whose size changes is painted anew once the window system has resized it.
// Returns whether it moved.
bool fitOnScreen(QWidget& window, const QRect& keepClear = {});

// A window manager frames a window only once it is shown; until then the frame is the client
// area alone, and a window fitted to the whole height of its screen would have its title bar
// pushed above the screen. For a shown window not framed yet, fits it again as soon as its
// decorations are known (and not at all if none come within kFrameWaitSeconds on `timers`),
// clear of what `keepClear` gives then.
inline constexpr double kFrameWaitSeconds = 1;
void fitOnScreenOnceFramed(QWidget& window, Timers& timers, std::function<QRect()> keepClear = {});

}  // namespace emberpot
