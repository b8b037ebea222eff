// Cost of rebuilding the status item's menu as it opens, with a full history (the newest 40
// records and two months of tallies) and every skin unlocked: in Qt's own menu with the figures
// widget, and as the text-only menu a panel draws itself.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>

#include "app/UndoHistory.h"
#include "common/FileUrl.h"
#include "menubar/TrayMenu.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "progression/Achievement.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"

using namespace emberpot;

namespace {

// Seconds counted from 2001-01-01 UTC, not from 1970: 24 years with 6 leap days are 8766 days,
// times 86400.
constexpr Date kStart = 757382400;  // 2025-01-01T00:00:00Z

// Members are initialised in the order they are declared, so the defaults, clock and alerts must
// stay above the stores built from them. The progression is a pointer because it can only be made
// once the constructor has filled the defaults.
struct FullStores {
  MemoryDefaults defaults;
  FakeClock clock{kStart};
  ScriptedAlerts alerts;
  Ledger ledger{defaults, clock};
  Settings settings{defaults};
  std::unique_ptr<Progression> progression;
  UndoHistory undo{alerts, [](const RestorableRecords&) {}};

  FullStores() {
    int serial = 0;
    for (int day = 0; day < Ledger::keepDays + 1; ++day) {
      QList<Sacrifice> batch;
      // The serial runs on across days, so no two records share a name: day 0 makes photos 0 and
      // 1, day 1 makes 2 and 3.
      for (int i = 0; i < 2; ++i, ++serial) {
        const QByteArray name = "Holiday photo " + QByteArray::number(serial) + ".jpeg";
        batch.append(Sacrifice::make(
            FileUrl::fromPath("/home/someone/Pictures/" + name), 2'500'000, DisposeMode::bin,
            clock.now(), FileUrl::fromPath("/home/someone/.local/share/Trash/files/" + name)));
      }
      ledger.record(batch);
      clock.advance(86400);
    }
    undo.registerBatch(ledger.recent().mid(0, 2));
    Progress all;
    for (const Achievement& a : Achievement::all()) all.unlocked.append(a.id);
    all.skin = QStringLiteral("lava");
    // Goes into the defaults before the Progression is constructed on them, so the unlocked skins
    // are already there.
    defaults.setData(Progression::kDefaultsKey, all.encode());
    progression = std::make_unique<Progression>(defaults, clock, nullptr, &ledger);
    settings.setMode(DisposeMode::dissolve);
  }
  TrayMenuSources sources() { return {ledger, settings, *progression, undo, clock, alerts}; }
};

// The stores are filled once, outside the timed loop. The menu is reused, so from the second pass
// on each build starts with the entries of the one before.
void rebuild(benchmark::State& state, TrayMenuForm form) {
  FullStores stores;
  QMenu menu;
  const TrayMenuSources sources = stores.sources();
  const TrayMenuActions actions;
  for (auto _ : state) {
    TrayMenu::build(menu, sources, actions, form);
    benchmark::DoNotOptimize(menu.actions().size());
  }
}

void BM_RebuildPopupMenu(benchmark::State& state) { rebuild(state, TrayMenuForm::popup); }
void BM_RebuildPanelMenu(benchmark::State& state) { rebuild(state, TrayMenuForm::exported); }

BENCHMARK(BM_RebuildPopupMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildPanelMenu)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform plugin when constructed; a value
  // already set wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
