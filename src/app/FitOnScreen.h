#pragma once

#include <QRect>
#include <optional>

class QWidget;

namespace emberpot {

// Where a window frame must go to lie wholly in a screen's available area, in Qt's desktop
// space (y down): shrunk to the area where it is larger, then moved in by as little as it takes.
// Absent when the frame already fits.
std::optional<QRect> fittedFrame(const QRect& frame, const QRect& available);

// Fits a top-level window's frame, decorations included, into the available area of its screen
// (else the primary screen; with no screen at all it is left alone). Returns whether it moved.
bool fitOnScreen(QWidget& window);

}  // namespace emberpot
