// Cost of the ledger's write-through, with the real settings file, and how large that file
// grows over a year of daily use.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "common/FileUrl.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/SettingsDefaults.h"
#include "records/Ledger.h"

using namespace emberpot;

namespace {

const QTimeZone kBerlin("Europe/Berlin");
constexpr Date kStart = 757382400;  // 2025-01-01T00:00:00Z

Sacrifice item(int n, Date date) {
  const QByteArray name = "Holiday photo " + QByteArray::number(n) + ".jpeg";
  return Sacrifice::make(FileUrl::fromPath("/home/someone/Pictures/2024/" + name), 2'500'000 + n,
                         DisposeMode::bin, date,
                         FileUrl::fromPath("/home/someone/.local/share/Trash/files/" + name));
}

QList<Sacrifice> batch(int size, int& serial, Date date) {
  QList<Sacrifice> list;
  for (int i = 0; i < size; ++i) list.append(item(serial++, date + i * 0.001));
  return list;
}

// A ledger with a full history and a full two months of tallies.
void fill(Ledger& ledger, FakeClock& clock, int& serial) {
  for (int day = 0; day < Ledger::keepDays + 1; ++day) {
    ledger.record(batch(1, serial, clock.now()));
    clock.advance(86400);
  }
}

template <typename MakeDefaults>
void recordInto(benchmark::State& state, MakeDefaults makeDefaults) {
  QTemporaryDir dir;
  auto defaults = makeDefaults(dir);
  FakeClock clock(kStart, kBerlin);
  Ledger ledger(*defaults, clock);
  int serial = 0;
  fill(ledger, clock, serial);
  const int size = int(state.range(0));
  for (auto _ : state) {
    clock.advance(60);
    ledger.record(batch(size, serial, clock.now()));
  }
  state.SetItemsProcessed(state.iterations() * size);
}

auto settingsFile = [](QTemporaryDir& dir) {
  return std::make_unique<SettingsDefaults>(dir.filePath("Emberpot.conf"));
};
auto inMemory = [](QTemporaryDir&) { return std::make_unique<MemoryDefaults>(); };

void BM_RecordSettingsFile(benchmark::State& state) { recordInto(state, settingsFile); }
void BM_RecordInMemory(benchmark::State& state) { recordInto(state, inMemory); }

void BM_MarkSettingsFile(benchmark::State& state) {
  QTemporaryDir dir;
  SettingsDefaults defaults(dir.filePath("Emberpot.conf"));
  FakeClock clock(kStart, kBerlin);
  Ledger ledger(defaults, clock);
  int serial = 0;
  fill(ledger, clock, serial);
  const QList<Sacrifice> recent = ledger.recent();
  qsizetype next = 0;
  for (auto _ : state) {
    clock.advance(1);
    ledger.mark({recent[next++ % recent.size()].id}, {}, {});
  }
}

// Every day for a year: five batches of one to eight items, about one item in ten put back.
void BM_YearOfDailyUse(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Emberpot.conf");
    SettingsDefaults defaults(file);
    FakeClock clock(kStart + 8 * 3600, kBerlin);
    Ledger ledger(defaults, clock);
    int serial = 0;
    qint64 largest = 0;
    for (int day = 0; day < 365; ++day) {
      for (int b = 0; b < 5; ++b) {
        ledger.record(batch(1 + (day + b) % 8, serial, clock.now()));
        if ((day + b) % 10 == 0) ledger.mark({ledger.recent().first().id}, {}, {});
        clock.advance(1800);
      }
      largest = std::max(largest, QFileInfo(file).size());
      clock.advance(86400 - 5 * 1800);
    }
    state.counters["items"] = double(ledger.count());
    state.counters["file_bytes"] = double(QFileInfo(file).size());
    state.counters["largest_file_bytes"] = double(largest);
    state.counters["recent_bytes"] = double(defaults.data(Ledger::kRecentKey)->size());
    state.counters["days_bytes"] = double(defaults.data(Ledger::kDaysKey)->size());
    state.counters["days_kept"] = double(ledger.days().size());
  }
}

// One batch's completion as the application performs it: the ledger records three items and the
// progression is stored, in a file that also holds `state.range(0)` bytes of other programs' keys
// (written by QSettings, as an older Emberpot or a hand edit would have left them). 200 KB of
// them are within the store's budget and kept; of 1 MB the first write keeps only what fits.
void completionSetUp(const QString& file, qint64 foreignBytes, FakeClock& clock, int& serial) {
  {
    SettingsDefaults defaults(file);
    Ledger ledger(defaults, clock);
    fill(ledger, clock, serial);
  }
  QSettings settings(file, QSettings::IniFormat);
  const QString filler(80, QLatin1Char('x'));
  for (int i = 0; foreignBytes > 0; ++i) {
    const QString key = QStringLiteral("unrelated.key%1").arg(i, 6, 10, QLatin1Char('0'));
    settings.setValue(key, filler);
    foreignBytes -= key.size() + filler.size() + 2;
  }
  settings.sync();
}

QByteArray progressionValue(int n) {
  QByteArray value = "{\"unlocked\":[";
  while (value.size() < 2000) value += "\"achievement" + QByteArray::number(value.size()) + "\",";
  return value + "\"n" + QByteArray::number(n) + "\"]}";
}

template <bool batched>
void completion(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  FakeClock clock(kStart, kBerlin);
  int serial = 0;
  completionSetUp(file, state.range(0), clock, serial);
  SettingsDefaults defaults(file);
  Ledger ledger(defaults, clock);
  int n = 0;
  const auto complete = [&] {
    ledger.record(batch(3, serial, clock.now()));
    defaults.setData(QStringLiteral("progression"), progressionValue(n++));
  };
  for (auto _ : state) {
    clock.advance(60);
    if constexpr (batched) {
      DefaultsBatch oneWrite(defaults);
      complete();
    } else {
      complete();
    }
  }
  state.counters["file_bytes"] = double(QFileInfo(file).size());
  state.counters["file_writes_per_completion"] =
      benchmark::Counter(double(defaults.fileWrites()), benchmark::Counter::kAvgIterations);
}

// The store before batching existed: five writes per completion.
void BM_BatchCompletionUnbatched(benchmark::State& state) { completion<false>(state); }
// As the application completes a batch: within one DefaultsBatch.
void BM_BatchCompletion(benchmark::State& state) { completion<true>(state); }

}  // namespace

BENCHMARK(BM_RecordSettingsFile)->Arg(1)->Arg(10)->Arg(45)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordInMemory)->Arg(1)->Arg(10)->Arg(45)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkSettingsFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YearOfDailyUse)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BatchCompletionUnbatched)->Arg(200'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchCompletion)->Arg(200'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

namespace {

// A hand-made "ledger.days" of a million tallies for days still to come, loaded and then
// written after one batch. In memory, so the figure is the ledger's own cost.
void BM_LoadFutureDaysThenRecord(benchmark::State& state) {
  constexpr int kFutureDays = 1'000'000;
  const Date now = kStart + 12 * 3600;
  QByteArray days = "[";
  days.reserve(kFutureDays * 40);
  for (int i = 0; i < kFutureDays; ++i) {
    if (i > 0) days += ',';
    days += QByteArray::number(qint64(kStart) + qint64(i + 3) * 86400);
    days += R"(,{"count":3,"bytes":7500000})";
  }
  days += ']';
  int serial = 0;
  const QByteArray recent =
      LedgerFormat::encodeRecent(batch(Ledger::maxRecent, serial, now - 3600));

  FakeClock clock(now, kBerlin);
  qsizetype kept = 0;
  qsizetype written = 0;
  for (auto _ : state) {
    MemoryDefaults defaults;
    defaults.setData(Ledger::kDaysKey, days);
    defaults.setData(Ledger::kRecentKey, recent);
    Ledger ledger(defaults, clock);
    ledger.record(batch(1, serial, now));
    kept = ledger.days().size();
    written = defaults.data(Ledger::kDaysKey)->size();
  }
  state.counters["stored_days_bytes"] = double(days.size());
  state.counters["days_kept"] = double(kept);
  state.counters["days_bytes_written"] = double(written);
}

}  // namespace

BENCHMARK(BM_LoadFutureDaysThenRecord)->Unit(benchmark::kMillisecond);
