// A batch of ten thousand items against the same items fed a hundred at a time: whatever the
// batch's size, the ledger, the progression and the undo history end up the same.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QSignalSpy>
#include <atomic>
#include <memory>

#include "app/BatchRecords.h"
#include "app/IntakePipeline.h"
#include "app/ProgressionSlots.h"
#include "app/SerialQueue.h"
#include "app/UndoHistory.h"
#include "common/FileUrl.h"
#include "platform/fakes/FakeBin.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/PosixFileSystem.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;

namespace {

constexpr int kItems = 10000;

// Each reading is a minute and a half after the one before: ten thousand items span ten days,
// across the change to summer time in Berlin on 31 March 2024.
class SteppingClock final : public Clock {
 public:
  static constexpr Date kStart = 733431600;  // 2024-03-29 20:00 in Berlin
  static constexpr double kStep = 90;
  Date now() const override { return kStart + kStep * double(m_readings++); }
  QTimeZone timeZone() const override { return QTimeZone("Europe/Berlin"); }

 private:
  mutable std::atomic<qint64> m_readings = 0;
};

// What the application wires into every batch, on fakes but the file system (sizes and the
// folder flag come from the disk).
struct Feeding {
  Feeding()
      : settings(defaults),
        clock(SteppingClock::kStart + SteppingClock::kStep * kItems, QTimeZone("Europe/Berlin")),
        ledger(defaults, clock),
        progression(defaults, clock, nullptr, &ledger),
        undo(alerts, [](const RestorableRecords&) {}),
        work("org.emberpot.Emberpot.work"),
        pipeline(settings, alerts, {bin, fs}, work, itemClock) {
    IntakeSlots& hooks = pipeline.intakeSlots();
    BatchRecords::install(hooks, ledger);
    ProgressionSlots::install(
        hooks, [this]() -> Progression& { return progression; }, fs);
    hooks.undo = [this](Batch& b) { undo.registerBatch(std::move(b.restorable)); };
  }

  void feed(const QList<QUrl>& urls, qsizetype chunk) {
    for (qsizetype i = 0; i < urls.size(); i += chunk) {
      QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
      pipeline.consume(urls.mid(i, chunk), false);
      ASSERT_TRUE(done.wait(60000));
    }
  }

  MemoryDefaults defaults;
  Settings settings;
  ScriptedAlerts alerts;
  FakeBin bin;
  PosixFileSystem fs;
  SteppingClock itemClock;
  FakeClock clock;
  Ledger ledger;
  Progression progression;
  UndoHistory undo;
  SerialQueue work;
  IntakePipeline pipeline;
};

// Names with and without extensions, in both cases; every seventh item a folder, every third
// with a byte in it.
QList<QUrl> makeItems() {
  const QByteArray dir = home() + "/many";
  mkdir(dir.constData(), 0755);
  const char* extensions[] = {".txt", ".JPG", ".jpg", ".tar.gz", "", ".pdf", ".Md"};
  QList<QUrl> urls;
  for (int i = 0; i < kItems; ++i) {
    const QByteArray path = dir + "/item" + QByteArray::number(i) + extensions[i % 7];
    if (i % 7 == 3) {
      mkdir(path.constData(), 0755);
    } else {
      test::makeFile(path, i % 3 == 0 ? "x" : "");
    }
    urls.append(FileUrl::fromPath(path));
  }
  return urls;
}

Sacrifice withoutId(Sacrifice s) {
  s.id = QUuid();
  return s;
}

}  // namespace

TEST(BigBatch, OneBatchOfTenThousandEndsAsTheSameItemsInBatchesOfAHundred) {
  const QList<QUrl> items = makeItems();
  Feeding whole;
  whole.feed(items, kItems);
  Feeding parts;
  parts.feed(items, 100);

  EXPECT_EQ(whole.ledger.count(), kItems);
  EXPECT_EQ(whole.ledger.count(), parts.ledger.count());
  EXPECT_GT(whole.ledger.bytes(), 0);
  EXPECT_EQ(whole.ledger.bytes(), parts.ledger.bytes());
  EXPECT_GE(whole.ledger.days().size(), 10);
  EXPECT_EQ(whole.ledger.days(), parts.ledger.days());
  // Item i was disposed of at the i-th reading of the clock; its day, asked of the calendar.
  QMap<Date, qint64> perDay;
  for (int i = 0; i < kItems; ++i) {
    ++perDay[Dates::startOfDay(SteppingClock::kStart + SteppingClock::kStep * i,
                               QTimeZone("Europe/Berlin"))];
  }
  ASSERT_EQ(whole.ledger.days().keys(), perDay.keys());
  for (auto it = perDay.cbegin(); it != perDay.cend(); ++it) {
    EXPECT_EQ(whole.ledger.days().value(it.key()).count, it.value());
  }
  for (const char* key : {"ledger.count", "ledger.bytes", "ledger.days"}) {
    EXPECT_EQ(whole.defaults.data(QString::fromLatin1(key)),
              parts.defaults.data(QString::fromLatin1(key)))
        << key;
  }
  ASSERT_EQ(whole.ledger.recent().size(), Ledger::maxRecent);
  ASSERT_EQ(parts.ledger.recent().size(), Ledger::maxRecent);
  EXPECT_EQ(whole.ledger.recent().first().name, "item9999.tar.gz");  // the last fed, first
  for (int i = 0; i < Ledger::maxRecent; ++i) {
    EXPECT_EQ(withoutId(whole.ledger.recent()[i]), withoutId(parts.ledger.recent()[i])) << i;
  }

  // The counters; achievements unlock in other calls, so only which of them is compared.
  Progress a = whole.progression.progress();
  Progress b = parts.progression.progress();
  EXPECT_EQ(a.items, kItems);
  EXPECT_EQ(a.folders, kItems / 7 + (kItems % 7 > 3 ? 1 : 0));
  EXPECT_EQ(a.extensions, (QSet<QString>{"txt", "jpg", "gz", "pdf", "md"}));
  EXPECT_EQ(QSet<QString>(a.unlocked.cbegin(), a.unlocked.cend()),
            QSet<QString>(b.unlocked.cbegin(), b.unlocked.cend()));
  a.unlocked.clear();
  b.unlocked.clear();
  EXPECT_EQ(a, b);

  // One step for the whole batch, a hundred for the parts: the same items to put back.
  EXPECT_EQ(whole.undo.undoTitle(), "Undo Sacrifice of 10000 Items");
  EXPECT_EQ(whole.undo.stack().count(), 1);
  EXPECT_EQ(parts.undo.stack().count(), kItems / 100);
  EXPECT_EQ(parts.undo.undoTitle(), "Undo Sacrifice of 100 Items");
  EXPECT_TRUE(whole.pipeline.inFlight().isEmpty());
}
