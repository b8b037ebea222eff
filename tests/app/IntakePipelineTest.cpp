#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "app/IntakePipeline.h"
#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "platform/fakes/FakeBin.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "records/Settings.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;

namespace {

class IntakePipelineTest : public ::testing::Test {
 protected:
  IntakePipelineTest()
      : settings(defaults),
        work("org.emberpot.Emberpot.work"),
        clock(1000.0),
        pipeline(settings, alerts, {bin, fs}, work, clock) {}

  // Creates an empty file if there is none and returns its URL. Without O_TRUNC, a file that
  // exists keeps its content.
  QUrl file(const QByteArray& name) {
    const QByteArray path = home() + "/" + name;
    const int fd = open(path.constData(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) close(fd);
    return FileUrl::fromPath(path);
  }
  // Only builds the URL; nothing is created on disk.
  QUrl missing(const QByteArray& name) { return FileUrl::fromPath(home() + "/" + name); }

  // Feeds `urls` and waits for the completion.
  void feed(const QList<QUrl>& urls) {
    // wait() reports only a signal emitted after it is called, so this suits batches that complete
    // later from the event loop. A failed ASSERT here leaves feed() alone, not the test that
    // called it.
    QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
    pipeline.consume(urls, false);
    ASSERT_TRUE(done.wait(10000));
  }

  MemoryDefaults defaults;
  Settings settings;
  ScriptedAlerts alerts;
  FakeBin bin;
  PosixFileSystem fs;
  SerialQueue work;
  FakeClock clock;
  // Declared last, because members are built in declaration order and destroyed in reverse: all
  // that the constructor passes in exists before the pipeline and outlives it.
  IntakePipeline pipeline;
};

}  // namespace

TEST_F(IntakePipelineTest, TheSameItemNamedTwiceIsDisposedOfOnce) {
  const QUrl a = file("a.txt");
  // The folder sub has to exist, since ".." is resolved from the real folder before it; otherwise
  // the second spelling would be refused instead of recognized as a duplicate.
  ASSERT_TRUE(test::makeFile(home() + "/sub/x"));
  const QUrl viaDots = FileUrl::fromPath(home() + "/sub/../a.txt");
  const QUrl viaDot = FileUrl::fromPath(home() + "/./a.txt");
  feed({a, viaDots, a, viaDot});
  EXPECT_EQ(bin.trashed, QList<QByteArray>{home() + "/a.txt"});
  EXPECT_TRUE(pipeline.inFlight().isEmpty());
}

TEST_F(IntakePipelineTest, ItemsOfARunningBatchAreIgnoredSilently) {
  int sounds = 0;
  std::function<void()> release;
  pipeline.intakeSlots().sound = [&](const Batch&) { ++sounds; };
  // Keeping the continuation instead of calling it holds the batch before disposal, so its items
  // stay in flight for as long as the test needs.
  pipeline.intakeSlots().picturesAhead = [&](BatchPtr, std::function<void()> go) { release = go; };
  const QUrl a = file("a.txt");
  const QUrl b = file("b.txt");
  pipeline.consume({a}, false);
  EXPECT_EQ(pipeline.inFlight(), QSet<QUrl>{a});
  pipeline.consume({a}, false);  // only in-flight items: nothing at all
  EXPECT_EQ(sounds, 1);

  QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
  // The next batch overwrites release with its own continuation, so the first one is copied out
  // beforehand.
  std::function<void()> first = release;
  pipeline.consume({a, b}, false);  // only b is new
  EXPECT_EQ(sounds, 2);
  first();
  release();
  while (done.count() < 2) ASSERT_TRUE(done.wait(10000));
  // a.txt is there once although it was named in three requests.
  EXPECT_EQ(bin.trashed, (QList<QByteArray>{home() + "/a.txt", home() + "/b.txt"}));
  EXPECT_TRUE(pipeline.inFlight().isEmpty());
}

TEST_F(IntakePipelineTest, DissolveConfirmation) {
  settings.setMode(DisposeMode::dissolve);
  int declined = 0;
  pipeline.intakeSlots().declined = [&](const Batch&) { ++declined; };
  const QList<QUrl> four = {file("1"), file("2"), file("3"), file("4")};

  // The number is the index into the buttons, "Dissolve" being 0 and "Cancel" 1; the flag is the
  // state of the "Don't ask again" box.
  alerts.answer({1, false});  // Cancel
  pipeline.consume(four, false);
  ASSERT_EQ(alerts.shown().size(), 1);
  const AlertRequest& asked = alerts.shown().first();
  EXPECT_EQ(asked.message, "Dissolve 4 items forever?");
  EXPECT_EQ(asked.informative, "Dissolve mode skips the Bin. There is no Put Back.");
  EXPECT_EQ(asked.buttons, (QStringList{"Dissolve", "Cancel"}));
  EXPECT_EQ(asked.suppressionTitle, "Don't ask again");
  EXPECT_EQ(asked.style, AlertRequest::Style::warning);
  EXPECT_EQ(declined, 1);
  // Declined items must leave the in-flight set, or feeding them again below would be ignored as a
  // repeat.
  EXPECT_TRUE(pipeline.inFlight().isEmpty());
  EXPECT_TRUE(fs.exists(FileUrl::path(four[0])));

  // The tick is honoured even with Cancel: the setting changes for later batches, while this item
  // still stays where it is.
  alerts.answer({1, true});  // Cancel with "Don't ask again" ticked
  pipeline.consume({four[0]}, false);
  EXPECT_EQ(alerts.shown().last().message, "Dissolve this item forever?");
  EXPECT_FALSE(settings.confirmDissolve());
  EXPECT_TRUE(fs.exists(FileUrl::path(four[0])));

  feed(four);  // no question any more
  EXPECT_EQ(alerts.shown().size(), 2);
  for (const QUrl& u : four) EXPECT_FALSE(fs.exists(FileUrl::path(u)));
  EXPECT_TRUE(bin.trashed.isEmpty());
}

TEST_F(IntakePipelineTest, FailuresAreListedOnceAndTheRestGoesAhead) {
  QList<QUrl> batch;
  for (int i = 1; i <= 12; ++i) {
    const QByteArray name = "item" + QByteArray::number(i);
    batch.append(i <= 3 ? missing(name) : file(name));
  }
  // The fake Bin fails for the paths listed here, so the first three items are the ones rejected.
  bin.failing = {FileUrl::path(batch[0]), FileUrl::path(batch[1]), FileUrl::path(batch[2])};
  QList<SuccessEntry> recorded;
  pipeline.intakeSlots().success = [&](Batch&, const SuccessEntry& e) { recorded.append(e); };
  feed(batch);
  ASSERT_EQ(recorded.size(), 9);
  for (int i = 0; i < 9; ++i) {
    // Successes come in the order fed, and the three failures leave no gap: recorded[0] is
    // batch[3], which is item4.
    EXPECT_EQ(recorded[i].url(), batch[i + 3]);
    EXPECT_TRUE(recorded[i].binLocation.has_value());
    // The date is the fixture's clock, which stands at 1000.
    EXPECT_EQ(recorded[i].date, 1000.0);
  }
  EXPECT_EQ(alerts.beeps(), 1);
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_EQ(alerts.shown().first().message, "The cauldron rejected 3 items");
  EXPECT_TRUE(alerts.shown().first().informative.startsWith("item1: "));
}

TEST_F(IntakePipelineTest, SlotsRunInTheirFixedOrder) {
  QStringList order;
  IntakeSlots& s = pipeline.intakeSlots();
  s.sound = [&](const Batch&) { order << "sound"; };
  s.picturesAhead = [&](BatchPtr, std::function<void()> go) {
    order << "picturesAhead";
    go();
  };
  // Work-queue slots record into the batch-local list only after the loop; keep them simple.
  QStringList workOrder;
  s.picture = [&](Batch&, ItemInProgress&) { workOrder << "picture"; };
  s.folderFlag = [&](Batch&, ItemInProgress& item) {
    workOrder << "folderFlag";
    item.isFolder = true;
  };
  s.success = [&](Batch&, const SuccessEntry& e) {
    workOrder << (e.isFolder ? "success" : "success?");
  };
  s.earlyStart = [&](Batch&) { workOrder << "earlyStart"; };
  s.animation = [&](Batch&) { order << "animation"; };
  s.records = [&](Batch&) { order << "records"; };
  s.progression = [&](Batch&) { order << "progression"; };
  s.undo = [&](Batch&) { order << "undo"; };
  s.announcement = [&](Batch&) {
    order << "announcement:" + QString::number(alerts.shown().size());
  };
  bin.failing = {home() + "/x"};
  feed({file("x")});
  EXPECT_EQ(order, (QStringList{"sound", "picturesAhead", "animation", "records", "progression",
                                "undo", "announcement:1"}));
  EXPECT_EQ(workOrder, (QStringList{"picture", "folderFlag", "earlyStart"}));
  workOrder.clear();
  feed({file("y")});
  EXPECT_EQ(workOrder, (QStringList{"picture", "folderFlag", "success", "earlyStart"}));
}

// What the completion takes is made ready on the work queue, once, after the last item: the
// main thread only takes it. Its time zone is the one read when the loop started.
TEST_F(IntakePipelineTest, TheLoopEndsOnTheWorkQueueAfterTheLastItem) {
  clock.setTimeZone(QTimeZone("Europe/Berlin"));
  IntakeSlots& s = pipeline.intakeSlots();
  QStringList workOrder;  // written on the work queue only, read once the batch is complete
  bool endedOnWorker = false;
  QTimeZone zone;
  s.success = [&](Batch&, const SuccessEntry& e) { workOrder << FileUrl::displayName(e.path); };
  s.loopEnd = [&](Batch& b) {
    workOrder << "end";
    endedOnWorker = QThread::currentThread() != qApp->thread();
    zone = b.zone;
  };
  QStringList completion;
  s.records = [&](Batch& b) { completion << QString::number(b.successes); };
  bin.failing = {home() + "/y"};
  feed({file("x"), file("y"), file("z")});
  EXPECT_EQ(workOrder, (QStringList{"x", "z", "end"}));
  EXPECT_TRUE(endedOnWorker);
  EXPECT_EQ(zone, QTimeZone("Europe/Berlin"));
  EXPECT_EQ(completion, QStringList{"2"});
}

// Quitting while a batch is under way: its loop ends, and it is recorded even though its
// completion never comes, once only; a batch still waiting for its pictures has disposed of
// nothing and records nothing.
TEST_F(IntakePipelineTest, QuittingRecordsTheBatchUnderWayOnce) {
  IntakeSlots& s = pipeline.intakeSlots();
  QList<qsizetype> recorded;
  s.records = [&](Batch& b) { recorded.append(b.successes); };
  QSignalSpy completions(&pipeline, &IntakePipeline::batchCompleted);
  pipeline.consume({file("a"), file("b"), file("c")}, false);
  // The completion is queued to the main thread, which does not get to it before the quit.
  pipeline.recordUnfinished();
  EXPECT_EQ(recorded, QList<qsizetype>{3});
  EXPECT_EQ(bin.trashed.size(), 3);
  EXPECT_TRUE(pipeline.inFlight().isEmpty());
  QTest::qWait(50);
  EXPECT_EQ(recorded, QList<qsizetype>{3});

  std::function<void()> release;
  s.picturesAhead = [&](BatchPtr, std::function<void()> go) { release = go; };
  pipeline.consume({file("d")}, false);
  pipeline.recordUnfinished();
  EXPECT_EQ(recorded, QList<qsizetype>{3});
  EXPECT_EQ(bin.trashed.size(), 3);
  EXPECT_EQ(completions.count(), 0);
}

// The real Bin in the temporary HOME: bad input gets a clear error and the rest goes ahead.
TEST(IntakePipelineBadInput, ClearErrorsAndNothingLost) {
  MemoryDefaults defaults;
  Settings settings(defaults);
  ScriptedAlerts alerts;
  FreedesktopBin bin;
  PosixFileSystem fs;
  SerialQueue work("org.emberpot.Emberpot.work");
  FakeClock clock(5.0);
  IntakePipeline pipeline(settings, alerts, {bin, fs}, work, clock);

  const QByteArray dir = home() + "/bad";
  mkdir(dir.constData(), 0755);
  const QByteArray names[] = {"lat\xe9n.txt", "new\nline.txt", "a.txt"};
  for (const QByteArray& n : names)
    close(open((dir + "/" + n).constData(), O_WRONLY | O_CREAT, 0644));
  QList<SuccessEntry> done;
  pipeline.intakeSlots().success = [&](Batch&, const SuccessEntry& e) { done.append(e); };
  QSignalSpy completed(&pipeline, &IntakePipeline::batchCompleted);
  pipeline.consume(
      {FileUrl::fromPath(dir + "/missing.txt"), FileUrl::fromPath(dir + "/" + names[0]),
       FileUrl::fromPath(dir + "/" + names[1]), FileUrl::fromPath(dir + "/a.txt"),
       FileUrl::fromPath(dir + "/../bad/a.txt")},
      false);
  ASSERT_TRUE(completed.wait(10000));
  ASSERT_EQ(done.size(), 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(done[i].binLocation.has_value());
    EXPECT_EQ(bin.originalPath(*done[i].binLocation), dir + "/" + names[i]);
  }
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_EQ(alerts.shown().first().message, "The cauldron rejected missing.txt");
  EXPECT_EQ(alerts.shown().first().informative,
            "Couldn't move “missing.txt” to the Bin: No such file or directory.");
}

// Requests delivered while the dissolve question is open wait for its answer and are then asked
// about together: never a question inside a question, nothing dropped, nothing asked twice.
TEST_F(IntakePipelineTest, RequestsDuringAQuestionWaitAndAreAskedAboutTogether) {
  settings.setMode(DisposeMode::dissolve);
  const QUrl first = file("first");
  QList<QUrl> later;
  for (int i = 0; i < 2000; ++i) later.append(file("later" + QByteArray::number(i)));
  bool delivered = false;
  // Called while an alert is open. The flag limits the extra requests to the first question;
  // without it the second question would feed everything again.
  alerts.whileOpen = [&](const AlertRequest&) {
    if (delivered) return;
    delivered = true;
    pipeline.consume({first}, false);  // the same file again: already being asked about
    for (const QUrl& url : later) pipeline.consume({url}, false);
  };
  QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
  // No answer is scripted, and the test relies on the fake then choosing Dissolve, as the files
  // must be gone at the end.
  pipeline.consume({first}, false);
  while (done.count() < 2) ASSERT_TRUE(done.wait(20000));

  EXPECT_EQ(alerts.maxDepth(), 1);
  ASSERT_EQ(alerts.shown().size(), 2);
  EXPECT_EQ(alerts.shown()[0].message, "Dissolve this item forever?");
  // The 2000 separate requests became one batch, while the repeated first file was dropped because
  // it was already being asked about.
  EXPECT_EQ(alerts.shown()[1].message, "Dissolve 2000 items forever?");
  EXPECT_FALSE(fs.exists(FileUrl::path(first)));
  for (const QUrl& url : later) EXPECT_FALSE(fs.exists(FileUrl::path(url)));
  EXPECT_TRUE(pipeline.inFlight().isEmpty());
}

// A failure alert open while the next batch completes: its alert waits, it is not stacked.
TEST_F(IntakePipelineTest, FailureAlertsWaitForEachOther) {
  bin.failing = {home() + "/bad1", home() + "/bad2"};
  bool fed = false;
  alerts.whileOpen = [&](const AlertRequest&) {
    if (fed) return;
    fed = true;
    QSignalSpy second(&pipeline, &IntakePipeline::batchCompleted);
    pipeline.consume({file("bad2")}, false);  // no question: goes ahead at once
    // Its disposal finishes, and its completion arrives, while the first alert is still
    // open; its alert must wait.
    work.waitUntilIdle();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(second.count(), 0);
  };
  QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
  pipeline.consume({file("bad1")}, false);
  while (done.count() < 2) ASSERT_TRUE(done.wait(10000));
  EXPECT_EQ(alerts.maxDepth(), 1);
  ASSERT_EQ(alerts.shown().size(), 2);
  EXPECT_EQ(alerts.shown()[0].message, "The cauldron rejected bad1");
  EXPECT_EQ(alerts.shown()[1].message, "The cauldron rejected bad2");
}

// What no user names on purpose is refused before anything is touched, in either mode.
struct RefusedCase {
  const char* label;
  // A byte array with an explicit length, so that a path can hold a NUL.
  QByteArray path;  // below HOME
  const char* reason;
};

// Reuses the fixture's pipeline and pairs each path with each mode, since a refusal must not
// depend on how items are disposed of.
class IntakeRefusal : public IntakePipelineTest,
                      public ::testing::WithParamInterface<std::tuple<RefusedCase, DisposeMode>> {};

TEST_P(IntakeRefusal, NothingIsDisposedAndTheAlertSaysWhy) {
  const auto& [c, mode] = GetParam();
  settings.setMode(mode);
  // With the question off, the single alert expected below can only be the refusal.
  settings.setConfirmDissolve(false);
  // These are what the refused paths would hit if they were simplified or cut short: the folder
  // dir, its file report, and inner with its content.
  ASSERT_TRUE(test::makeFile(home() + "/dir/report"));
  ASSERT_TRUE(test::makeFile(home() + "/dir/inner/keep"));
  QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
  pipeline.consume({FileUrl::fromPath(home() + c.path)}, false);
  // A refusal may complete before consume() returns, and wait() would then time out, so the count
  // is looked at first.
  ASSERT_TRUE(done.count() > 0 || done.wait(10000));
  EXPECT_TRUE(bin.trashed.isEmpty());
  EXPECT_TRUE(fs.exists(home() + "/dir/report"));
  EXPECT_TRUE(fs.exists(home() + "/dir/inner/keep"));
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_TRUE(alerts.shown().first().message.startsWith("The cauldron rejected "));
  EXPECT_TRUE(alerts.shown().first().informative.contains(QString::fromUtf8(c.reason)))
      << alerts.shown().first().informative.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntakeRefusal,
    ::testing::Combine(
        ::testing::Values(RefusedCase{"dot", "/dir/.", "“.” and “..” are never fed"},
                          RefusedCase{"dotdot", "/dir/inner/..", "“.” and “..” are never fed"},
                          RefusedCase{"dotslash", "/dir/inner/./", "“.” and “..” are never fed"},
                          RefusedCase{"nul", QByteArray("/dir/report\0.pdf", 16), "NUL byte"},
                          RefusedCase{"missingFolder", "/nowhere/../dir/report",
                                      "No such file or directory"}),
        ::testing::Values(DisposeMode::bin, DisposeMode::dissolve)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).label) +
             (std::get<1>(info.param) == DisposeMode::bin ? "_bin" : "_dissolve");
    });

// Standardizing never changes which object a path names: "." and doubled slashes go by text,
// ".." is taken from the real folder it follows, links included.
TEST_F(IntakePipelineTest, StandardizingKeepsTheObjectThePathNames) {
  const QByteArray h = home() + "/std";
  ASSERT_TRUE(test::makeFile(h + "/real/deep/x"));
  ASSERT_TRUE(test::makeFile(h + "/lat\xe9n/x"));
  ASSERT_EQ(symlink((h + "/real/deep").constData(), (h + "/jump").constData()), 0);
  struct Case {
    QByteArray in;
    QByteArray out;
  } cases[] = {
      {h + "/real/./deep//x", h + "/real/deep/x"},
      {h + "//real/deep/x/", h + "/real/deep/x"},
      {h + "/jump/../x", h + "/real/x"},  // by text it would be std/x
      {h + "/jump/x", h + "/jump/x"},     // the link itself stays the way in
      {h + "/lat\xe9n/../real/x", h + "/real/x"},
      {h + "/real/deep/../../jump", h + "/jump"},  // the last component is never followed
  };
  for (const Case& c : cases) {
    const auto standard = pipeline.standardized(FileUrl::fromPath(c.in));
    ASSERT_TRUE(standard.has_value()) << c.in.constData();
    EXPECT_EQ(FileUrl::path(*standard), c.out) << c.in.constData();
  }
  for (const QByteArray& refused :
       {h + "/..", h + "/real/.", QByteArray("/.."), h + "/gone/../x"}) {
    EXPECT_FALSE(pipeline.standardized(FileUrl::fromPath(refused)).has_value())
        << refused.constData();
  }
  EXPECT_FALSE(pipeline.standardized(QUrl("https://example.org/x")).has_value());
}

// Everything a completion stores (the ledger's four keys, the progression) reaches the settings
// file in one write, however many keys the slots set.
TEST_F(IntakePipelineTest, ACompletionWritesTheSettingsFileOnce) {
  // Tells the pipeline which store to hold back while the completion slots run.
  pipeline.setStore(&defaults);
  pipeline.intakeSlots().records = [&](Batch&) {
    for (const char* key : {"ledger.count", "ledger.bytes", "ledger.recent", "ledger.days"}) {
      defaults.setString(QString::fromLatin1(key), QStringLiteral("x"));
    }
  };
  pipeline.intakeSlots().progression = [&](Batch&) { defaults.setData("progression", "{}"); };
  // Counted just before the batch, so that writes made while setting up do not matter.
  const int before = defaults.fileWrites();
  feed({file("once.txt")});
  // Four ledger keys and the progression make five changes, yet the count rises by one.
  EXPECT_EQ(defaults.fileWrites(), before + 1);
  // Shows that the values did arrive, so the low count does not come from lost changes.
  EXPECT_EQ(defaults.string("ledger.days"), "x");
}
