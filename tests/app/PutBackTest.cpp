/*
 * Exercises taking back what was fed: files below a temporary home go through a real pipeline into
 * the home's trash, and are then put back, deleted for good or undone as a batch, with the disk,
 * the ledger and the alerts checked afterwards. Disposal and Put Back share one serial queue, so
 * they run in the order they were queued, and they share one gate, so their alerts open one at a
 * time. `finished` comes after the records are marked and any alert is answered; tests therefore
 * set up a spy before starting work. Records returned from feeding are copies and must be looked
 * up again to see their marks.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <iostream>

#include "app/BatchRecords.h"
#include "app/IntakePipeline.h"
#include "app/PutBack.h"
#include "app/SerialQueue.h"
#include "app/SlotChain.h"
#include "app/UndoHistory.h"
#include "common/FileUrl.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/TrashInfo.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;
using test::lexists;
using test::makeFile;

namespace {

// Hidden entries are listed too, so leftovers with a dot name are not overlooked. A folder that
// does not exist gives an empty list as well.
QStringList entries(const QByteArray& dir) {
  return QDir(QString::fromUtf8(dir))
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray trashDir() { return FreedesktopBin::homeTrashPath(); }
// The info file is named after the item's name inside the Bin, not its original one: an item lying
// there as report.2.pdf has info/report.2.pdf.trashinfo.
QByteArray infoOf(const Sacrifice& s) {
  return trashDir() + "/info/" + FileUrl::lastComponent(FileUrl::path(*s.trashed)) + ".trashinfo";
}
// This and the helpers beside it dereference an optional without a check, so they are only for
// records that were given a Bin location.
QByteArray originalOf(const Sacrifice& s) { return FileUrl::path(*s.original); }
QByteArray trashedOf(const Sacrifice& s) { return FileUrl::path(*s.trashed); }

// The real Bin, logging what is asked of it; restores of paths in `failRestore` are refused as
// a locked item would be.
class LoggingBin final : public Bin {
 public:
  // `refusal`, `originalPath` and `holds` only ask something and are passed on unlogged; the log
  // lists just the requests that would change the Bin.
  std::optional<QString> refusal(const QByteArray& path) override { return m_real.refusal(path); }
  std::expected<Trashed, FileError> trash(const QByteArray& path) override {
    // Logged before the attempt, so a request that fails is in the log too.
    log.append("trash " + FileUrl::lastComponent(path));
    return m_real.trash(path);
  }
  std::optional<QByteArray> originalPath(const QByteArray& trashed) override {
    return m_real.originalPath(trashed);
  }
  bool holds(const QByteArray& trashed, const BinEntry& made) override {
    return m_real.holds(trashed, made);
  }
  std::expected<void, FileError> restore(const QByteArray& trashed,
                                         const std::optional<BinEntry>& made,
                                         const QByteArray& destination) override {
    // Named after the destination, while `erase` logs the name inside the Bin; for an item renamed
    // in the Bin the two differ.
    log.append("restore " + FileUrl::lastComponent(destination));
    // Refused before the real Bin is reached, so the item and its info file both stay in place and
    // a later try can succeed.
    if (failRestore.contains(trashed)) {
      return std::unexpected(FileError::fromErrno(
          EPERM, QStringLiteral("Couldn't put back it: Operation not permitted.")));
    }
    return m_real.restore(trashed, made, destination);
  }
  std::expected<void, FileError> erase(const QByteArray& trashed,
                                       const std::optional<BinEntry>& made) override {
    log.append("erase " + FileUrl::lastComponent(trashed));
    return m_real.erase(trashed, made);
  }

  // Jobs on the work queue append here, so a test reads or clears it only once they are finished
  // or while the queue is held by `blockWork`.
  QList<QByteArray> log;
  QSet<QByteArray> failRestore;

 private:
  FreedesktopBin m_real;
};

// Feeding, records, Put Back and undo wired together as the controller wires them, over the
// real Bin in the test's temporary home.
class PutBackTest : public ::testing::Test {
 public:  // the edge-case tables reach into the fixture
  PutBackTest()
      : settings(defaults),
        clock(5000.0),
        ledger(defaults, clock),
        work("org.emberpot.Emberpot.work"),
        pipeline(settings, alerts, {bin, fs}, work, clock),
        putBack(ledger, pipeline.gate(), {bin, fs}, work),
        undo(alerts, [this](const RestorableRecords& r) { putBack.restoreBatch(r); }) {
    // This has to come first: the slots set below wrap the ones it installs. `after` runs the
    // installed success slot before ours, which is why the newest record is already there to be
    // copied.
    BatchRecords::install(pipeline.intakeSlots(), ledger);
    // Every record of the batch, gathered on the work queue as the batch gathers them.
    pipeline.intakeSlots().success = after(
        pipeline.intakeSlots().success,
        [this](Batch& b, const SuccessEntry&) { gathering.append(b.records.newest().last()); });
    // The capture copies the installed slot before the assignment replaces it, so the original
    // still runs. Emptying `gathering` in the same step keeps one batch's records out of the next.
    pipeline.intakeSlots().records = [this, recordSlot = pipeline.intakeSlots().records](Batch& b) {
      recordSlot(b);
      lastBatch = std::exchange(gathering, {});
    };
    // Moves the restorable records out of the batch into the undo step; nothing may read them from
    // the batch after this.
    pipeline.intakeSlots().undo = [this](Batch& b) { undo.registerBatch(std::move(b.restorable)); };
  }

  // Resets the disk only. Tests that loop over cases call it again by hand, and then the ledger,
  // the undo steps, the Bin's log and the alerts still hold what earlier cases left, so those
  // tests replace `alerts` themselves.
  void SetUp() override {
    std::error_code ignored;
    std::filesystem::remove_all(trashDir().toStdString(), ignored);
    docs = home() + "/docs";
    std::filesystem::remove_all(docs.toStdString(), ignored);
    std::filesystem::create_directories(docs.toStdString());
  }

  QByteArray path(const QByteArray& name) const { return docs + "/" + name; }

  // Creates the named files under docs/, feeds them and waits for the batch to finish.
  QList<Sacrifice> feed(const QList<QByteArray>& names) {
    QList<QUrl> urls;
    for (const QByteArray& n : names) {
      // The content is the name relative to docs/, so reading a file later tells which item landed
      // there, even under another name.
      makeFile(path(n), n);
      urls.append(FileUrl::fromPath(path(n)));
    }
    return feedUrls(urls);
  }
  // Clearing `lastBatch` first keeps a batch without successes from returning the records of the
  // one before. The wait runs the event loop, which lets the pipeline's alerts and slots run
  // before this returns.
  QList<Sacrifice> feedUrls(const QList<QUrl>& urls) {
    lastBatch.clear();
    QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
    pipeline.consume(urls, false);
    EXPECT_TRUE(done.wait(20000));
    return lastBatch;
  }
  // Numbers start at 1 while list indexes start at 0: with the stem "f", the record at index 4 is
  // f5.txt.
  static QList<QByteArray> numbered(const QByteArray& stem, int n) {
    QList<QByteArray> names;
    for (int i = 1; i <= n; ++i) names.append(stem + QByteArray::number(i) + ".txt");
    return names;
  }

  // Runs `call`; when it queued work, waits until that work is marked in the ledger.
  template <typename Call>
  bool andWait(Call call) {
    // Set up before the call, since the work may be done by the time the call returns. A call that
    // returns false has queued nothing, so waiting for `finished` would only run into the timeout.
    QSignalSpy done(&putBack, &PutBack::finished);
    if (!call()) return false;
    EXPECT_TRUE(done.wait(20000));
    return true;
  }
  bool restore(const QList<Sacrifice>& r) {
    return andWait([&] { return putBack.restore(r); });
  }
  bool deleteNow(const QList<Sacrifice>& r) {
    return andWait([&] { return putBack.deleteImmediately(r); });
  }
  // For a step that still has something to put back. `undoOrBeep` also returns true for a step
  // whose records are all dealt with; tests of that case call it directly and do not wait.
  bool undoLast() {
    return andWait([&] { return undo.undoOrBeep(); });
  }

  // Looks the record up by id because the copy in hand keeps the state it had when fed. A record
  // the history has dropped comes back as a default one, so checks that a mark is absent prove
  // nothing for it.
  Sacrifice current(const Sacrifice& s) const { return ledger.find(s.id).value_or(Sacrifice{}); }

  // Holds the work queue until the returned function is called.
  std::function<void()> blockWork() {
    // Shared by the queued job and the returned function, so the semaphore lives until both are
    // done with it. The release has to be called, or everything queued behind the job stays stuck.
    auto gate = std::make_shared<QSemaphore>();
    work.async([gate] { gate->acquire(); });
    return [gate] { gate->release(); };
  }

  // The order of these fields matters: each is built from ones above it and destroyed before them.
  // `undo` comes after `putBack`, which its callback uses, and `pipeline` before `putBack`, which
  // takes its gate.
  MemoryDefaults defaults;
  Settings settings;
  FakeClock clock;
  Ledger ledger;
  ScriptedAlerts alerts;
  LoggingBin bin;
  PosixFileSystem fs;
  SerialQueue work;
  IntakePipeline pipeline;
  PutBack putBack;
  UndoHistory undo;
  QList<Sacrifice> lastBatch;
  QList<Sacrifice> gathering;  // on the work queue while a batch runs
  QByteArray docs;
};

}  // namespace

TEST_F(PutBackTest, UndoRightAfterFeedingPutsTheBatchBackAndLeavesNothingToRedo) {
  const QList<Sacrifice> batch = feed({"a.txt", "b.txt", "c.txt"});
  ASSERT_EQ(batch.size(), 3);
  // One info file for each item; the undo has to remove these along with the files, which the
  // checks for empty folders below confirm.
  EXPECT_EQ(entries(trashDir() + "/info").size(), 3);
  EXPECT_TRUE(undo.canUndo());
  EXPECT_EQ(undo.undoTitle(), "Undo Sacrifice of 3 Items");
  EXPECT_EQ(undo.redoTitle(), "Redo");

  ASSERT_TRUE(undoLast());
  for (const Sacrifice& s : batch) {
    EXPECT_TRUE(lexists(originalOf(s))) << s.name.toStdString();
    // The fake clock stands at 5000, so that is the time each record is marked with.
    EXPECT_EQ(current(s).restored, std::optional<Date>(5000.0));
    EXPECT_FALSE(current(s).lost.has_value());
  }
  EXPECT_TRUE(entries(trashDir() + "/files").isEmpty());
  EXPECT_TRUE(entries(trashDir() + "/info").isEmpty());
  EXPECT_FALSE(undo.canUndo());
  // Undoing leaves no redo step, since feeding the files again is not something the history
  // offers.
  EXPECT_FALSE(undo.canRedo());
  EXPECT_EQ(undo.undoTitle(), "Undo");
  EXPECT_EQ(undo.redoTitle(), "Redo");
  EXPECT_EQ(alerts.beeps(), 0);

  // Nothing left: a beep and nothing else.
  const QByteArray before = defaults.data(Ledger::kRecentKey).value_or("");
  EXPECT_FALSE(undo.undoOrBeep());
  EXPECT_EQ(alerts.beeps(), 1);
  EXPECT_TRUE(alerts.shown().isEmpty());
  // Compares the stored bytes, so a ledger changed by the empty undo would show.
  EXPECT_EQ(defaults.data(Ledger::kRecentKey).value_or(""), before);
}

TEST_F(PutBackTest, EachBatchWithRestorableRecordsRegistersOneNamedStep) {
  struct Case {
    const char* what;
    DisposeMode mode;
    int files;
    // These count towards the batch but not towards the title: in the second case 12 items are
    // fed, 3 of them fail, and the title says 9.
    int missing;  // fed but absent, so they fail
    const char* title;
  };
  const Case cases[] = {
      {"one file", DisposeMode::bin, 1, 0, "Undo Sacrifice"},
      {"named after the restorable records, not the batch", DisposeMode::bin, 9, 3,
       "Undo Sacrifice of 9 Items"},
      {"dissolved: nothing to undo", DisposeMode::dissolve, 2, 0, "Undo"},
      {"every item failed", DisposeMode::bin, 0, 2, "Undo"},
  };
  // Without this the dissolve case would stop to ask first.
  settings.setConfirmDissolve(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Steps from the previous case would otherwise still be on the stack and give a title where
    // none is expected.
    undo.stack().clear();
    alerts = ScriptedAlerts();
    settings.setMode(c.mode);
    QList<QUrl> urls;
    for (int i = 0; i < c.missing; ++i)
      urls.append(FileUrl::fromPath(path("gone" + QByteArray::number(i))));
    // The first four letters of the case's name become the stem, as in "name1.txt" to "name9.txt".
    // The disk is not reset between cases, so this keeps their file names apart.
    for (const QByteArray& n : numbered(QByteArray(c.what).left(4), c.files)) {
      makeFile(path(n));
      urls.append(FileUrl::fromPath(path(n)));
    }
    feedUrls(urls);
    EXPECT_EQ(undo.undoTitle(), c.title);
    EXPECT_EQ(undo.canUndo(), c.title != QLatin1String("Undo"));
  }
}

TEST_F(PutBackTest, UndoOfABatchOf45PutsAll45Back) {
  const QList<Sacrifice> batch = feed(numbered("item", 45));
  ASSERT_EQ(batch.size(), 45);
  // The count covers everything ever recorded, while `recent` stops at 40. With 45 items, 5
  // records are no longer in the history, so the undo has to work from the records its own step
  // holds.
  EXPECT_EQ(ledger.count(), 45);
  EXPECT_EQ(undo.undoTitle(), "Undo Sacrifice of 45 Items");
  ASSERT_TRUE(undoLast());
  for (const Sacrifice& s : batch) EXPECT_TRUE(lexists(originalOf(s))) << s.name.toStdString();
  EXPECT_TRUE(entries(trashDir() + "/files").isEmpty());
  EXPECT_TRUE(entries(trashDir() + "/info").isEmpty());
  // The history keeps only the newest 40; all of them are marked, the rest are simply gone.
  ASSERT_EQ(ledger.recent().size(), 40);
  for (const Sacrifice& s : ledger.recent()) EXPECT_TRUE(s.restored.has_value());
  EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(PutBackTest, UndoingTwoBatchesPutsBackTheNewerFirst) {
  const QList<Sacrifice> a = feed({"a1.txt", "a2.txt"});
  const QList<Sacrifice> b = feed({"b1.txt"});
  // The title belongs to the newest step, with its single file; the batch of two surfaces only
  // after that step is used up.
  EXPECT_EQ(undo.undoTitle(), "Undo Sacrifice");

  ASSERT_TRUE(undoLast());
  EXPECT_TRUE(lexists(originalOf(b[0])));
  for (const Sacrifice& s : a) EXPECT_FALSE(lexists(originalOf(s)));
  EXPECT_EQ(undo.undoTitle(), "Undo Sacrifice of 2 Items");

  ASSERT_TRUE(undoLast());
  for (const Sacrifice& s : a) EXPECT_TRUE(lexists(originalOf(s)));
  EXPECT_FALSE(undo.canUndo());
  EXPECT_FALSE(undo.canRedo());
}

TEST_F(PutBackTest, UndoAfterADissolvedBatchUndoesTheBinBatchBeforeIt) {
  const QList<Sacrifice> binned = feed({"keep.txt"});
  settings.setMode(DisposeMode::dissolve);
  settings.setConfirmDissolve(false);
  feed({"gone.txt"});
  EXPECT_FALSE(lexists(path("gone.txt")));
  // The dissolved batch registered no step, so the newest one is still that of keep.txt.
  ASSERT_TRUE(undoLast());
  EXPECT_TRUE(lexists(originalOf(binned[0])));
}

TEST_F(PutBackTest, UndoOfABatchPutBackFromTheHistoryOnlyBeeps) {
  const QList<Sacrifice> batch = feed({"a.txt", "b.txt"});
  // Goes through the history rather than the undo step, which therefore stays on the stack with
  // nothing left to do.
  ASSERT_TRUE(restore(ledger.recent()));
  EXPECT_EQ(alerts.beeps(), 0);

  EXPECT_TRUE(undo.undoOrBeep());  // the step is there, but nothing in it is left to put back
  EXPECT_EQ(alerts.beeps(), 1);
  EXPECT_TRUE(alerts.shown().isEmpty());
  EXPECT_FALSE(undo.canUndo());
  EXPECT_FALSE(undo.canRedo());
  for (const Sacrifice& s : batch) EXPECT_FALSE(current(s).lost.has_value());
}

// The undo settles on the main thread which records go ahead: not those the history has put
// back since, nor those a Put Back under way holds; each of the rest exactly once.
TEST_F(PutBackTest, UndoSkipsWhatTheHistoryPutBackOrIsPuttingBack) {
  const QList<Sacrifice> batch = feed({"a.txt", "b.txt", "c.txt", "d.txt"});
  ASSERT_EQ(batch.size(), 4);
  ASSERT_TRUE(restore({batch[0]}));  // done before the undo
  const auto release = blockWork();
  QSignalSpy finished(&putBack, &PutBack::finished);
  // The held queue keeps this one unfinished, so b.txt is neither restored nor free when the undo
  // picks its records.
  ASSERT_TRUE(putBack.restore({batch[1]}));  // still queued when the undo comes
  // Drops the four disposals and the restore of a.txt, so what is logged from here on is b.txt
  // from this Put Back, then c.txt and d.txt from the undo.
  bin.log.clear();
  ASSERT_TRUE(undo.undoOrBeep());
  EXPECT_EQ(alerts.beeps(), 0);
  release();
  // Two calls each send `finished`. The count is checked before each wait because a wait only
  // notices a signal that comes after it starts.
  while (finished.count() < 2 && finished.wait(20000)) {
  }
  ASSERT_EQ(finished.count(), 2);
  EXPECT_EQ(bin.log, (QList<QByteArray>{"restore b.txt", "restore c.txt", "restore d.txt"}));
  for (const Sacrifice& s : batch) {
    EXPECT_TRUE(lexists(originalOf(s))) << s.name.toStdString();
    EXPECT_TRUE(current(s).restored.has_value());
    EXPECT_FALSE(current(s).lost.has_value());
  }
  EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(PutBackTest, PutBackEdgeCases) {
  struct Case {
    const char* what;
    // Changes the world after feeding docs/sub/report.pdf.
    std::function<void(PutBackTest&, const Sacrifice&)> meanwhile;
    const char* landsAt;  // relative to docs, or nullptr when it stays put
    bool lost;
  };
  const Case cases[] = {
      {"nothing changed", [](PutBackTest&, const Sacrifice&) {}, "sub/report.pdf", false},
      {"its folder was deleted",
       [](PutBackTest& t, const Sacrifice&) {
         std::filesystem::remove_all(t.path("sub").toStdString());
       },
       "sub/report.pdf", false},
      {"its name and the next are taken",
       [](PutBackTest& t, const Sacrifice&) {
         // Both "report.pdf" and "report 2.pdf" exist, so the first free name is "report 3.pdf",
         // and neither newer file is overwritten.
         makeFile(t.path("sub/report.pdf"), "new");
         makeFile(t.path("sub/report 2.pdf"), "newer");
       },
       "sub/report 3.pdf", false},
      {"emptied from the Bin",
       [](PutBackTest&, const Sacrifice& s) {
         std::filesystem::remove(trashedOf(s).toStdString());
         std::filesystem::remove(infoOf(s).toStdString());
       },
       nullptr, true},
      {"its Bin record is missing",
       [](PutBackTest&, const Sacrifice& s) { std::filesystem::remove(infoOf(s).toStdString()); },
       nullptr, true},
      {"another tool put it back and a stranger took its place in the Bin",
       [](PutBackTest& t, const Sacrifice& s) {
         std::filesystem::rename(trashedOf(s).toStdString(),
                                 t.path("sub/report.pdf").toStdString());
         std::filesystem::remove(infoOf(s).toStdString());
         makeFile(t.path("other/report.pdf"), "stranger");
         // Confirms the setup: the name was freed just before, so the stranger gets exactly the
         // path our record points to.
         ASSERT_EQ(t.bin.trash(t.path("other/report.pdf"))->location, trashedOf(s));
       },
       nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's own reset ran once before the test; each case needs a fresh Bin and docs
    // folder, or names taken by the last case would change where things land.
    SetUp();
    alerts = ScriptedAlerts();
    const QList<Sacrifice> batch = feed({"sub/report.pdf"});
    ASSERT_EQ(batch.size(), 1);
    const Sacrifice s = batch[0];
    c.meanwhile(*this, s);
    // Taken before the Put Back so that the failing cases can compare afterwards. When the Bin was
    // emptied, this is false and the info reads as empty, and both must stay so.
    const bool strangerInBin = lexists(trashedOf(s));
    const QByteArray strangerInfo = test::readFile(infoOf(s));

    ASSERT_TRUE(restore({s}));
    const Sacrifice after = current(s);
    if (c.landsAt) {
      EXPECT_EQ(test::readFile(path(c.landsAt)), "sub/report.pdf");
      EXPECT_TRUE(after.restored.has_value());
      EXPECT_FALSE(lexists(trashedOf(s)));
      EXPECT_FALSE(lexists(infoOf(s)));
      EXPECT_TRUE(alerts.shown().isEmpty());
    } else {
      EXPECT_EQ(after.lost, std::optional<bool>(true));
      EXPECT_FALSE(after.restored.has_value());
      // Whatever is in the Bin under that name now is left exactly as it was.
      EXPECT_EQ(lexists(trashedOf(s)), strangerInBin);
      EXPECT_EQ(test::readFile(infoOf(s)), strangerInfo);
      EXPECT_EQ(alerts.beeps(), 1);
      ASSERT_EQ(alerts.shown().size(), 1);
      EXPECT_EQ(alerts.shown()[0].message, "Couldn't put back report.pdf");
      EXPECT_EQ(alerts.shown()[0].informative, "report.pdf is no longer in the Bin.");
    }
    // Holds either way: a restored record and a lost one are both settled and are not offered
    // again.
    EXPECT_FALSE(after.canRestore());
  }
}

TEST_F(PutBackTest, PutBackThroughALinkedFolderIsStillOurs) {
  // The Bin records the resolved location; the record keeps the one the user fed.
  // Its folder below the link may even be gone by then.
  makeFile(path("real/a.txt"));
  makeFile(path("real/sub/b.txt"));
  // docs/link points to docs/real, so link/a.txt and real/a.txt are one file under two paths. A
  // plain comparison of the record's path with the Bin's would take our own item for a stranger's.
  ASSERT_EQ(symlink((docs + "/real").constData(), (docs + "/link").constData()), 0);
  const QList<Sacrifice> batch =
      feedUrls({FileUrl::fromPath(path("link/a.txt")), FileUrl::fromPath(path("link/sub/b.txt"))});
  ASSERT_EQ(batch.size(), 2);
  // With real/sub gone, link/sub leads nowhere either, and the Put Back has to make the folder
  // again through the link.
  std::filesystem::remove_all(path("real/sub").toStdString());
  ASSERT_TRUE(restore(batch));
  for (const Sacrifice& s : batch) EXPECT_TRUE(current(s).restored.has_value());
  EXPECT_TRUE(lexists(path("real/a.txt")));
  EXPECT_TRUE(lexists(path("real/sub/b.txt")));
  EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(PutBackTest, PutBackThroughALinkRemovedSinceStillRestores) {
  // The Bin recorded the real folder; the record keeps the linked one, which is gone by now.
  makeFile(path("real/a.txt"), "a");
  ASSERT_EQ(symlink((docs + "/real").constData(), (docs + "/link").constData()), 0);
  const QList<Sacrifice> batch = feedUrls({FileUrl::fromPath(path("link/a.txt"))});
  ASSERT_EQ(batch.size(), 1);
  // Removes the link only; docs/real stays, yet the item goes back to the path the user knew, in a
  // new folder named link.
  ASSERT_EQ(unlink(path("link").constData()), 0);
  ASSERT_TRUE(restore(batch));
  EXPECT_TRUE(current(batch[0]).restored.has_value());
  EXPECT_FALSE(current(batch[0]).lost.has_value());
  EXPECT_EQ(test::readFile(path("link/a.txt")), "a");
  // `symlink_status` does not follow links, so this is true only for a real folder and would fail
  // if the link had been made again.
  EXPECT_TRUE(
      std::filesystem::is_directory(std::filesystem::symlink_status(path("link").toStdString())));
  EXPECT_TRUE(entries(trashDir() + "/files").isEmpty());
  EXPECT_TRUE(alerts.shown().isEmpty());
}

namespace {

// Runs a trash-cli command in `dir`, answering its question with `input`; false when it fails.
bool trashCli(const QString& command, const QStringList& arguments, const QByteArray& dir,
              const QByteArray& input = {}) {
  QProcess p;
  p.setWorkingDirectory(QString::fromLocal8Bit(dir));
  p.start(command, arguments);
  if (!p.waitForStarted()) return false;
  p.write(input);
  // Ends the input, so a command that asks for more than `input` answers meets the end of it
  // instead of waiting until the timeout.
  p.closeWriteChannel();
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

TEST_F(PutBackTest, AStaleRecordNeverActsOnWhatOthersPutInTheBinUnderItsName) {
  // Another tool puts the item back, and a new file of the same path goes to the Bin under the
  // same name, with a record naming the same original location.
  struct Way {
    const char* what;
    bool needsTrashCli;
    std::function<void(PutBackTest&, const Sacrifice&)> putBack;
    std::function<void(PutBackTest&, const Sacrifice&)> trashNew;
  };
  const Way ways[] = {
      {"by hand", false,
       [](PutBackTest& t, const Sacrifice& s) {
         std::filesystem::rename(trashedOf(s).toStdString(), t.path("report.pdf").toStdString());
         std::filesystem::remove(infoOf(s).toStdString());
       },
       [](PutBackTest& t, const Sacrifice& s) {
         // The info names the same original path as ours but carries another deletion date, so a
         // check of the path alone would be fooled.
         ASSERT_TRUE(makeFile(infoOf(s), TrashInfo::format(t.path("report.pdf"),
                                                           QByteArray("2001-02-03T04:05:06"))));
         std::filesystem::rename(t.path("report.pdf").toStdString(), trashedOf(s).toStdString());
       }},
      {"with trash-cli", true,
       [](PutBackTest& t, const Sacrifice&) {
         // trash-restore lists what it found and asks for a number; the only match is number 0.
         ASSERT_TRUE(trashCli("trash-restore", {QString::fromLocal8Bit(t.path("report.pdf"))},
                              t.docs, "0\n"));
       },
       [](PutBackTest& t, const Sacrifice&) {
         ASSERT_TRUE(trashCli("trash-put", {QString::fromLocal8Bit(t.path("report.pdf"))}, t.docs));
       }},
  };
  const bool haveTrashCli = !QStandardPaths::findExecutable("trash-put").isEmpty() &&
                            !QStandardPaths::findExecutable("trash-restore").isEmpty();
  for (const Way& way : ways) {
    // Put Back and Delete Now each have to recognise the stranger, so each way is run once for
    // both.
    for (const bool erase : {false, true}) {
      SCOPED_TRACE(std::string(way.what) + (erase ? ", Delete Now" : ", Put Back"));
      if (way.needsTrashCli && !haveTrashCli) {
        std::cout << "trash-cli is not installed: skipping " << way.what << "\n";
        continue;
      }
      SetUp();
      alerts = ScriptedAlerts();
      const Sacrifice s = feed({"report.pdf"})[0];
      way.putBack(*this, s);
      // A failed ASSERT inside one of the lambdas leaves only that lambda, so the state it should
      // have produced is checked again here.
      ASSERT_EQ(test::readFile(path("report.pdf")), "report.pdf");
      // Kept aside, so that the new file cannot be given the old one's inode.
      std::filesystem::rename(path("report.pdf").toStdString(), path("old.pdf").toStdString());
      makeFile(path("report.pdf"), "new");
      way.trashNew(*this, s);
      ASSERT_EQ(test::readFile(trashedOf(s)), "new");
      const QByteArray info = test::readFile(infoOf(s));
      // Name in the Bin and original path now both match our record; only the details kept about
      // the entry itself can tell the two files apart.
      ASSERT_EQ(TrashInfo::parsePath(info), path("report.pdf"));

      ASSERT_TRUE(erase ? deleteNow({s}) : restore({s}));
      EXPECT_EQ(current(s).lost, std::optional<bool>(true));
      EXPECT_FALSE(current(s).restored.has_value() || current(s).deleted.has_value());
      EXPECT_EQ(test::readFile(trashedOf(s)), "new");
      EXPECT_EQ(test::readFile(infoOf(s)), info);
      // The new file stays in the Bin, so neither it nor the old one may turn up at the original
      // path.
      EXPECT_FALSE(lexists(path("report.pdf")));
      EXPECT_EQ(test::readFile(path("old.pdf")), "report.pdf");
    }
  }
}

TEST_F(PutBackTest, TenRecordsWithThreeGoneFromTheBin) {
  const QList<Sacrifice> batch = feed(numbered("f", 10));
  // Indexes 1, 4 and 8 are f2, f5 and f9, the names expected in the alert, in the order of the
  // batch.
  for (int i : {1, 4, 8}) {
    std::filesystem::remove(trashedOf(batch[i]).toStdString());
    std::filesystem::remove(infoOf(batch[i]).toStdString());
  }
  ASSERT_TRUE(restore(batch));
  int restored = 0, lost = 0;
  for (const Sacrifice& s : batch) {
    restored += current(s).restored.has_value();
    lost += current(s).lost.value_or(false);
  }
  EXPECT_EQ(restored, 7);
  EXPECT_EQ(lost, 3);
  // All failures of one call share a single alert, with a line for each item.
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_EQ(alerts.shown()[0].message, "Couldn't put back 3 items");
  EXPECT_EQ(alerts.shown()[0].informative,
            "f2.txt: f2.txt is no longer in the Bin.\n"
            "f5.txt: f5.txt is no longer in the Bin.\n"
            "f9.txt: f9.txt is no longer in the Bin.");
}

TEST_F(PutBackTest, APlatformFailureLeavesTheRecordRestorable) {
  const QList<Sacrifice> batch = feed({"locked.txt", "fine.txt"});
  // Keyed by the path inside the Bin, so only the first of the two is refused and the second must
  // still go through.
  bin.failRestore.insert(trashedOf(batch[0]));
  ASSERT_TRUE(restore(batch));
  // A refusal says nothing about the item being gone, so unlike a missing item the record is not
  // marked lost.
  EXPECT_TRUE(current(batch[0]).canRestore());
  EXPECT_TRUE(lexists(trashedOf(batch[0])));
  EXPECT_TRUE(lexists(infoOf(batch[0])));
  EXPECT_TRUE(current(batch[1]).restored.has_value());
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_EQ(alerts.shown()[0].message, "Couldn't put back locked.txt");
  EXPECT_EQ(alerts.shown()[0].informative, "Couldn't put back it: Operation not permitted.");

  // The user can try again once the cause is gone.
  bin.failRestore.clear();
  ASSERT_TRUE(restore({batch[0]}));
  EXPECT_TRUE(current(batch[0]).restored.has_value());
}

TEST_F(PutBackTest, PutBackWaitsForQueuedDisposalsAndSkipsWhatIsUnderWay) {
  const QList<Sacrifice> first = feed({"early.txt"});
  makeFile(path("late.txt"));
  const auto release = blockWork();
  QSignalSpy batchDone(&pipeline, &IntakePipeline::batchCompleted);
  QSignalSpy putDone(&putBack, &PutBack::finished);
  // Queued behind the held job and ahead of the restore below, which fixes the order the log is
  // checked for.
  pipeline.consume({FileUrl::fromPath(path("late.txt"))}, false);
  ASSERT_TRUE(putBack.restore(first));
  // Asked again while the first call is still queued: nothing left for it but a beep.
  EXPECT_FALSE(putBack.restore(first));
  EXPECT_FALSE(putBack.deleteImmediately(first));
  EXPECT_EQ(alerts.beeps(), 2);
  EXPECT_TRUE(alerts.shown().isEmpty());
  release();
  ASSERT_TRUE(putDone.wait(20000));
  // The wait above runs the event loop, so the batch may have completed during it; waiting for a
  // second signal would then time out.
  if (batchDone.isEmpty()) {
    ASSERT_TRUE(batchDone.wait(20000));
  }
  // The log was not cleared after the first feed, so it opens with that disposal.
  EXPECT_EQ(bin.log, (QList<QByteArray>{"trash early.txt", "trash late.txt", "restore early.txt"}));
  EXPECT_TRUE(current(first[0]).restored.has_value());
  EXPECT_FALSE(current(first[0]).lost.has_value());
}

TEST_F(PutBackTest, DeleteNowAsksWithTheNameAndDeletesOnlyOnDelete) {
  const QList<Sacrifice> batch = feed({"report.pdf"});
  const Sacrifice s = batch[0];

  // Answers with the second button, index 1. The false from `deleteNow` means that nothing was
  // queued.
  alerts.answer({1, false});  // Cancel
  EXPECT_FALSE(deleteNow({s}));
  ASSERT_EQ(alerts.shown().size(), 1);
  const AlertRequest asked = alerts.shown()[0];
  EXPECT_EQ(asked.message, "Are you sure you want to delete “report.pdf” immediately?");
  EXPECT_EQ(asked.informative, "You can’t undo this action.");
  EXPECT_EQ(asked.buttons, (QStringList{"Delete", "Cancel"}));
  EXPECT_EQ(asked.style, AlertRequest::Style::warning);
  EXPECT_TRUE(lexists(trashedOf(s)));
  EXPECT_TRUE(current(s).canRestore());

  // No answer is scripted this time, so the default applies, which is the first button, "Delete".
  ASSERT_TRUE(deleteNow({s}));
  EXPECT_FALSE(lexists(trashedOf(s)));
  EXPECT_FALSE(lexists(infoOf(s)));
  EXPECT_EQ(current(s).deleted, std::optional<Date>(5000.0));
  EXPECT_EQ(alerts.shown().size(), 2);  // the question only
  EXPECT_EQ(bin.log.last(), "erase report.pdf");

  // Its undo step finds nothing left to put back.
  EXPECT_TRUE(undo.undoOrBeep());
  EXPECT_EQ(alerts.beeps(), 1);
}

TEST_F(PutBackTest, DeleteNowOfSeveralAndOfNoneRestorable) {
  const QList<Sacrifice> batch = feed({"a", "b", "c"});
  EXPECT_EQ(PutBack::deleteConfirmation(batch).message,
            "Are you sure you want to delete these 3 items immediately?");
  // a stays in the history, marked as restored. The next call is given all three records and has
  // to leave this one out of its question.
  ASSERT_TRUE(restore({batch[0]}));

  // Only the two still in the Bin are asked about.
  ASSERT_TRUE(deleteNow(ledger.recent()));
  EXPECT_EQ(alerts.shown().last().message,
            "Are you sure you want to delete these 2 items immediately?");
  EXPECT_TRUE(entries(trashDir() + "/files").isEmpty());
  EXPECT_TRUE(entries(trashDir() + "/info").isEmpty());

  const qsizetype asked = alerts.shown().size();
  // With nothing restorable among the records there is a beep and no question, as the unchanged
  // number of alerts shows.
  EXPECT_FALSE(deleteNow(ledger.recent()));
  EXPECT_EQ(alerts.beeps(), 1);
  EXPECT_EQ(alerts.shown().size(), asked);
}

TEST_F(PutBackTest, DeleteNowNeverErasesWhatIsNoLongerOurs) {
  // Two report.pdf from different folders: the second lies in the Bin as report.2.pdf.
  makeFile(path("x/report.pdf"));
  makeFile(path("y/report.pdf"));
  const QList<Sacrifice> batch =
      feedUrls({FileUrl::fromPath(path("x/report.pdf")), FileUrl::fromPath(path("y/report.pdf"))});
  ASSERT_EQ(batch.size(), 2);
  // The number goes before the extension. The checks below rely on this name, so the setup is
  // confirmed first.
  ASSERT_EQ(FileUrl::lastComponent(trashedOf(batch[1])), "report.2.pdf");

  // The first was put back by another tool and a stranger now has its name in the Bin; the
  // second was emptied from the Bin.
  std::filesystem::rename(trashedOf(batch[0]).toStdString(), path("x/report.pdf").toStdString());
  std::filesystem::remove(infoOf(batch[0]).toStdString());
  makeFile(path("z/report.pdf"), "stranger");
  // Works only because the file and its info were both removed above: the name is free again and
  // the stranger takes it.
  ASSERT_EQ(bin.trash(path("z/report.pdf"))->location, trashedOf(batch[0]));
  std::filesystem::remove(trashedOf(batch[1]).toStdString());
  std::filesystem::remove(infoOf(batch[1]).toStdString());

  ASSERT_TRUE(deleteNow(batch));
  EXPECT_EQ(test::readFile(trashedOf(batch[0])), "stranger");
  // The stranger's info file has to survive as well, or the item could no longer be put back by
  // anyone.
  EXPECT_EQ(bin.originalPath(trashedOf(batch[0])), path("z/report.pdf"));
  for (const Sacrifice& s : batch) {
    EXPECT_EQ(current(s).lost, std::optional<bool>(true));
    EXPECT_FALSE(current(s).deleted.has_value());
  }
  ASSERT_EQ(alerts.shown().size(), 2);
  EXPECT_EQ(alerts.shown()[1].message, "Couldn't delete 2 items");
  // Each is named as it was called inside the Bin.
  EXPECT_EQ(alerts.shown()[1].informative,
            "report.pdf: report.pdf is no longer in the Bin.\n"
            "report.pdf: report.2.pdf is no longer in the Bin.");
  // Requests are logged before the Bin acts on them, so an empty search means that `erase` was not
  // even called: the check came first.
  for (const QByteArray& step : bin.log) EXPECT_FALSE(step.startsWith("erase")) << step.constData();
}

// An alert of the pipeline is open while a Put Back and a Delete Now fail: their alerts, and
// Delete Now's question, wait for it and then come one after another in the order they arose;
// the records are marked at once, `finished` follows each call's alert.
TEST_F(PutBackTest, ItsQuestionAndAlertsWaitForTheOpenAlert) {
  const QList<Sacrifice> batch = feed({"lost.txt", "gone.txt"});
  ASSERT_EQ(batch.size(), 2);
  for (const Sacrifice& s : batch) {
    std::filesystem::remove(trashedOf(s).toStdString());
    std::filesystem::remove(infoOf(s).toStdString());
  }
  QSignalSpy finished(&putBack, &PutBack::finished);
  // The hook runs for every alert that opens, including those it causes itself; the flag limits it
  // to the pipeline's rejection.
  bool arose = false;
  alerts.whileOpen = [&](const AlertRequest& open) {
    if (arose || !open.message.startsWith(FailureAlert::kRejectPrefix)) return;
    arose = true;
    ASSERT_TRUE(putBack.restore({batch[0]}));
    // Waits inside the open alert: the mark in the ledger must not depend on the user answering
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return current(batch[0]).lost.has_value(); }));
    // True although nothing has been asked yet: the call is accepted, and its question is held
    // back until the gate is free.
    EXPECT_TRUE(putBack.deleteImmediately({batch[1]})) << "its question waits";
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.shown().size(), 1) << "an alert opened over the open one";
    EXPECT_EQ(finished.count(), 0) << "finished before its alert was shown";
  };
  // The file does not exist, so the feed fails and opens the alert that sets everything off.
  feedUrls({FileUrl::fromPath(path("never-made.txt"))});
  ASSERT_TRUE(arose);
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 2; }));
  QStringList messages;
  for (const AlertRequest& shown : alerts.shown()) messages.append(shown.message);
  EXPECT_EQ(messages,
            (QStringList{"The cauldron rejected never-made.txt", "Couldn't put back lost.txt",
                         "Are you sure you want to delete “gone.txt” immediately?",
                         "Couldn't delete gone.txt"}));
  EXPECT_EQ(alerts.maxDepth(), 1);
  // One for each of the three failures; the question of Delete Now does not beep.
  EXPECT_EQ(alerts.beeps(), 3);
  EXPECT_EQ(current(batch[1]).lost, std::optional<bool>(true));
}

// The other way round: a dissolve request that arrives while a Put Back's alert is open is
// asked about once that alert has been answered.
TEST_F(PutBackTest, ADissolveQuestionWaitsForAPutBacksAlert) {
  const QList<Sacrifice> batch = feed({"emptied.txt"});
  ASSERT_EQ(batch.size(), 1);
  std::filesystem::remove(trashedOf(batch[0]).toStdString());
  std::filesystem::remove(infoOf(batch[0]).toStdString());
  makeFile(path("dissolved.txt"));
  QSignalSpy dissolved(&pipeline, &IntakePipeline::batchCompleted);
  bool arose = false;
  alerts.whileOpen = [&](const AlertRequest& open) {
    if (arose || !open.message.startsWith(FailureAlert::kCantRestorePrefix)) return;
    arose = true;
    // The mode changes while the alert is open, and the question is left switched on, so this
    // batch has to ask before it dissolves anything.
    settings.setMode(DisposeMode::dissolve);
    pipeline.consume({FileUrl::fromPath(path("dissolved.txt"))}, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.shown().size(), 1) << "asked over the open alert";
    // Nothing may be dissolved while its question is still waiting.
    EXPECT_TRUE(lexists(path("dissolved.txt")));
  };
  ASSERT_TRUE(restore(batch));
  ASSERT_TRUE(arose);
  // The batch may have completed during the wait inside `restore`, so the count is looked at
  // before waiting again.
  ASSERT_TRUE(dissolved.count() > 0 || dissolved.wait(20000));
  ASSERT_EQ(alerts.shown().size(), 2);
  EXPECT_EQ(alerts.shown()[1].message, "Dissolve this item forever?");
  EXPECT_EQ(alerts.maxDepth(), 1);
  EXPECT_FALSE(lexists(path("dissolved.txt")));
}

TEST_F(PutBackTest, RecordsOfABatchFollowItsSuccesses) {
  Batch batch;
  batch.mode = DisposeMode::bin;
  const BinEntry entry{2049, 77, "2001-02-03T04:05:06"};
  // Both are successes in bin mode, but the second reports no Bin location. Its record must then
  // leave out the original path too, which is what makes it not restorable.
  const SuccessEntry successes[] = {
      {"/d/a.txt", 10, QByteArray("/t/files/a.txt"), 7.5, {}, false, entry},
      {"/d/b.txt", 20, std::nullopt, 8.5, {}, false, std::nullopt},
  };
  QList<Sacrifice> records;
  for (const SuccessEntry& s : successes) records.append(BatchRecords::make(batch.mode, s));
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(records[0].name, "a.txt");
  EXPECT_EQ(records[0].bytes, 10);
  // The date is that of the success itself, not the time at which the record is made.
  EXPECT_EQ(records[0].date, 7.5);
  EXPECT_EQ(records[0].original, FileUrl::fromPath("/d/a.txt"));
  EXPECT_EQ(records[0].trashed, FileUrl::fromPath("/t/files/a.txt"));
  EXPECT_EQ(records[0].binEntry, entry);
  EXPECT_TRUE(records[0].canRestore());
  // No reported Bin location: recorded, but never offered for Put Back.
  EXPECT_FALSE(records[1].original.has_value());
  EXPECT_FALSE(records[1].trashed.has_value());
  EXPECT_FALSE(records[1].binEntry.has_value());
  EXPECT_FALSE(records[1].canRestore());
  // Marks are found by id, so two records must never share one, even within a batch.
  EXPECT_NE(records[0].id, records[1].id);
}
