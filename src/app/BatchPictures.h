#pragma once

#include <QImage>
#include <QList>
#include <functional>
#include <optional>

#include "app/IntakeSlots.h"

namespace emberpot {

class FileSystem;
class ThumbnailService;
class Timers;

// The pictures a fed batch shows in the flames: up to ten, taken while the items are still in
// place, handed to the animation as soon as ten items are gone or else when the batch is done.
namespace BatchPictures {

inline constexpr int pictured = 10;

using Play = std::function<void(const QList<std::optional<QImage>>& pictures)>;

// Fills the pictures-ahead, picture, success, early-start and animation slots. `thumbnails`,
// `timers` (for the thumbnails' deadline) and `fs` must outlive the pipeline; `play` is called
// on the main thread, at most once a batch.
void install(IntakeSlots& hooks, ThumbnailService& thumbnails, Timers& timers, FileSystem& fs,
             Play play);

}  // namespace BatchPictures

}  // namespace emberpot
