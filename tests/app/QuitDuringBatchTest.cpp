// Quits the real emberpot while it is moving a large batch to the Bin: it finishes the items
// under way and records every one of them before it goes.
#include <dirent.h>

#include <QElapsedTimer>

#include "AppProcess.h"
#include "platform/Clock.h"
#include "records/Ledger.h"

using namespace emberpot;

namespace {

qsizetype countEntries(const QByteArray& dir) {
  qsizetype n = 0;
  if (DIR* d = opendir(dir.constData())) {
    while (dirent* e = readdir(d))
      n += e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.');
    closedir(d);
  }
  return n;
}

class QuitDuringBatch : public AppProcess {};

}  // namespace

TEST_F(QuitDuringBatch, EveryItemThatWentToTheBinHasItsRecord) {
  const QByteArray conf = quietBinSettings();
  // Long enough that the quit comes while it runs.
  constexpr int kItems = 20000;
  const QByteArray docs = home() + "/quit-docs";
  ASSERT_TRUE(test::makeFile(docs + "/.keep"));
  QStringList args{"--"};
  for (int i = 0; i < kItems; ++i) {
    const QByteArray path = docs + "/item " + QByteArray::number(i) + ".txt";
    ASSERT_TRUE(test::makeFile(path));
    args << QString::fromUtf8(path);
  }
  const QByteArray files = qgetenv("XDG_DATA_HOME") + "/Trash/files";
  const qsizetype before = countEntries(files);
  QProcess* app = start(args, env);
  QElapsedTimer timer;
  timer.start();
  qsizetype binned = 0;
  while (timer.elapsed() < 60000 && (binned = countEntries(files) - before) < kItems / 10)
    QThread::usleep(500);
  ASSERT_LT(binned, kItems) << "the batch finished before the quit";
  ASSERT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}), 0);
  ASSERT_TRUE(app->waitForFinished(60000));
  EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);

  // What is in the Bin is recorded, in the totals and the day tallies, and nothing is lost.
  binned = countEntries(files) - before;
  const qsizetype inPlace = countEntries(docs) - 1;
  EXPECT_EQ(binned + inPlace, kItems);
  EXPECT_GT(binned, 0);
  SettingsDefaults stored(QString::fromUtf8(conf));
  const SystemClock clock;
  const Ledger ledger(stored, clock);
  EXPECT_EQ(ledger.count(), binned);
  qint64 tallied = 0;
  for (const DayTally& tally : ledger.days()) tallied += tally.count;
  EXPECT_EQ(tallied, binned);
}
