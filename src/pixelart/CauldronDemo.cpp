#include "pixelart/CauldronDemo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pixelart/CauldronArt.h"

namespace emberpot::CauldronDemo {

Scene scene(qint64 frame, const Skin& skin) {
  constexpr int I = kIdleFrames;
  constexpr int B = kBurnFrames;
  frame = std::max<qint64>(frame, 0);
  const qint64 m = frame % kLoopFrames;
  const quint64 cycle = quint64(frame / kLoopFrames);
  Scene s;
  if (I <= m && m < I + B) {
    s.burning = true;
    s.t = double(m - I) / double(B - 1);
    s.seed = kFirstSeed + cycle * kSeedStep;  // unsigned: wraps like the stored seeds do
    // The burn interrupts the idle loop where its hover stands at the end of an idle stretch.
    if (skin.body.hoverRows >= 1)
      s.lift = 1.5 * std::sin(2 * std::numbers::pi * (double(I + I / 2) / 3) / 40);
    return s;
  }
  const qint64 k = m < I ? m + I / 2 : m - I - B;
  s.tick = k / 3;
  s.subtick = double(k - 3 * s.tick) / 3;
  return s;
}

PixelCanvas canvas(const Scene& scene, const QImage& sample, const Skin& skin) {
  if (!scene.burning) return CauldronArt::idle(scene.tick, scene.subtick, skin);
  return CauldronArt::burn(scene.t, kPeak, sample, scene.seed, false, scene.lift, skin).scene;
}

}  // namespace emberpot::CauldronDemo
