/*
 * Exercises a settings store that keeps its values in an INI file and, for the promises both
 * share, a store in memory. Most tests take one path: open a store, collect its failure reports in
 * a list, make the file or its lock refuse, and check that the write returns false while memory
 * has the new value. Once the refusal ends, the next write must store everything that memory held.
 * What reached the disk is judged by raw bytes or by a second store on the same path, since the
 * first would answer from memory. Calls that could wait on a FIFO run under a time bound, and
 * permission cases run as an unprivileged user.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/SettingsDefaults.h"
#include "support/TempHome.h"
#include "support/WithinBound.h"

using namespace emberpot;
using emberpot::test::readFile;
using emberpot::test::withinBound;

namespace {

// A write that could not be stored must come back well before this; the lock waits that froze
// the app took 30 s and more.
constexpr qint64 kDoesNotHangMs = 5000;

struct Failure {
  QString fileName;
  QString reason;
};

// The list counts reports, not failed writes. A run of failures in a row adds one entry, which is
// why the tests compare its size with 1 after several refused writes and with 2 only after a
// success in between.
void recordFailures(Defaults& d, QList<Failure>& into) {
  d.setWriteFailureHandler([&into](const QString& fileName, const QString& reason) {
    into.append({fileName, reason});
  });
}

// Runs `undo` when it goes out of scope, however the test ends.
struct Finally {
  std::function<void()> undo;
  // A failing ASSERT returns from the test function, and the destructor runs then too. It calls
  // `undo` without a check, so `undo` must hold a callable.
  ~Finally() { undo(); }
};

// Hidden entries are listed so that a leftover with a leading dot would show up. FIFOs and other
// special files are not, as that takes QDir::System; the test that needs them lists the folder
// itself.
QStringList entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(SettingsDefaults, TypedValuesRoundTripThroughTheFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  {
    SettingsDefaults d(file);
    // This is 2^53 + 1, the first positive integer that a double cannot hold. If the value passed
    // through floating point on its way to the file or back, it would come out as
    // 9007199254740992.
    EXPECT_TRUE(d.setInteger("ledger.count", 9007199254740993LL));
    EXPECT_TRUE(d.setBoolean("settings.sound", false));
    EXPECT_TRUE(d.setString("settings.mode", "dissolve"));
    // The length is passed because the value ends in a NUL, where a plain C string would stop: 15
    // characters of text and the NUL make 16 bytes. The quotes, the '=' and the backslash all mean
    // something in an INI file and must be escaped and restored.
    EXPECT_TRUE(d.setData("ledger.recent", QByteArray("[{\"a\":\"b=c\\n\"}]\0\xff", 16)));
    // On disk as soon as the call returns.
    EXPECT_TRUE(QFile(file).size() > 0);
  }
  // The first store is gone by now, so these values can come only from the file.
  SettingsDefaults d(file);
  EXPECT_EQ(d.integer("ledger.count"), 9007199254740993LL);
  EXPECT_EQ(d.boolean("settings.sound"), false);
  EXPECT_EQ(d.string("settings.mode"), QString("dissolve"));
  EXPECT_EQ(d.data("ledger.recent"), QByteArray("[{\"a\":\"b=c\\n\"}]\0\xff", 16));
  EXPECT_FALSE(d.contains("absent"));
  EXPECT_EQ(d.boolean("absent"), std::nullopt);
  EXPECT_TRUE(d.remove("settings.sound"));
  // A fresh store reads the file while `d` is still open, which shows that the removal is on disk
  // and not just in memory.
  EXPECT_EQ(SettingsDefaults(file).boolean("settings.sound"), std::nullopt);
}

TEST(SettingsDefaults, CorruptValuesReadAsAbsent) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Each value is broken in its own way: a word that is no boolean, a number with a tail, which
  // must not be read as 12, and the @ByteArray and @Variant forms of QSettings with a malformed
  // body. The last line has no '=' and starts with bytes that are not valid UTF-8; it must not
  // keep the store from opening.
  f.write(
      "[General]\nsettings.sound=maybe\nledger.count=12abc\nledger.recent=@ByteArray(\n"
      "settings.mode=@Variant(\\0\\0\\0\\x7f\\0\\0)\n\xff\xfe garbage line\n");
  f.close();
  SettingsDefaults d(file);
  EXPECT_EQ(d.boolean("settings.sound"), std::nullopt);
  EXPECT_EQ(d.integer("ledger.count"), std::nullopt);
  EXPECT_EQ(d.string("settings.mode"), std::nullopt);
  EXPECT_EQ(d.boolean("ledger.count"), std::nullopt);
}

TEST(SettingsDefaults, TheApplicationsFileIsInTheXdgConfigFolder) {
  EXPECT_EQ(SettingsDefaults().fileName(),
            qEnvironmentVariable("XDG_CONFIG_HOME") + "/Emberpot/Emberpot.conf");
}

// What both stores promise, with a way to make the (real or pretended) file refuse writes.
struct MemoryStore {
  // The typed tests use only `store.d` and `store.refuse()`, so both store types must offer these
  // two names with the same meaning.
  MemoryDefaults d;
  void refuse(bool on) { d.setFailWrites(on); }
};

struct FileStore {
  // The order of the members matters. `file` is built from `dir`, and `d` opens `file`; in
  // reverse, `d` is destroyed first and can still make its last write before the temporary folder
  // is deleted.
  QTemporaryDir dir;
  QString file = dir.filePath("Emberpot.conf");
  SettingsDefaults d{file};
  // A directory where the lock file goes stops every write.
  void refuse(bool on) {
    if (on)
      QDir().mkdir(file + ".lock");
    else
      QDir().rmdir(file + ".lock");
  }
};

template <typename Store>
class DefaultsContract : public testing::Test {
 protected:
  // Each test gets a new fixture and so a new store: write counts and the state of failure
  // reporting do not carry over from one test to the next.
  Store store;
};
using Stores = testing::Types<MemoryStore, FileStore>;
TYPED_TEST_SUITE(DefaultsContract, Stores);

TYPED_TEST(DefaultsContract, ABatchIsOneWriteAtItsOutermostEnd) {
  // The base class depends on the template parameter, so its member is found only through
  // `this->`.
  auto& d = this->store.d;
  const int before = d.fileWrites();
  {
    DefaultsBatch outer(d);
    EXPECT_TRUE(d.setInteger("ledger.count", 5));
    EXPECT_TRUE(d.setInteger("ledger.bytes", 500));
    {
      DefaultsBatch inner(d);
      EXPECT_TRUE(d.setData("ledger.recent", "[]"));
      EXPECT_TRUE(d.remove("ledger.count"));
    }
    // The inner batch has ended here, yet nothing may be written while the outer one is open.
    // Writing at this point would store half of what the outer batch groups.
    EXPECT_EQ(d.fileWrites(), before);
    EXPECT_TRUE(d.setData("progression", "{\"n\":1}"));
    // Reads see the writes at once.
    EXPECT_FALSE(d.contains("ledger.count"));
    EXPECT_EQ(d.integer("ledger.bytes"), 500);
  }
  // Five changes, one of which removes a key set earlier in the same batch, add up to a single
  // write.
  EXPECT_EQ(d.fileWrites(), before + 1);

  // An empty batch succeeds without touching the file, and so does removing a key that is not
  // there. Both must leave the write count alone.
  d.beginBatch();
  EXPECT_TRUE(d.endBatch());
  EXPECT_TRUE(d.remove("absent"));
  EXPECT_EQ(d.fileWrites(), before + 1) << "nothing changed, so nothing is written";
  EXPECT_TRUE(d.setBoolean("settings.sound", true));
  EXPECT_EQ(d.fileWrites(), before + 2);
}

TYPED_TEST(DefaultsContract, FailuresAreReportedOncePerSpellAndMemoryKeepsTheValues) {
  auto& d = this->store.d;
  this->store.refuse(true);
  // Nobody to tell yet: the failure waits for someone who listens.
  EXPECT_FALSE(d.setInteger("ledger.count", 1));
  QList<Failure> failures;
  recordFailures(d, failures);

  EXPECT_FALSE(d.setInteger("ledger.count", 2));
  // Two writes have failed by now, but there is one entry: the failure from before the handler was
  // set and this one belong to the same spell.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_FALSE(failures[0].fileName.isEmpty());
  EXPECT_FALSE(failures[0].reason.isEmpty());
  EXPECT_FALSE(d.setString("settings.mode", "bin"));
  d.beginBatch();
  // Inside a batch a setter returns true even though the file refuses, because nothing is
  // attempted yet. The refusal shows in the result of endBatch(), so a caller who wants to know
  // must look there.
  EXPECT_TRUE(d.setData("ledger.recent", "[1]"));
  EXPECT_FALSE(d.endBatch());
  EXPECT_EQ(failures.size(), 1) << "later failures stay quiet";
  EXPECT_EQ(d.integer("ledger.count"), 2);
  EXPECT_EQ(d.string("settings.mode"), QString("bin"));

  this->store.refuse(false);
  // This success ends the spell of failures. It adds no report itself, but the next failure will
  // be told again.
  EXPECT_TRUE(d.setBoolean("settings.sound", true));
  EXPECT_EQ(failures.size(), 1);

  this->store.refuse(true);
  EXPECT_FALSE(d.remove("settings.sound"));
  EXPECT_EQ(failures.size(), 2) << "a failure after a success is news again";
  EXPECT_FALSE(d.contains("settings.sound"));
  // The refusal is lifted before the fixture goes, since a store still tries to write what it
  // holds when it is destroyed.
  this->store.refuse(false);
}

TEST(SettingsDefaults, ABatchReachesTheFileOnlyAtItsEndAndWhole) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  SettingsDefaults d(file);
  ASSERT_TRUE(d.setString("settings.mode", "bin"));
  const QByteArray before = readFile(QFile::encodeName(file));
  const int writes = d.fileWrites();
  {
    DefaultsBatch batch(d);
    d.setInteger("ledger.count", 3);
    d.setInteger("ledger.bytes", 303);
    d.setData("ledger.recent", "[\"a\",\"b\",\"c\"]");
    d.setData("ledger.days", "{}");
    d.setData("progression", "{\"unlocked\":[\"first\"]}");
    // The raw bytes are compared because `d` would already answer with the new values. The file
    // must still be the old one, byte for byte, until the batch ends.
    EXPECT_EQ(readFile(QFile::encodeName(file)), before);
  }
  EXPECT_EQ(d.fileWrites(), writes + 1);
  SettingsDefaults reopened(file);
  EXPECT_EQ(reopened.integer("ledger.count"), 3);
  EXPECT_EQ(reopened.integer("ledger.bytes"), 303);
  EXPECT_EQ(reopened.data("ledger.recent"), QByteArray("[\"a\",\"b\",\"c\"]"));
  EXPECT_EQ(reopened.data("ledger.days"), QByteArray("{}"));
  EXPECT_EQ(reopened.data("progression"), QByteArray("{\"unlocked\":[\"first\"]}"));
  EXPECT_EQ(reopened.string("settings.mode"), QString("bin"));
}

TEST(SettingsDefaults, WhatAFailedWriteLeftInMemoryIsStoredAtTheEnd) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  {
    SettingsDefaults d(file);
    ASSERT_TRUE(QDir().mkdir(file + ".lock"));
    EXPECT_FALSE(d.setInteger("ledger.count", 8));
    // The way is clear again, but no further setter is called. Only the destructor of `d`, at the
    // end of this block, can bring the 8 into the file.
    ASSERT_TRUE(QDir().rmdir(file + ".lock"));
  }
  EXPECT_EQ(SettingsDefaults(file).integer("ledger.count"), 8);
}

// The lock QSettings waited on for good (a directory in its place) or for 30 s (a live owner).
class SettingsLockTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  QString file = dir.filePath("Emberpot.conf");
  QString lockName = file + ".lock";
  QElapsedTimer timer;
};

TEST_F(SettingsLockTest, ADirectoryInTheLocksPlaceFailsTheWriteQuickly) {
  SettingsDefaults d(file);
  QList<Failure> failures;
  recordFailures(d, failures);
  ASSERT_TRUE(d.setString("settings.mode", "bin"));
  ASSERT_TRUE(QDir().mkdir(lockName));
  timer.start();
  EXPECT_FALSE(d.setString("settings.mode", "dissolve"));
  EXPECT_LT(timer.elapsed(), kDoesNotHangMs);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0].fileName, file);
  EXPECT_TRUE(failures[0].reason.contains("Emberpot.conf.lock"))
      << failures[0].reason.toStdString();
  // The directory still blocks the lock here, so this also shows that reading needs no lock. The
  // file has the old mode while `d` already holds the new one.
  EXPECT_EQ(SettingsDefaults(file).string("settings.mode"), QString("bin"));

  ASSERT_TRUE(QDir().rmdir(lockName));
  // Writing an unrelated key must also carry the mode that failed before, because a write stores
  // all that memory holds and not just the key at hand.
  EXPECT_TRUE(d.setBoolean("settings.sound", true));
  SettingsDefaults reopened(file);
  EXPECT_EQ(reopened.string("settings.mode"), QString("dissolve"));
  EXPECT_EQ(reopened.boolean("settings.sound"), true);
}

// QLockFile reads a lock file it finds to see whether it is stale: a FIFO there would hold the
// write, and the main thread, until someone wrote to it.
TEST_F(SettingsLockTest, AFifoInTheLocksPlaceFailsTheWriteWithoutWaiting) {
  SettingsDefaults d(file);
  QList<Failure> failures;
  recordFailures(d, failures);
  ASSERT_TRUE(d.setString("settings.mode", "bin"));
  const QByteArray fifo = QFile::encodeName(lockName);
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
  // Two results are nested here: whether the call came back within the bound, and, inside that,
  // whether the write succeeded. The first must be yes and the second no.
  const auto written =
      withinBound([&] { return d.setString("settings.mode", "dissolve"); }, {fifo});
  ASSERT_TRUE(written.has_value()) << "waited for a writer";
  EXPECT_FALSE(*written);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0].reason, "“Emberpot.conf.lock” is not a regular file");
  EXPECT_EQ(SettingsDefaults(file).string("settings.mode"), QString("bin"));

  ASSERT_TRUE(QFile::remove(lockName));
  EXPECT_TRUE(d.setBoolean("settings.sound", true));
  EXPECT_EQ(SettingsDefaults(file).string("settings.mode"), QString("dissolve"));
}

TEST_F(SettingsLockTest, ALockHeldByALiveProcessFailsTheWriteInsteadOfWaiting) {
  SettingsDefaults d(file);
  // This lock names the test's own process, which is alive, and it is fresh. The store may
  // therefore not break it and has to give up.
  QLockFile other(lockName);
  ASSERT_TRUE(other.tryLock());
  timer.start();
  EXPECT_FALSE(d.setInteger("ledger.count", 1));
  EXPECT_LT(timer.elapsed(), kDoesNotHangMs);
  other.unlock();
  EXPECT_TRUE(d.setInteger("ledger.count", 2));
  EXPECT_EQ(SettingsDefaults(file).integer("ledger.count"), 2);
}

TEST_F(SettingsLockTest, AnOldLockNamingALiveProcessIsBroken) {
  QByteArray contents;
  {
    QLockFile mine(lockName);
    ASSERT_TRUE(mine.tryLock());
    // The contents must be read while the lock is held, because QLockFile deletes its file on
    // unlocking at the end of this block. Writing them back afterwards gives a lock file that
    // nobody holds but that names a live process.
    contents = readFile(QFile::encodeName(lockName));
  }
  ASSERT_FALSE(contents.isEmpty());
  ASSERT_TRUE(test::writeFile(lockName, contents));  // names this very, live, process
  QFile lock(lockName);
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  // Older than anyone holds the lock to write, younger than QLockFile's default of 30 s.
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-20),
                               QFileDevice::FileModificationTime));
  lock.close();

  SettingsDefaults d(file);
  timer.start();
  // The write must take the 20 s old lock over and finish. Afterwards its own lock is gone too, so
  // no lock file remains.
  EXPECT_TRUE(d.setInteger("ledger.count", 1));
  EXPECT_LT(timer.elapsed(), kDoesNotHangMs);
  EXPECT_FALSE(QFile::exists(lockName));
}

// A real full disk: a small volume, filled up.
class SettingsFullDiskTest : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small volume needs root";
    if (!test::mountScratchVolume(volume)) GTEST_SKIP() << "this machine cannot mount a tmpfs";
    // TearDown runs even when SetUp skips the test, so this flag keeps it from unmounting a volume
    // that was never mounted.
    mounted = true;
  }
  void TearDown() override {
    if (mounted) test::unmountScratchVolume(volume);
  }
  // Writes until the volume takes no more.
  void fill() {
    QFile filler(QFile::decodeName(volume) + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    // The block shrinks by 16 each time a write falls short: 1048576, 65536, 4096, 256, 16, 1, and
    // then 0 ends the loop. The small blocks use up the rest that a large one cannot fill. The
    // file is unbuffered so that each result comes from the volume and not from a buffer in
    // memory.
    for (qsizetype chunk = 1 << 20; chunk > 0; chunk /= 16) {
      const QByteArray block(chunk, 'f');
      while (filler.write(block) == block.size()) {
      }
    }
  }
  void freeSpace() { ASSERT_TRUE(QFile::remove(QFile::decodeName(volume) + "/filler")); }

  QByteArray volume = test::home() + "/full-volume";
  bool mounted = false;
};

TEST_F(SettingsFullDiskTest, KeepsTheFileAndTellsOnceThenStoresEverythingWhenThereIsRoom) {
  const QString folder = QFile::decodeName(volume) + "/Emberpot";
  const QString file = folder + "/Emberpot.conf";
  {
    SettingsDefaults previous(file);
    // The batch is declared after the store and so destroyed before it, which makes the three
    // values reach the file in one write. That write also has to create the folder, as the test
    // does not.
    DefaultsBatch batch(previous);
    previous.setInteger("ledger.count", 41);
    previous.setData("ledger.recent", QByteArray(4000, 'r'));
    previous.setString("settings.mode", "bin");
  }
  const QByteArray before = readFile(QFile::encodeName(file));
  ASSERT_FALSE(before.isEmpty());

  SettingsDefaults d(file);
  QList<Failure> failures;
  recordFailures(d, failures);
  fill();
  EXPECT_FALSE(d.setInteger("ledger.count", 42));
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0].fileName, file);
  EXPECT_TRUE(failures[0].reason.contains("No space left on device"))
      << failures[0].reason.toStdString();
  // The old contents must survive a write that runs out of room, so the file may not be truncated
  // and rewritten in place.
  EXPECT_EQ(readFile(QFile::encodeName(file)), before);
  EXPECT_EQ(entries(folder), QStringList{"Emberpot.conf"}) << "no temporary or lock file is left";
  EXPECT_EQ(d.integer("ledger.count"), 42);

  {
    DefaultsBatch batch(d);
    // This batch fails in its destructor, where no result can be returned. The handler stays quiet
    // as well, because the spell that began with 42 is not over.
    d.setData("ledger.recent", QByteArray(8000, 's'));
    d.setString("settings.mode", "dissolve");
  }
  EXPECT_EQ(failures.size(), 1);
  EXPECT_EQ(readFile(QFile::encodeName(file)), before);

  freeSpace();
  // One small write now has to store the 42, the 8,000 bytes and the mode that were refused while
  // the disk was full.
  EXPECT_TRUE(d.setBoolean("settings.sound", false));
  {
    SettingsDefaults reopened(file);
    EXPECT_EQ(reopened.integer("ledger.count"), 42);
    EXPECT_EQ(reopened.data("ledger.recent"), QByteArray(8000, 's'));
    EXPECT_EQ(reopened.string("settings.mode"), QString("dissolve"));
    EXPECT_EQ(reopened.boolean("settings.sound"), false);
  }

  fill();
  EXPECT_FALSE(d.setInteger("ledger.count", 43));
  EXPECT_EQ(failures.size(), 2);
  // Room is made before `d` is destroyed, as it still holds the 43 that the file lacks.
  freeSpace();
}

// Files and folders that refuse writes; as root, permissions would not apply, so the writes run
// as an unprivileged user.
TEST(SettingsDefaultsRefusal, ReadOnlyFolderOrFileFailsReportsOnceAndKeepsTheFile) {
  const struct {
    const char* what;
    bool folder;  // else the file
    mode_t refusing;
    mode_t allowing;
  } cases[] = {
      {"read-only folder", true, 0555, 0755},
      {"read-only file", false, 0444, 0644},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = test::tempHome() + QStringLiteral("/refusal%1/Emberpot").arg(n++);
    const QString file = folder + "/Emberpot.conf";
    ASSERT_TRUE(SettingsDefaults(file).setInteger("ledger.count", 1));
    const QByteArray before = readFile(QFile::encodeName(file));
    const QByteArray target = QFile::encodeName(c.folder ? folder : file);
    const bool ok = test::runUnprivileged(
        [&] {
          bool all = true;
          // The body hands back a single bool, so each failed step is named on stderr. The run
          // goes on after a failure, and later steps are still tried.
          const auto check = [&](bool passed, const char* step) {
            if (!passed) std::fprintf(stderr, "%s: failed: %s\n", c.what, step);
            all = all && passed;
          };
          SettingsDefaults d(file);
          QList<Failure> failures;
          recordFailures(d, failures);
          // The store is opened before the mode changes, so it has read the file normally and
          // meets the refusal only when it writes.
          chmod(target.constData(), c.refusing);
          check(!d.setInteger("ledger.count", 2), "the write fails");
          check(failures.size() == 1, "it is reported");
          check(!failures.isEmpty() && failures[0].reason.contains("Permission denied"),
                "with the reason");
          check(!d.setInteger("ledger.count", 3) && failures.size() == 1, "a second one is quiet");
          check(readFile(QFile::encodeName(file)) == before, "the file is kept");
          check(d.integer("ledger.count") == 3, "memory has the value");
          chmod(target.constData(), c.allowing);
          check(d.setString("settings.mode", "bin"), "a write succeeds again");
          check(SettingsDefaults(file).integer("ledger.count") == 3, "and stores everything");
          chmod(target.constData(), c.refusing);
          check(!d.setInteger("ledger.count", 4) && failures.size() == 2, "reported again");
          chmod(target.constData(), c.allowing);
          check(entries(folder) == QStringList{"Emberpot.conf"}, "nothing is left behind");
          return all;
        },
        {QFile::encodeName(folder), QFile::encodeName(file)});
    EXPECT_TRUE(ok);
  }
}

TEST(SettingsDefaultsRefusal, AFileThatCannotBeReadIsNeverReplaced) {
  const QString folder = test::tempHome() + "/unreadable/Emberpot";
  const QString file = folder + "/Emberpot.conf";
  ASSERT_TRUE(SettingsDefaults(file).setInteger("ledger.count", 1000));
  const QByteArray before = readFile(QFile::encodeName(file));
  // Mode 0200 lets the owner write but not read. A store that took such a file for an empty one
  // could replace it and lose the count of 1000.
  ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0200), 0);
  EXPECT_TRUE(test::runUnprivileged(
      [&] {
        SettingsDefaults d(file);
        QList<Failure> failures;
        recordFailures(d, failures);
        return !d.setInteger("ledger.count", 1) && failures.size() == 1 &&
               failures[0].reason.contains("Permission denied");
      },
      {QFile::encodeName(folder), QFile::encodeName(file)}));
  EXPECT_EQ(readFile(QFile::encodeName(file)), before);
}

TEST(SettingsDefaultsRefusal, AnImmutableFileFailsAndIsKept) {
  const QString file = test::tempHome() + "/immutable/Emberpot.conf";
  ASSERT_TRUE(SettingsDefaults(file).setInteger("ledger.count", 1));
  const QByteArray before = readFile(QFile::encodeName(file));
  // The flags are read first so that only the immutable bit changes. Each step runs only if the
  // one before it succeeded, and the descriptor is closed either way; false means that the flag
  // was not changed.
  const auto setImmutable = [&](bool on) {
    const int fd = open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) close(fd);
    return done;
  };
  if (!setImmutable(true)) GTEST_SKIP() << "this file system or user cannot make files immutable";
  // Before anything else goes: an immutable file could not be cleaned up.
  const Finally thaw{[&] { setImmutable(false); }};
  SettingsDefaults d(file);
  QList<Failure> failures;
  recordFailures(d, failures);
  EXPECT_FALSE(d.setInteger("ledger.count", 2));
  EXPECT_EQ(readFile(QFile::encodeName(file)), before);
  ASSERT_EQ(failures.size(), 1);
  // This is the text of EPERM, which an immutable file gives. Missing permission bits give EACCES,
  // "Permission denied", as in the tests above.
  EXPECT_TRUE(failures[0].reason.contains("Operation not permitted"))
      << failures[0].reason.toStdString();
}

// Keys of other programs are kept while they are small; past the budget the file is trimmed
// to what Emberpot stores plus what of the rest fits.
TEST(SettingsDefaultsBudget, ForeignKeysBeyondTheBudgetAreDroppedAtTheNextWrite) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  const QList<std::pair<QString, QVariant>> own = {
      {"ledger.count", 12},
      {"ledger.recent", QByteArray(60'000, 'r')},
      {"settings.mode", "bin"},
      {"progression", QByteArray("{\"unlocked\":[]}")},
      {"dockTile.origin", "10,20"},
      {"onboarded", true},
      {"Emberpot", QByteArray("geometry")},
  };
  {
    QSettings theirs(file, QSettings::IniFormat);
    theirs.setValue("junk.first", "small and early");
    theirs.setValue("junk.huge", QString(2'000'000, 'h'));
    for (const auto& [key, value] : own) theirs.setValue(key, value);
    const QString filler(100, 'j');
    // The 12,000 filler lines of more than 100 bytes each come to over 1,200,000 bytes. With the
    // 2,000,000 of junk.huge, the file passes the 3,000,000 asserted below.
    for (int i = 0; i < 6000; ++i) {
      theirs.setValue(QStringLiteral("junk.%1").arg(i, 5, 10, QLatin1Char('0')), filler);
      theirs.setValue(QStringLiteral("Other/junk%1").arg(i), filler);
    }
  }
  ASSERT_GT(QFileInfo(file).size(), 3'000'000);

  SettingsDefaults d(file);
  ASSERT_TRUE(d.setInteger("ledger.count", 13));
  const QByteArray text = readFile(QFile::encodeName(file));
  // The 70,000 on top of the budget leave room for the 60,000 bytes of ledger.recent, the other
  // own keys and the section headers.
  EXPECT_LT(text.size(), SettingsDefaults::kForeignBudget + 70'000);
  qsizetype foreignBytes = 0;
  for (const QByteArray& line : text.split('\n')) {
    const QString key = QString::fromUtf8(line.left(line.indexOf('=')));
    // The 1 stands for the newline that split() took away, so a junk.00000 line counts 10 + 1 +
    // 100 + 1 = 112 bytes. Section headers and blank lines have no '=' and are not counted.
    if (line.contains('=') && !SettingsDefaults::isOwnKey(key)) foreignBytes += line.size() + 1;
  }
  EXPECT_LE(foreignBytes, SettingsDefaults::kForeignBudget);
  // No filler line is longer than 112 bytes, so a gap of 1,000 bytes would have held several more
  // of them.
  EXPECT_GT(foreignBytes, SettingsDefaults::kForeignBudget - 1000) << "what fits is kept";

  const QString copy = dir.filePath("copy.conf");
  // QSettings serves as an independent reader here. It gets a copy, so nothing it does can reach
  // the file that `d` works on.
  ASSERT_TRUE(QFile::copy(file, copy));
  QSettings theirs(copy, QSettings::IniFormat);
  for (const auto& [key, value] : own) {
    if (key == "ledger.count") continue;
    // An INI file holds text, so the values are compared as strings: true was stored as "true".
    EXPECT_EQ(theirs.value(key).toString(), value.toString()) << key.toStdString();
  }
  EXPECT_EQ(theirs.value("ledger.count").toString(), "13");
  EXPECT_EQ(theirs.value("junk.first").toString(), "small and early");
  EXPECT_FALSE(theirs.contains("junk.huge"));
  // One key that is too large does not end the selection. junk.huge is dropped, while junk.00000,
  // which was set after it, is kept.
  EXPECT_TRUE(theirs.contains("junk.00000"));
  EXPECT_FALSE(theirs.contains("Other/junk5999"));
}

// Only a regular file is read, a link to one included (dotfile managers link the settings into
// place). Anything else there, or there by the time of a write, could hold the start (and every
// later run, which waits for this one) for good: it is unreadable, and left as it is.
TEST(SettingsDefaultsRefusal, WhatIsNotARegularFileIsUnreadableAndLeftAsItIs) {
  enum class Thing { fifo, linkToFifo, linkToDevice, fileThenFifo };
  const struct {
    const char* what;
    Thing thing;
  } cases[] = {
      {"a FIFO", Thing::fifo},
      {"a link to a FIFO", Thing::linkToFifo},
      {"a link to a device", Thing::linkToDevice},
      {"a file replaced by a FIFO while it is open", Thing::fileThenFifo},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = test::tempHome() + QStringLiteral("/special%1/Emberpot").arg(n++);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/Emberpot.conf";
    const QByteArray name = QFile::encodeName(file);
    const QByteArray fifo = QFile::encodeName(folder + "/pipe");
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    if (c.thing == Thing::fileThenFifo) {
      ASSERT_TRUE(SettingsDefaults(file).setInteger("ledger.count", 5));
    }
    if (c.thing == Thing::fifo) {
      // The rename uses up the pipe, so in this case the folder ends with one entry; in the other
      // three the pipe stays beside the file.
      ASSERT_EQ(rename(fifo.constData(), name.constData()), 0);
    }
    if (c.thing == Thing::linkToFifo) {
      ASSERT_EQ(symlink(fifo.constData(), name.constData()), 0);
    }
    if (c.thing == Thing::linkToDevice) {
      // Reading /dev/zero never reaches an end, so a store that read to the end of the file would
      // not come back.
      ASSERT_EQ(symlink("/dev/zero", name.constData()), 0);
    }
    const QList<QByteArray> fifos{fifo, name};

    // The store lives on the heap so that its construction and, further down, its destruction can
    // each run under the bound.
    auto d = withinBound([&] { return std::make_unique<SettingsDefaults>(file); }, fifos);
    ASSERT_TRUE(d.has_value()) << "waited for a writer";
    QList<Failure> failures;
    recordFailures(**d, failures);
    if (c.thing == Thing::fileThenFifo) {
      // This store opened a regular file and has nothing to complain about. The swap comes
      // afterwards, so the write has to look at what is there again and not rely on what was found
      // at the start.
      EXPECT_EQ((*d)->unreadable(), std::nullopt);
      EXPECT_EQ((*d)->integer("ledger.count"), 5);
      ASSERT_EQ(unlink(name.constData()), 0);
      ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
    } else {
      EXPECT_EQ((*d)->unreadable(), QString("it is not a regular file"));
    }
    const auto written = withinBound([&] { return (*d)->setInteger("ledger.count", 6); }, fifos);
    ASSERT_TRUE(written.has_value()) << "waited for a writer";
    EXPECT_FALSE(*written);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].reason.startsWith("it is not a regular file"))
        << failures[0].reason.toStdString();
    EXPECT_EQ((*d)->integer("ledger.count"), 6) << "memory keeps the value";

    struct stat st {};
    // lstat looks at the entry itself and does not follow a link. A link or FIFO that had been
    // replaced by a new settings file would show up here as a regular file.
    ASSERT_EQ(lstat(name.constData(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), c.thing == Thing::linkToFifo || c.thing == Thing::linkToDevice);
    EXPECT_EQ(S_ISFIFO(st.st_mode), c.thing == Thing::fifo || c.thing == Thing::fileThenFifo);
    // Whatever the destructor makes of it, it does not wait either.
    ASSERT_TRUE(withinBound([&] { return d->reset(), true; }, fifos).has_value());
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                     QDir::NoDotAndDotDot),
              c.thing == Thing::fifo ? QStringList({"Emberpot.conf"})
                                     : QStringList({"Emberpot.conf", "pipe"}))
        << "no temporary or lock file is left";
  }
}

namespace {

// The file's text with `line` changed as another program would change it: a line starting
// with `prefix` replaced, or added at the end. Written whole under a new name, then renamed.
void changeOnDisk(const QString& file, const QByteArray& prefix, const QByteArray& line) {
  QList<QByteArray> lines = readFile(QFile::encodeName(file)).split('\n');
  bool replaced = false;
  for (QByteArray& l : lines) {
    if (l.startsWith(prefix)) {
      l = line;
      replaced = true;
    }
  }
  // The text ends in a newline, so the last element after split() is empty and the new line goes
  // in before it: "a\nb\n" gives "a", "b", "", and the insertion is at index 2. An empty `line`
  // deletes the matching one, because removeAll() below drops empty lines.
  if (!replaced) lines.insert(lines.size() - 1, line);
  lines.removeAll(QByteArray());
  ASSERT_TRUE(test::writeFile(file + ".new", lines.join('\n') + '\n'));
  ASSERT_EQ(
      rename(QFile::encodeName(file + ".new").constData(), QFile::encodeName(file).constData()), 0);
}

}  // namespace

// Each write takes the keys that are not ours from the file as it is then: what other programs
// add, change or remove while Emberpot runs is kept (within the budget), while Emberpot's own
// keys, and keys set here, are written as this store holds them.
TEST(SettingsDefaultsBudget, EachWriteKeepsWhatOthersChangedMeanwhile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  ASSERT_TRUE(test::writeFile(file,
                              "[General]\nledger.count=1\nother.changed=before\nother.gone=soon\n"
                              "other.same=\"kept, as it was\"\n"));
  SettingsDefaults d(file);
  ASSERT_TRUE(d.setString("mine", "set here"));

  changeOnDisk(file, "other.changed=", "other.changed=after");
  changeOnDisk(file, "other.gone=", "");
  changeOnDisk(file, "other.added=", "other.added=new");
  // The value alone is as large as the whole budget, so with its name it cannot fit and must be
  // missing from the result.
  changeOnDisk(file,
               "other.huge=", "other.huge=" + QByteArray(SettingsDefaults::kForeignBudget, 'h'));
  // These two edits must lose: ledger.count is one of Emberpot's own keys, and "mine" was set
  // through this store. The next write puts back 1 and "set here".
  changeOnDisk(file, "ledger.count=", "ledger.count=99");
  changeOnDisk(file, "mine=", "mine=theirs");

  ASSERT_TRUE(d.setBoolean("settings.sound", false));
  const QByteArray text = readFile(QFile::encodeName(file));
  // The whole text is compared, so the order and the spelling count too: other.same keeps its
  // quotes, and new keys follow the old ones.
  EXPECT_EQ(text,
            "[General]\nledger.count=1\nother.changed=after\nother.same=\"kept, as it "
            "was\"\nmine=set here\n"
            "other.added=new\nsettings.sound=false\n");
  EXPECT_EQ(d.string("other.added"), QString("new")) << "reads see them too";
  EXPECT_FALSE(d.contains("other.gone"));

  // Nothing changed since: the next write takes no more than this store holds.
  ASSERT_TRUE(d.setInteger("ledger.count", 2));
  EXPECT_EQ(readFile(QFile::encodeName(file)),
            "[General]\nledger.count=2\nother.changed=after\nother.same=\"kept, as it "
            "was\"\nmine=set here\n"
            "other.added=new\nsettings.sound=false\n");

  // A file taken away takes the others' keys with it.
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(d.setInteger("ledger.count", 3));
  // Emberpot's own keys and "mine" come from memory. The others' keys were in memory as well, but
  // with the file gone they may not be brought back.
  EXPECT_EQ(readFile(QFile::encodeName(file)),
            "[General]\nledger.count=3\nmine=set here\nsettings.sound=false\n");
}
