#pragma once

#include <QImage>
#include <QUrl>
#include <functional>

namespace emberpot {

class ThumbnailService;
class Timers;

// A small picture of a file for the flames: its content thumbnail when one comes in time,
// otherwise its icon. Every call asks afresh.
namespace Thumbnail {

inline constexpr int kDeadlineMs = 600;
inline constexpr int kBlockingWaitMs = 2000;

// Main thread. `completion` runs exactly once, on the main thread, with an image: the thumbnail
// if it arrives within kDeadlineMs on `timers`, else the file's icon (taken now, while the file
// is there).
void load(ThumbnailService& service, Timers& timers, const QUrl& url,
          std::function<void(const QImage&)> completion);

// For background threads: waits for `load` on the main thread for at most kBlockingWaitMs, then
// gives up with the file's icon. Called on the main thread it cannot wait for itself and
// answers with the icon at once. `timers` is used on the main thread only.
QImage loadNow(ThumbnailService& service, Timers& timers, const QUrl& url);

}  // namespace Thumbnail

}  // namespace emberpot
