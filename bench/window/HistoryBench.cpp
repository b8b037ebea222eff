// What the History page costs for a full history (40 records in every state): building the
// page and its model from the ledger and painting it, and following one ledger change (a new
// record pushing out the oldest, or a record marked put back) through to the repainted list.
// With QT_QPA_PLATFORM=offscreen it measures Qt's side alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "common/FileUrl.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "records/Ledger.h"
#include "window/HistoryList.h"
#include "window/HistoryPage.h"

using namespace emberpot;

namespace {

constexpr Date kNow = 757382400;  // 2025-01-01T00:00:00Z
const QSize kPageSize(328, 560);

Sacrifice item(int n, DisposeMode mode) {
  const QByteArray name = "Holiday photo " + QByteArray::number(n) + ".jpeg";
  const bool inBin = mode == DisposeMode::bin;
  return Sacrifice::make(
      FileUrl::fromPath("/home/someone/Pictures/2024/" + name), 2'500'000 + n * 1000, mode,
      kNow - n * 3700,
      inBin ? std::optional(FileUrl::fromPath("/home/someone/.local/share/Trash/files/" + name))
            : std::nullopt);
}

// A full history: every fifth item dissolved, and of the rest some put back, deleted or lost.
struct FullHistory {
  MemoryDefaults defaults;
  FakeClock clock{kNow};
  Ledger ledger{defaults, clock};
  ManualTimers timers;
  int serial = 0;

  FullHistory() {
    QSet<QUuid> restored, lost, deleted;
    for (int i = 0; i < Ledger::maxRecent; ++i) {
      const Sacrifice s = next(i % 5 == 4 ? DisposeMode::dissolve : DisposeMode::bin);
      if (i % 5 == 1) restored.insert(s.id);
      if (i % 5 == 2) deleted.insert(s.id);
      if (i % 10 == 3) lost.insert(s.id);
    }
    ledger.mark(restored, lost, deleted);
  }
  Sacrifice next(DisposeMode mode = DisposeMode::bin) {
    const Sacrifice s = item(serial++, mode);
    ledger.record({s});
    return s;
  }
};

HistoryPage::Actions noActions() {
  return {[](const QList<Sacrifice>&) {}, [](const QList<Sacrifice>&) {}, [] {}};
}

// Paints the whole page as the window would, into an image of the screen's depth.
void paint(QWidget& page, QImage& canvas) {
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  page.render(&painter);
}

void BM_BuildAndPaint(benchmark::State& state) {
  FullHistory history;
  QImage canvas(kPageSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    HistoryPage page(history.ledger, history.clock, history.timers, noActions());
    page.resize(kPageSize);
    page.show();
    paint(page, canvas);
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
BENCHMARK(BM_BuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_NewRecordAndRepaint(benchmark::State& state) {
  FullHistory history;
  HistoryPage page(history.ledger, history.clock, history.timers, noActions());
  page.resize(kPageSize);
  page.show();
  QImage canvas(kPageSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    history.next();  // in at the top, the oldest out at the bottom
    paint(page, canvas);
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
BENCHMARK(BM_NewRecordAndRepaint)->Unit(benchmark::kMillisecond);

void BM_MarkAndRepaint(benchmark::State& state) {
  FullHistory history;
  HistoryPage page(history.ledger, history.clock, history.timers, noActions());
  page.resize(kPageSize);
  page.show();
  QImage canvas(kPageSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    state.PauseTiming();
    const Sacrifice fresh = history.next();
    paint(page, canvas);
    state.ResumeTiming();
    history.ledger.mark({fresh.id}, {}, {});
    paint(page, canvas);
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
BENCHMARK(BM_MarkAndRepaint)->Unit(benchmark::kMillisecond);

void BM_TickAndRepaint(benchmark::State& state) {
  FullHistory history;
  HistoryPage page(history.ledger, history.clock, history.timers, noActions());
  page.resize(kPageSize);
  page.show();
  QImage canvas(kPageSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    history.clock.advance(60);  // every row's "… ago" moves on
    history.timers.fire(HistoryPage::kTickSeconds);
    paint(page, canvas);
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
BENCHMARK(BM_TickAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
