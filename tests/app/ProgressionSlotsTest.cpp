// The progression's slots in a real pipeline: offerings from what was disposed of, the folder
// flag from the disk, and the announcement only after the failure alert.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>

#include "app/IntakePipeline.h"
#include "app/ProgressionSlots.h"
#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "platform/fakes/FakeBin.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeNotifier.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/PosixFileSystem.h"
#include "progression/Progression.h"
#include "records/Settings.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;

namespace {

// Notes how many permission requests had been made when each alert came up.
class WatchingAlerts final : public Alerts {
 public:
  // Keeps a reference, so the notifier has to outlive the alerts; the fixture declares `notifier`
  // first for that.
  explicit WatchingAlerts(const FakeNotifier& notifier) : m_notifier(notifier) {}
  AlertResponse run(const AlertRequest& request) override {
    shown.append(request.message);
    // Noted at the moment the alert opens: a 0 here means that no permission had been asked for
    // before the user saw the failure.
    requestsAtAlert.append(m_notifier.authorizationRequests());
    return {};
  }
  void beep() override {}

  QStringList shown;
  QList<int> requestsAtAlert;

 private:
  const FakeNotifier& m_notifier;
};

class ProgressionSlotsTest : public ::testing::Test {
 protected:
  // Fields are built in the order they are declared, whatever the order written here, so
  // everything `pipeline` and `progression` are given must stay declared above them.
  ProgressionSlotsTest()
      : settings(defaults),
        alerts(notifier),
        work("org.emberpot.Emberpot.work"),
        clock(740000000.0),
        pipeline(settings, alerts, {bin, fs}, work, clock),
        progression(defaults, clock, &notifier) {
    ProgressionSlots::install(
        pipeline.intakeSlots(), [this]() -> Progression& { return progression; }, fs);
  }

  QUrl file(const QByteArray& name) {
    const QByteArray path = home() + "/" + name;
    // An existing file is opened without being truncated. A failed open goes unnoticed here and
    // shows up only as a missing item in the batch.
    const int fd = open(path.constData(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) close(fd);
    return FileUrl::fromPath(path);
  }
  QUrl folder(const QByteArray& name) {
    // Creating the child makes the folder too, so the folder that is fed is not an empty one.
    QDir().mkpath(QString::fromLocal8Bit(home() + "/" + name + "/inside"));
    return FileUrl::fromPath(home() + "/" + name);
  }
  // The spy is set up before the batch starts, so a quick completion is not missed. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  void feed(const QList<QUrl>& urls) {
    QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
    pipeline.consume(urls, false);
    ASSERT_TRUE(done.wait(10000));
    QCoreApplication::processEvents();  // the notifier's answer
  }

  MemoryDefaults defaults;
  Settings settings;
  FakeNotifier notifier;
  WatchingAlerts alerts;
  FakeBin bin;
  PosixFileSystem fs;
  SerialQueue work;
  FakeClock clock;
  IntakePipeline pipeline;
  Progression progression;
};

}  // namespace

TEST_F(ProgressionSlotsTest, CountsWhatWasDisposedOfAndAnnouncesAfterTheAlert) {
  const QUrl photo = file("Photo.JPG");
  const QUrl stuck = file("stuck.pdf");
  const QUrl tools = folder("Tools.app");
  bin.failing.insert(FileUrl::path(stuck));
  feed({photo, stuck, tools});

  const Progress& p = progression.progress();
  // Three were fed and the pdf failed, which leaves 2 items, one of them a folder. The extension
  // is counted in lower case, and the folder's own "app" counts as well.
  EXPECT_EQ(p.items, 2);
  EXPECT_EQ(p.folders, 1);
  EXPECT_EQ(p.extensions, (QSet<QString>{"jpg", "app"}));  // not the failed pdf
  EXPECT_EQ(p.unlocked, QStringList{"first"});

  ASSERT_EQ(alerts.shown, QStringList{"The cauldron rejected stuck.pdf"});
  // No request yet when the alert opened and one by the end: the announcement came after it.
  EXPECT_EQ(alerts.requestsAtAlert, QList<int>{0});
  EXPECT_EQ(notifier.authorizationRequests(), 1);
  ASSERT_EQ(notifier.posted().size(), 1);
  EXPECT_EQ(notifier.posted()[0].identifier, "achievement.first");

  feed({file("second.txt")});  // nothing new unlocked: nothing announced
  EXPECT_EQ(progression.progress().items, 3);
  EXPECT_EQ(notifier.authorizationRequests(), 1);
}

TEST_F(ProgressionSlotsTest, ABatchThatFailsEntirelyChangesNothing) {
  const QUrl stuck = file("stuck.txt");
  bin.failing.insert(FileUrl::path(stuck));
  feed({stuck});
  EXPECT_EQ(progression.progress(), Progress{});
  // Not even an unchanged progress is written to the store.
  EXPECT_FALSE(defaults.contains("progression"));
  EXPECT_EQ(notifier.authorizationRequests(), 0);
}

TEST_F(ProgressionSlotsTest, SlotsAlreadyFilledKeepWorking) {
  IntakePipeline other(settings, alerts, {bin, fs}, work, clock);
  int successes = 0;
  // Filled before the install: had the install replaced the slot instead of chaining to it,
  // `successes` would stay 0. Both counts reaching 2 shows that each file passed through both
  // callbacks once.
  other.intakeSlots().success = [&](Batch&, const SuccessEntry&) { ++successes; };
  ProgressionSlots::install(
      other.intakeSlots(), [this]() -> Progression& { return progression; }, fs);
  QSignalSpy done(&other, &IntakePipeline::batchCompleted);
  other.consume({file("a.txt"), file("b.txt")}, false);
  ASSERT_TRUE(done.wait(10000));
  EXPECT_EQ(successes, 2);
  EXPECT_EQ(progression.progress().items, 2);
}
