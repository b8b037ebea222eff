#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QMenu;

namespace emberpot {

// The status item's menu as our own popup, opened where the user clicked the item. A tray sits
// on a panel at some edge of the screen, so the menu goes below and to the right of the click
// where it fits and above or to the left of it where it does not, never over the panel.
namespace TrayPopup {

// The top-left corner of a menu of `size` opened at `at`, inside `area` (the part of the screen
// that panels leave free): `at` is first brought into the area (a click on a panel lies outside
// it), then the menu hangs below it, or above it where the area ends first, and to its right, or
// to its left likewise; a menu larger than the area starts at the area's top or left edge.
QPoint position(const QSize& size, const QPoint& at, const QRect& area);

// Pops `menu` up at `at`, as it is now (fill it first). It is laid out before it is placed,
// so that its real size decides where it goes, within the free part of the screen at `at`.
void open(QMenu& menu, const QPoint& at);

}  // namespace TrayPopup

}  // namespace emberpot
