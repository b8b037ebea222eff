// What it costs to switch the main window to the Achievements or the Skins page and paint
// what the switch shows (a frame is 16 ms at 60 Hz), fresh and with everything unlocked; to
// paint either page again; to pick a skin and repaint the whole window; and to build the pages. Run
// under a display (xvfb-run) to include the window system's side of the paint; with
// QT_QPA_PLATFORM=offscreen it measures Qt's side alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimeZone>

#include "platform/fakes/FakeClock.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "window/AchievementsPage.h"
#include "window/SkinsPage.h"
#include "window/StatsWindow.h"

using namespace emberpot;

namespace {

struct Window {
  MemoryDefaults defaults;
  FakeClock clock{7.4e8, QTimeZone::utc()};
  Ledger ledger{defaults, clock};
  Settings settings{defaults};
  Progression progression{defaults, clock, nullptr, &ledger};
  ManualTimers timers;
  StatsWindow window{ledger, settings, progression, clock, timers};

  explicit Window(bool everything) {
    if (everything) progression.unlockAll();
    window.setPage(StatsWindow::Tab::achievements, new AchievementsPage(progression));
    window.setPage(StatsWindow::Tab::skins, new SkinsPage(progression));
    window.show();
    QCoreApplication::processEvents();
  }
};

// A switch repaints the tab bar and the page; the header above stays as it was on screen.
void repaintSwitched(StatsWindow& window) {
  window.tabBar()->repaint();
  window.pages()->repaint();
}

// Alternates between the page measured and History, so that every iteration is a real switch.
void switchTo(benchmark::State& state, StatsWindow::Tab tab) {
  Window w(state.range(0) != 0);
  for (auto _ : state) {
    w.window.setTab(tab);
    repaintSwitched(w.window);
    state.PauseTiming();
    w.window.setTab(StatsWindow::Tab::history);
    repaintSwitched(w.window);
    state.ResumeTiming();
  }
}

// The same page painted again in place, with nothing to lay out.
void repaintPage(benchmark::State& state, StatsWindow::Tab tab) {
  Window w(state.range(0) != 0);
  w.window.setTab(tab);
  QCoreApplication::processEvents();
  for (auto _ : state) w.window.pages()->repaint();
}

void BM_RepaintAchievements(benchmark::State& state) {
  repaintPage(state, StatsWindow::Tab::achievements);
}
BENCHMARK(BM_RepaintAchievements)
    ->ArgName("unlocked")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_RepaintSkins(benchmark::State& state) { repaintPage(state, StatsWindow::Tab::skins); }
BENCHMARK(BM_RepaintSkins)->ArgName("unlocked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SwitchToAchievements(benchmark::State& state) {
  switchTo(state, StatsWindow::Tab::achievements);
}
BENCHMARK(BM_SwitchToAchievements)
    ->ArgName("unlocked")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The same switch to a page with nothing on it: what the switch itself costs.
void BM_SwitchToEmptyPage(benchmark::State& state) { switchTo(state, StatsWindow::Tab::settings); }
BENCHMARK(BM_SwitchToEmptyPage)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SwitchToSkins(benchmark::State& state) { switchTo(state, StatsWindow::Tab::skins); }
BENCHMARK(BM_SwitchToSkins)->ArgName("unlocked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Picking a skin: the progression stores it and every view of the window redraws in it.
void BM_PickSkinAndRepaint(benchmark::State& state) {
  Window w(true);
  w.window.setTab(StatsWindow::Tab::skins);
  bool gold = false;
  for (auto _ : state) {
    gold = !gold;
    w.progression.select(gold ? Skin::gold() : Skin::iron());
    w.window.repaint();
  }
}
BENCHMARK(BM_PickSkinAndRepaint)->Unit(benchmark::kMillisecond);

void BM_BuildPages(benchmark::State& state) {
  Window w(false);
  for (auto _ : state) {
    AchievementsPage achievements(w.progression);
    SkinsPage skins(w.progression);
    benchmark::DoNotOptimize(&skins);
  }
}
BENCHMARK(BM_BuildPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
