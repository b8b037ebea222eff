#pragma once

#include <QMap>
#include <QString>
#include <QStringView>

#include "pixelart/Palette.h"
#include "pixelart/PixelCanvas.h"

namespace emberpot {

// The 16 × 16 pixel-art badges of the achievements, in one fixed palette independent of the
// skin. Identifiers without a grid of their own (such as "locked") get the padlock.
namespace AchievementArt {

inline constexpr int kBadgeSize = 16;

// The 37 badge letters.
const Palette& palette();
// One grid (16 rows of 16 characters) per achievement identifier.
const QMap<QString, Grid>& icons();
// The padlock.
const Grid& locked();

// The badge for `id` on a 16 × 16 canvas, or, for scale ≥ 2, blown up to 16·scale pixels a side
// by plain nearest-neighbour copying. The achievements tab renders at scale 2 and shows the
// canvas's image at scale 1.
PixelCanvas render(QStringView id, int scale);

}  // namespace AchievementArt

}  // namespace emberpot
