#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

namespace emberpot {

class Defaults;

// Where the tile window is placed at launch, worked out without creating it (the probe runs
// without widgets): the saved origin while the tile would still lie on a screen, else the
// tile's default place. The tile window itself starts there.
namespace TileOrigin {

// The saved origin, when there is one in the form the tile saves it.
std::optional<QPoint> saved(const Defaults& defaults);
QPoint initial(const Defaults& defaults);
// The tile's frame there, in Qt's desktop space.
QRect frame(const Defaults& defaults);

}  // namespace TileOrigin

}  // namespace emberpot
