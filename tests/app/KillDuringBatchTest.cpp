// Kills the real emberpot with SIGKILL while it is moving a large batch to the Bin, then checks
// that no item was lost on the way and that the stored ledger still loads.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>

#include "common/FileUrl.h"
#include "platform/Clock.h"
#include "platform/linux/SettingsDefaults.h"
#include "platform/linux/TrashInfo.h"
#include "records/Ledger.h"
#include "records/LedgerFormat.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::lexists;
using test::makeFile;

namespace {

QList<QByteArray> names(const QByteArray& dir) {
  QList<QByteArray> out;
  DIR* d = opendir(dir.constData());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    const QByteArray n(e->d_name);
    if (n != "." && n != "..") out.append(n);
  }
  closedir(d);
  return out;
}

qsizetype countEntries(const QByteArray& dir) {
  qsizetype n = 0;
  if (DIR* d = opendir(dir.constData())) {
    while (dirent* e = readdir(d))
      n += e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.');
    closedir(d);
  }
  return n;
}

class KillDuringBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = qgetenv("HOME") + "/killed";
    std::filesystem::remove_all(home.toStdString());
    for (const char* sub : {"/docs", "/.config/Emberpot", "/.local/share", "/runtime"}) {
      std::filesystem::create_directories((home + sub).toStdString());
    }
    chmod((home + "/runtime").constData(), 0700);
    conf = home + "/.config/Emberpot/Emberpot.conf";
    // Quiet: no sound device is needed for this.
    SettingsDefaults(QString::fromUtf8(conf)).setBoolean(QStringLiteral("settings.sound"), false);
  }

  // Starts emberpot on its own (no session bus to find) in the private home.
  void start(QProcess& process, const QStringList& files) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromUtf8(home));
    env.insert("XDG_DATA_HOME", QString::fromUtf8(home + "/.local/share"));
    env.insert("XDG_CONFIG_HOME", QString::fromUtf8(home + "/.config"));
    env.insert("XDG_RUNTIME_DIR", QString::fromUtf8(home + "/runtime"));
    env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8("unix:path=" + home + "/no-bus"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromUtf8(home + "/docs"));
    process.setStandardOutputFile(QString::fromUtf8(home + "/emberpot.log"), QIODevice::Append);
    process.setStandardErrorFile(QString::fromUtf8(home + "/emberpot.log"), QIODevice::Append);
    process.start(QStringLiteral(EMBERPOT_BINARY), QStringList{"--"} + files);
    ASSERT_TRUE(process.waitForStarted(10000));
  }

  void killNow(QProcess& process) {
    ::kill(pid_t(process.processId()), SIGKILL);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
  }

  // Waits until all four ledger keys have been stored for `count` sacrifices (they are written
  // one after another, the day tallies last).
  bool waitForCount(qint64 count) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
      const SettingsDefaults stored(QString::fromUtf8(conf));
      const auto recent = LedgerFormat::decodeRecent(stored.data(Ledger::kRecentKey).value_or(""));
      const auto days = LedgerFormat::decodeDays(stored.data(Ledger::kDaysKey).value_or(""));
      qint64 tallied = 0;
      for (const DayTally& tally : days.value_or(DayMap())) tallied += tally.count;
      if (stored.integer(Ledger::kCountKey) == count && recent && recent->size() == count &&
          tallied == count) {
        return true;
      }
      QThread::msleep(20);
    }
    return false;
  }

  QByteArray trash() const { return home + "/.local/share/Trash"; }

  QByteArray home;
  QByteArray conf;
};

}  // namespace

TEST_F(KillDuringBatchTest, EveryItemIsInPlaceOrInTheBinWithItsRecord) {
  // A first batch completes, so there is a stored ledger to survive the kill.
  for (const char* n : {"first-a.txt", "first-b.txt", "first-c.txt"})
    makeFile(home + "/docs/" + n, n);
  {
    QProcess first;
    start(first, {"first-a.txt", "first-b.txt", "first-c.txt"});
    ASSERT_TRUE(waitForCount(3));
    killNow(first);
  }
  const QByteArray storedRecent =
      *SettingsDefaults(QString::fromUtf8(conf)).data(Ledger::kRecentKey);

  // A large batch of files, some of them folders, with names that are not plain ASCII.
  constexpr int kItems = 3000;
  QHash<QByteArray, QByteArray> contents;  // original path -> contents, a folder's inner file
  QStringList arguments;
  for (int i = 0; i < kItems; ++i) {
    const QByteArray name = "item " + QByteArray::number(i) + (i % 7 == 0 ? " café" : "") + ".txt";
    const QByteArray path = home + "/docs/" + name;
    if (i % 500 == 0) {
      ASSERT_EQ(mkdir(path.constData(), 0755), 0);
      for (int j = 0; j < 20; ++j) makeFile(path + "/inner " + QByteArray::number(j), name);
    } else {
      makeFile(path, name);
    }
    contents.insert(path, name);
    arguments << QString::fromUtf8(name);
  }

  qsizetype inBinAtKill = 0;
  {
    QProcess second;
    start(second, arguments);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000 &&
           (inBinAtKill = countEntries(trash() + "/files")) < kItems / 5) {
      QThread::usleep(500);
    }
    killNow(second);
  }
  ASSERT_GT(inBinAtKill, 0) << "the batch never started";

  // Every Bin entry has its record, naming one of our items, which is then not in place.
  const QList<QByteArray> inBin = names(trash() + "/files");
  ASSERT_LT(inBin.size(), kItems + 3) << "the batch finished before it could be killed";
  QHash<QByteArray, QByteArray> binned;  // original path -> entry in files/
  for (const QByteArray& entry : inBin) {
    SCOPED_TRACE(entry.constData());
    const std::optional<QByteArray> original =
        TrashInfo::parsePath(test::readFile(trash() + "/info/" + entry + ".trashinfo"));
    ASSERT_TRUE(original.has_value()) << "an item in the Bin without a valid record";
    EXPECT_FALSE(binned.contains(*original));
    binned.insert(*original, entry);
  }
  int inPlace = 0;
  for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
    SCOPED_TRACE(it.key().constData());
    const bool here = lexists(it.key());
    const bool gone = binned.contains(it.key());
    ASSERT_NE(here, gone) << (here ? "both in place and in the Bin"
                                   : "neither in place nor in the Bin");
    inPlace += here;
    const QByteArray where = here ? it.key() : trash() + "/files/" + binned.value(it.key());
    const bool folder = std::filesystem::is_directory(where.toStdString());
    EXPECT_EQ(test::readFile(folder ? where + "/inner 19" : where), it.value());
  }
  EXPECT_GT(inPlace, 0);
  // Only the name being reserved at the moment of the kill may leave a record (possibly still
  // empty) with no item; the item it was for is still in place.
  int orphans = 0;
  for (const QByteArray& info : names(trash() + "/info")) {
    const QByteArray entry = info.chopped(int(strlen(".trashinfo")));
    if (lexists(trash() + "/files/" + entry)) continue;
    ++orphans;
    const std::optional<QByteArray> original =
        TrashInfo::parsePath(test::readFile(trash() + "/info/" + info));
    if (original) {
      EXPECT_TRUE(lexists(*original)) << "a record for an item that is nowhere";
    }
  }
  EXPECT_LE(orphans, 1);
  std::printf(
      "killed with %lld of %d items in the Bin; %d left in place; %d record(s) without an item\n",
      (long long)(inBin.size() - 3), kItems, inPlace, orphans);

  // The stored ledger loads as it was: the unfinished batch was never recorded.
  SettingsDefaults stored(QString::fromUtf8(conf));
  EXPECT_EQ(stored.data(Ledger::kRecentKey), storedRecent);
  ASSERT_TRUE(LedgerFormat::decodeRecent(storedRecent).has_value());
  const SystemClock clock;
  const Ledger ledger(stored, clock);
  EXPECT_EQ(ledger.count(), 3);
  EXPECT_EQ(ledger.recent().size(), 3);

  // And the application keeps working in the Bin the kill left behind.
  makeFile(home + "/docs/after.txt", "after");
  QProcess third;
  start(third, {"after.txt"});
  EXPECT_TRUE(waitForCount(4));
  killNow(third);
}
