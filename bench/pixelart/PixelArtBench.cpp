// Frame costs of the cauldron renderer as the dock animator pays them: build a frame and turn
// it into the 408 × 408 icon image (and, for bursts, the flame image) at scale 12.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "pixelart/CauldronArt.h"
#include "pixelart/PixelIcons.h"

namespace {

using namespace emberpot;

constexpr int kScale = 12;
constexpr double kFrameTime = 1.0 / 24;

// A thumbnail-sized picture, as file icons arrive.
QImage thumbnail() { return PixelIcons::document().toImage(8); }

QImage iconImage(const PixelCanvas& scene) {
  const QRect r = CauldronArt::kIconRect;
  return scene.crop(r.x(), r.y(), r.width(), r.height()).toImage(kScale);
}

void idle(benchmark::State& state, const Skin& skin) {
  qint64 tick = 0;
  for (auto _ : state) {
    const PixelCanvas frame = CauldronArt::idle(tick++ % 720, 0.5, skin);
    QImage image = iconImage(frame);
    benchmark::DoNotOptimize(image.constBits());
  }
}
void BM_IdleIcon(benchmark::State& state) { idle(state, Skin::iron()); }
void BM_IdleIconFloating(benchmark::State& state) { idle(state, Skin::voidSkin()); }
BENCHMARK(BM_IdleIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleIconFloating)->Unit(benchmark::kMicrosecond);

// One burn (a second at 24 frames a second), played over and over.
void BM_BurnFrameWithIcon(benchmark::State& state) {
  const QImage icon = thumbnail();
  int frame = 0;
  for (auto _ : state) {
    const double t = (frame++ % 25) / 24.0;
    CauldronArt::Frame f = CauldronArt::burn(t, 24, icon, 7, true, 0, Skin::iron());
    benchmark::DoNotOptimize(f.scene.pixels().data());
    benchmark::DoNotOptimize(f.flame.pixels().data());
  }
}
BENCHMARK(BM_BurnFrameWithIcon)->Unit(benchmark::kMicrosecond);

void BM_BurnWithIconToImages(benchmark::State& state) {
  const QImage icon = thumbnail();
  int frame = 0;
  for (auto _ : state) {
    const double t = (frame++ % 25) / 24.0;
    const CauldronArt::Frame f = CauldronArt::burn(t, 24, icon, 7, true, 0, Skin::iron());
    QImage scene = iconImage(f.scene);
    QImage flame = f.flame.toImage(kScale);
    benchmark::DoNotOptimize(scene.constBits());
    benchmark::DoNotOptimize(flame.constBits());
  }
}
BENCHMARK(BM_BurnWithIconToImages)->Unit(benchmark::kMicrosecond);

// Ten icons, every frame of the swarm from start to fade-out.
void BM_SwarmTenIconsToImages(benchmark::State& state) {
  const QList<QImage> icons(10, thumbnail());
  const int frames = int(CauldronArt::swarmDuration(icons.size()) / kFrameTime) + 1;
  int frame = 0;
  for (auto _ : state) {
    const double time = (frame++ % frames) * kFrameTime;
    const CauldronArt::SwarmFrame f = CauldronArt::swarm(time, icons, 11, 0, Skin::iron());
    QImage scene = iconImage(f.scene);
    QImage flame = f.flame.toImage(kScale);  // 792 × 648
    benchmark::DoNotOptimize(scene.constBits());
    benchmark::DoNotOptimize(flame.constBits());
  }
}
BENCHMARK(BM_SwarmTenIconsToImages)->Unit(benchmark::kMicrosecond);

// The same with pictures already reduced to the largest size a swarm shows (10 canvas pixels
// at 2 sub-pixels each), as a caller can do once per drop.
void BM_SwarmTenSmallIconsToImages(benchmark::State& state) {
  const QImage small = thumbnail().scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QList<QImage> icons(10, small);
  const int frames = int(CauldronArt::swarmDuration(icons.size()) / kFrameTime) + 1;
  int frame = 0;
  for (auto _ : state) {
    const double time = (frame++ % frames) * kFrameTime;
    const CauldronArt::SwarmFrame f = CauldronArt::swarm(time, icons, 11, 0, Skin::iron());
    QImage scene = iconImage(f.scene);
    QImage flame = f.flame.toImage(kScale);
    benchmark::DoNotOptimize(scene.constBits());
    benchmark::DoNotOptimize(flame.constBits());
  }
}
BENCHMARK(BM_SwarmTenSmallIconsToImages)->Unit(benchmark::kMicrosecond);

void BM_SwarmTenIconsFrameOnly(benchmark::State& state) {
  const QList<QImage> icons(10, thumbnail());
  const int frames = int(CauldronArt::swarmDuration(icons.size()) / kFrameTime) + 1;
  int frame = 0;
  for (auto _ : state) {
    const double time = (frame++ % frames) * kFrameTime;
    CauldronArt::SwarmFrame f = CauldronArt::swarm(time, icons, 11, 0, Skin::iron());
    benchmark::DoNotOptimize(f.flame.overlays().data());
  }
}
BENCHMARK(BM_SwarmTenIconsFrameOnly)->Unit(benchmark::kMicrosecond);

// The heaviest stretch of the swarm: all ten icons in the air around a burning pot.
void BM_SwarmTenIconsBusiest(benchmark::State& state) {
  const QList<QImage> icons(10, thumbnail());
  for (auto _ : state) {
    const CauldronArt::SwarmFrame f = CauldronArt::swarm(1.0, icons, 11, 0, Skin::iron());
    QImage scene = iconImage(f.scene);
    QImage flame = f.flame.toImage(kScale);
    benchmark::DoNotOptimize(scene.constBits());
    benchmark::DoNotOptimize(flame.constBits());
  }
}
BENCHMARK(BM_SwarmTenIconsBusiest)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // QPainter on images needs a GUI application but no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
