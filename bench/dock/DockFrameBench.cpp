// What one Dock frame costs: rendering it (idle and swarm), and a swarm frame from rendering to
// the tile and overlay windows' backing stores flushed to the display server. A last benchmark
// plays a whole ten-item swarm on the real timers and reports how late each frame was put on
// screen against its 1/24 s slot. Run under a real display (xvfb-run with a compositor) to
// include the window system; with QT_QPA_PLATFORM=offscreen it measures Qt's side alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "dock/Dock.h"
#include "dock/DockIconAnimator.h"
#include "dock/DockTileWindow.h"
#include "dock/FlameOverlayWindow.h"
#include "dock/TileDisplay.h"
#include "platform/fakes/FakeThumbnailService.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/QtTimers.h"
#include "records/Settings.h"

using namespace emberpot;

namespace {

QList<QImage> tenIcons() {
  QList<QImage> icons;
  for (int i = 0; i < 10; ++i) {
    QImage image(128, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromHsv(i * 36, 200, 230));
    icons.append(image);
  }
  return icons;
}

QList<std::optional<QImage>> tenPictures() {
  QList<std::optional<QImage>> out;
  for (const QImage& image : tenIcons()) out.append(image);
  return out;
}

// The real windows, repainted and flushed synchronously after every change, so that a frame's
// time runs from rendering until its pixels have left for the display server.
class FlushingDisplay final : public DockDisplay {
 public:
  explicit FlushingDisplay(DockTileWindow& tile) : m_inner(tile), m_tile(tile) {}
  void setIcon(const QImage& image) override {
    m_inner.setIcon(image);
    m_tile.repaint();
  }
  std::optional<QRectF> tileFrame() const override { return m_inner.tileFrame(); }
  QRectF screenUnion() const override { return m_inner.screenUnion(); }
  void showOverlay(const QRectF& frame, const QImage& image) override {
    m_inner.showOverlay(frame, image);
    m_inner.overlay()->repaint();
    ++shown;
    if (flushed) flushed();
  }
  void hideOverlay() override { m_inner.hideOverlay(); }
  int shown = 0;
  std::function<void()> flushed;

 private:
  TileDisplay m_inner;
  DockTileWindow& m_tile;
};

void BM_IdleFrame(benchmark::State& state) {
  qint64 tick = 0;
  for (auto _ : state) {
    PixelCanvas scene = CauldronArt::idle(++tick, 0, CauldronArt::current());
    const QRect r = CauldronArt::kIconRect;
    benchmark::DoNotOptimize(scene.crop(r.x(), r.y(), r.width(), r.height()).toImage(12));
  }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_SwarmFrameRender(benchmark::State& state) {
  // As the animator hands them over: shrunk once to the size they are drawn at.
  QList<QImage> icons;
  for (const QImage& icon : tenIcons()) icons.append(icon.scaled(24, 18));
  const int frames = DockIconAnimator::swarmFrameCount(10);
  int i = 0;
  for (auto _ : state) {
    const auto frame = CauldronArt::swarm(i / 24.0, icons, 0x1234567, 0, CauldronArt::current());
    const QRect r = CauldronArt::kIconRect;
    benchmark::DoNotOptimize(frame.scene.crop(r.x(), r.y(), r.width(), r.height()).toImage(12));
    benchmark::DoNotOptimize(frame.flame.toImage(12));
    i = (i + 1) % frames;
  }
}
BENCHMARK(BM_SwarmFrameRender)->Unit(benchmark::kMillisecond);

// How often the idling tile has to be cut anew where no compositing manager runs: once per
// frame whose outline differs from the last one's. Each new shape costs a round of the window
// system's events (the parts it uncovers are exposed and drawn again).
void BM_IdleReshapes(benchmark::State& state) {
  MemoryDefaults defaults;
  DockTileWindow tile(defaults);
  tile.shape().setCompositing([] { return false; });
  tile.show();
  const QRect r = CauldronArt::kIconRect;
  qint64 tick = 0;
  const int before = tile.shape().reshapes();
  for (auto _ : state) {
    const PixelCanvas scene = CauldronArt::idle(++tick, 0, CauldronArt::current());
    tile.setIcon(scene.crop(r.x(), r.y(), r.width(), r.height()).toImage(DockIconAnimator::scale));
  }
  state.counters["reshapesPerFrame"] = double(tile.shape().reshapes() - before) / double(tick);
}
BENCHMARK(BM_IdleReshapes)->Unit(benchmark::kMicrosecond)->Iterations(720);

// One swarm frame through the animator into the real windows, stepped by hand.
void BM_SwarmFrameToScreen(benchmark::State& state) {
  MemoryDefaults defaults;
  FakeThumbnailService icons;
  DockTileWindow tile(defaults);
  tile.show();
  FlushingDisplay display(tile);
  ManualTimers timers;
  DockIconAnimator animator(display, timers, icons);
  for (auto _ : state) {
    if (!animator.playing()) {
      state.PauseTiming();
      animator.play(tenPictures());
      state.ResumeTiming();
    }
    timers.fire(1.0 / 24);
  }
  state.counters["overlayFrames"] = display.shown;
}
BENCHMARK(BM_SwarmFrameToScreen)->Unit(benchmark::kMillisecond);

// A ten-item swarm (102 frames) on the real timers. Each frame's lateness is the time from its
// slot (start + k/24 s) until it was flushed; a frame is dropped if it is never drawn.
void BM_SwarmOnRealTimers(benchmark::State& state) {
  MemoryDefaults defaults;
  FakeThumbnailService icons;
  DockTileWindow tile(defaults);
  tile.show();
  FlushingDisplay display(tile);
  QtTimers timers;
  DockIconAnimator animator(display, timers, icons);
  QCoreApplication::processEvents();
  const int expected = DockIconAnimator::swarmFrameCount(10);
  double worstLate = 0, worstWork = 0, totalWork = 0;
  int drawn = 0, late = 0, runs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    QList<double> flushedAt;
    QList<double> work;
    const DockArt real = DockArt::cauldron();
    double started = 0;
    animator.setArt(
        {real.idle, real.burn,
         [&](double time, const QList<QImage>& list, quint64 seed, double lift, const Skin& skin) {
           started = clock.nsecsElapsed() / 1e6;
           return real.swarm(time, list, seed, lift, skin);
         }});
    display.flushed = [&] {
      const double now = clock.nsecsElapsed() / 1e6;
      flushedAt.append(now);
      work.append(now - started);
    };
    clock.start();
    animator.play(tenPictures());
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (!animator.playing()) loop.quit();
    });
    poll.start(5);
    loop.exec();
    display.flushed = nullptr;
    ++runs;
    drawn += int(flushedAt.size());
    for (qsizetype k = 0; k < flushedAt.size(); ++k) {
      // Frame k's slot ends when frame k + 1 is due: (k + 2) / 24 s after play().
      const double slotEnd = (k + 2) * 1000.0 / 24;
      worstLate = std::max(worstLate, flushedAt[k] - slotEnd);
      if (flushedAt[k] > slotEnd) ++late;
      worstWork = std::max(worstWork, work[k]);
      totalWork += work[k];
    }
  }
  state.counters["framesExpected"] = expected;
  state.counters["framesDrawnPerRun"] = double(drawn) / runs;
  state.counters["framesPastTheirSlot"] = late;
  state.counters["worstLatenessMs"] = worstLate;
  state.counters["worstRenderToFlushMs"] = worstWork;
  state.counters["meanRenderToFlushMs"] = totalWork / std::max(drawn, 1);
}
BENCHMARK(BM_SwarmOnRealTimers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
