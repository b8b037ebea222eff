#pragma once

#include <QImage>
#include <QtGlobal>

#include "pixelart/PixelCanvas.h"
#include "pixelart/Skin.h"

namespace emberpot {

// The onboarding demonstration: the cauldron idles, burns a sample document, idles again, in a
// loop of 81 frames at 24 frames a second. Which picture a frame number shows is plain
// arithmetic, kept apart from the view so that it can be checked frame by frame.
namespace CauldronDemo {

inline constexpr double kFps = 24;
inline constexpr int kIdleFrames = 30;
inline constexpr int kBurnFrames = 36;
inline constexpr int kLoopFrames = kIdleFrames + kBurnFrames + kIdleFrames / 2;  // 81
inline constexpr double kPeak = 24;
inline constexpr quint64 kFirstSeed = 7;
inline constexpr quint64 kSeedStep = 2654435769u;

// What one frame of the loop shows: an idle tick (with its subtick) or a burn at progress t.
struct Scene {
  bool burning = false;
  qint64 tick = 0;     // idle only
  double subtick = 0;  // idle only: 0, 1/3 or 2/3
  double t = 0;        // burn only: 0 … 1
  quint64 seed = 0;    // burn only
  double lift = 0;     // burn only
  bool operator==(const Scene&) const = default;
};

// The scene of frame number `frame` (negative numbers are taken as 0).
Scene scene(qint64 frame, const Skin& skin);

// The 34 × 54 canvas of a scene; `sample` is the document being burnt (may be null).
PixelCanvas canvas(const Scene& scene, const QImage& sample, const Skin& skin);

}  // namespace CauldronDemo

}  // namespace emberpot
