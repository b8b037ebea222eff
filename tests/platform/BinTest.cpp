/*
 * Exercises moving items into a freedesktop trash folder and back, working on real files. Most
 * tests make an item under `work`, hand it to `bin.trash` and keep the location and entry it
 * returns: the location says where the item went, the entry which trashed item it was, and
 * `holds`, `restore` and `erase` need both. Results are then checked on disk, in the item's old
 * place, in files/ and in info/. Other tests call the name builder, the record parser and the
 * no-replace rename directly, and a second fixture repeats the trashing on a separately mounted
 * volume.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <functional>

#include "common/FileUrl.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/NoReplaceRename.h"
#include "platform/linux/TrashInfo.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;
using test::lexists;
using test::makeFile;
using test::readFile;

namespace {

// Uses lstat, so a link reports its own mode and not its target's. The mask drops the file type
// but keeps the sticky bit along with the permissions. A path that can't be read gives -1, which
// equals no real mode, so a missing folder fails the comparison.
int mode(const QByteArray& path) {
  struct stat st;
  return lstat(path.constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QByteArray infoFor(const QByteArray& trashed) {
  const QByteArray trash = FileUrl::parentPath(FileUrl::parentPath(trashed));
  return trash + "/info/" + FileUrl::lastComponent(trashed) + ".trashinfo";
}

class BinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = home() + "/work";
    mkdir(work.constData(), 0755);
  }
  QByteArray work;
  FreedesktopBin bin;
};

}  // namespace

TEST_F(BinTest, TrashesIntoHomeTrashWithCompleteRecord) {
  const QByteArray item = work + "/a.txt";
  makeFile(item);
  auto trashed = bin.trash(item);
  // ASSERT leaves the test on failure, so the dereferences of `trashed` below run only when there
  // is a value.
  ASSERT_TRUE(trashed) << trashed.error().description.toStdString();
  const QByteArray trash = FreedesktopBin::homeTrashPath();
  EXPECT_EQ(trashed->location, trash + "/files/a.txt");
  EXPECT_FALSE(lexists(item));
  // These are exact comparisons: the bin and its two folders are closed to group and others, and
  // the record, which reveals where the item came from, is readable by its owner alone.
  EXPECT_EQ(mode(trash), 0700);
  EXPECT_EQ(mode(trash + "/files"), 0700);
  EXPECT_EQ(mode(trash + "/info"), 0700);
  EXPECT_EQ(mode(infoFor(trashed->location)), 0600);
  const QByteArray info = readFile(infoFor(trashed->location));
  EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + item + "\nDeletionDate="));
  // The anchor makes the date line the end of the record; it has whole seconds and no time zone.
  EXPECT_TRUE(QRegularExpression("DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$")
                  .match(QString::fromLatin1(info))
                  .hasMatch())
      << info.constData();
  EXPECT_EQ(bin.originalPath(trashed->location), item);
  // The entry it became: the item now in files/ and the date its record carries.
  struct stat st;
  ASSERT_EQ(lstat(trashed->location.constData(), &st), 0);
  // Device and inode are read back from the item in files/, and the date from the record, so an
  // entry taken from the wrong file or from a different clock reading would not compare equal.
  EXPECT_EQ(trashed->entry,
            (BinEntry{qint64(st.st_dev), qint64(st.st_ino), *TrashInfo::parseDeletionDate(info)}));
  EXPECT_TRUE(bin.holds(trashed->location, trashed->entry));
}

TEST_F(BinTest, RecordsExactBytesOfAwkwardNames) {
  // A space, a line break, a percent sign, a byte that is not valid UTF-8, characters with a
  // meaning in key files, and valid UTF-8. In the literals, each hex escape is followed by a
  // letter that is not a hex digit or by the end, so it stays a single byte.
  const QByteArray names[] = {"we ird.txt", "new\nline.txt", "per%cent.txt",
                              "lat\xe9n",   "eq=ual[1].txt", "r\xc3\xa9sum\xc3\xa9"};
  for (const QByteArray& name : names) {
    const QByteArray item = work + "/" + name;
    makeFile(item);
    auto trashed = bin.trash(item);
    ASSERT_TRUE(trashed) << trashed.error().description.toStdString();
    const QByteArray info = readFile(infoFor(trashed->location));
    // The header, Path and DeletionDate lines end in one line break each. An unescaped line break
    // from "new\nline.txt" would make it four and split the path.
    EXPECT_EQ(info.count('\n'), 3) << "one line per key for " << name.constData();
    EXPECT_EQ(TrashInfo::parsePath(info), item);
    EXPECT_EQ(bin.originalPath(trashed->location), item);
  }
}

TEST_F(BinTest, NameClashesInTheBinNeverOverwrite) {
  const QByteArray trash = FreedesktopBin::homeTrashPath();
  QList<QByteArray> locations;
  // Trashing moves the file away, so each round makes it again. The round's number is its content,
  // which later tells the three items apart although they share an original path.
  for (int i = 0; i < 3; ++i) {
    makeFile(work + "/report.pdf", QByteArray::number(i));
    auto trashed = bin.trash(work + "/report.pdf");
    ASSERT_TRUE(trashed);
    locations << trashed->location;
  }
  EXPECT_EQ(locations,
            (QList<QByteArray>{trash + "/files/report.pdf", trash + "/files/report.2.pdf",
                               trash + "/files/report.3.pdf"}));
  // The names alone would not show an overwrite; the first item still holding "0" does.
  EXPECT_EQ(readFile(locations[0]), "0");
  EXPECT_EQ(readFile(locations[2]), "2");

  // An orphan another tool left in files/ keeps its contents; the item takes the next name.
  makeFile(trash + "/files/orphan.txt", "orphan");
  makeFile(work + "/orphan.txt", "mine");
  auto trashed = bin.trash(work + "/orphan.txt");
  ASSERT_TRUE(trashed);
  EXPECT_EQ(trashed->location, trash + "/files/orphan.2.txt");
  EXPECT_EQ(readFile(trash + "/files/orphan.txt"), "orphan");
  // A record under this name would claim that the orphan came from work/orphan.txt, and a restore
  // would then put the wrong file there.
  EXPECT_FALSE(lexists(trash + "/info/orphan.txt.trashinfo"));
}

TEST_F(BinTest, TrashNamesKeepTheExtensionWithinTheLimit) {
  // Attempt 1 keeps the name; later attempts put their number before the last extension, so
  // archive.tar.gz becomes archive.tar.2.gz. The leading dot of .bashrc starts no extension, so
  // the number goes last. When the limit is short, the stem gives way: with 12 bytes, ".2.txt"
  // takes 6 and leaves room for 6 of the 20 b's.
  struct Case {
    QByteArray name;
    int attempt;
    int limit;
    QByteArray expected;
  } cases[] = {
      {"a.txt", 1, 245, "a.txt"},
      {"a.txt", 2, 245, "a.2.txt"},
      {".bashrc", 3, 245, ".bashrc.3"},
      {"archive.tar.gz", 2, 245, "archive.tar.2.gz"},
      {QByteArray(20, 'b') + ".txt", 2, 12, "bbbbbb.2.txt"},
      {QByteArray(20, 'b'), 1, 12, QByteArray(12, 'b')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FreedesktopBin::trashName(c.name, c.attempt, c.limit), c.expected)
        << c.name.constData();
  }
  // At 254 bytes the name is still a legal Linux file name, but adding ".trashinfo" would make the
  // record's name 264 bytes, over the limit of 255. The name in the bin therefore has to be
  // shortened, while the record keeps the full original path.
  const QByteArray longName = QByteArray(250, 'n') + ".txt";
  makeFile(work + "/" + longName);
  auto trashed = bin.trash(work + "/" + longName);
  ASSERT_TRUE(trashed) << trashed.error().description.toStdString();
  EXPECT_TRUE(trashed->location.endsWith(".txt"));
  EXPECT_EQ(bin.originalPath(trashed->location), work + "/" + longName);
}

TEST_F(BinTest, RefusesTheBinAndWhatIsInIt) {
  makeFile(work + "/a.txt");
  auto trashed = bin.trash(work + "/a.txt");
  ASSERT_TRUE(trashed);
  const QByteArray trash = FreedesktopBin::homeTrashPath();
  // Besides the trashed item, this tries the bin, both its folders and the data folder above it.
  // Moving any of the folders would mean moving the bin, or part of it, into itself.
  for (const QByteArray& path :
       {trashed->location, trash, trash + "/files", trash + "/info", FreedesktopBin::dataHome()}) {
    auto again = bin.trash(path);
    ASSERT_FALSE(again) << path.constData();
    EXPECT_TRUE(again.error().description.contains("Bin"))
        << again.error().description.toStdString();
  }
  // A refusal must come before anything is moved or removed, so the item and its record are both
  // still in place after five refused calls.
  EXPECT_TRUE(lexists(trashed->location));
  EXPECT_TRUE(lexists(infoFor(trashed->location)));
  // The root folder has no parent to be moved out of and no last component to name, and gets a
  // message of its own.
  auto root = bin.trash("/");
  ASSERT_FALSE(root);
  EXPECT_EQ(root.error().description.toStdString(),
            "Couldn't move “/” to the Bin: it is the root folder.");
}

TEST_F(BinTest, FailuresLeaveNoRecordBehind) {
  // Missing item.
  auto missing = bin.trash(work + "/missing.txt");
  ASSERT_FALSE(missing);
  // The code is the plain errno value, for callers to compare; the message names only the last
  // component of the path.
  EXPECT_EQ(missing.error().code, ENOENT);
  EXPECT_EQ(missing.error().description.toStdString(),
            "Couldn't move “missing.txt” to the Bin: No such file or directory.");

  // An item in a folder the user may not change: the move fails after the reservation.
  const QByteArray locked = work + "/locked";
  mkdir(locked.constData(), 0755);
  makeFile(locked + "/kept.txt");
  // Both folders exist before the call, so the failure under test can't come from having to create
  // them.
  QDir().mkpath(QString::fromLocal8Bit(FreedesktopBin::homeTrashPath() + "/info"));
  QDir().mkpath(QString::fromLocal8Bit(FreedesktopBin::homeTrashPath() + "/files"));
  const QByteArray trash = FreedesktopBin::homeTrashPath();
  EXPECT_TRUE(test::runUnprivileged(
      [&] {
        // The checks are folded into the returned bool, which the EXPECT_TRUE around the call
        // judges. `locked` is not in the list of folders passed along, while the trash folders
        // are, so the EACCES expected here concerns taking the item out of its folder, not writing
        // to the bin.
        FreedesktopBin unprivileged;
        auto r = unprivileged.trash(locked + "/kept.txt");
        return !r && r.error().code == EACCES &&
               r.error().description.contains("Permission denied");
      },
      {home(), home() + "/.local", home() + "/.local/share", trash, trash + "/info",
       trash + "/files", work}));
  EXPECT_TRUE(lexists(locked + "/kept.txt"));
  // A record that outlived the failed move would list an item that never reached files/.
  EXPECT_TRUE(QDir(QString::fromLocal8Bit(trash + "/info")).isEmpty());
}

TEST_F(BinTest, UnusableTrashFolderRefusesWithoutLosingTheItem) {
  const QByteArray trash = FreedesktopBin::homeTrashPath();
  QDir().mkpath(QString::fromLocal8Bit(trash));
  // A plain file stands where the info folder belongs, so no record can be written. The item must
  // then stay where it is: in files/ without a record, nothing would say where it came from.
  makeFile(trash + "/info", "not a folder");
  makeFile(work + "/b.txt");
  auto r = bin.trash(work + "/b.txt");
  ASSERT_FALSE(r);
  EXPECT_TRUE(lexists(work + "/b.txt"));
  EXPECT_FALSE(lexists(trash + "/files/b.txt"));
}

TEST_F(BinTest, RestoreNeverReplacesAndErasesKeepTheBinConsistent) {
  makeFile(work + "/c.txt", "c");
  auto trashed = bin.trash(work + "/c.txt");
  ASSERT_TRUE(trashed);
  // A dangling link and an empty folder both count as taken.
  ASSERT_EQ(symlink("/nonexistent", (work + "/c.txt").constData()), 0);
  auto r = bin.restore(trashed->location, trashed->entry, work + "/c.txt");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().code, EEXIST);
  mkdir((work + "/empty").constData(), 0755);
  EXPECT_FALSE(bin.restore(trashed->location, trashed->entry, work + "/empty"));
  // Both refusals must leave the item and its record alone; the restore below relies on this, as
  // it uses the same location and entry again.
  EXPECT_TRUE(lexists(trashed->location));
  EXPECT_TRUE(lexists(infoFor(trashed->location)));

  // The target is the caller's choice and need not be the recorded path. Once the item is out, its
  // record must go too.
  ASSERT_TRUE(bin.restore(trashed->location, trashed->entry, work + "/c 2.txt"));
  EXPECT_EQ(readFile(work + "/c 2.txt"), "c");
  EXPECT_FALSE(lexists(trashed->location));
  EXPECT_FALSE(lexists(infoFor(trashed->location)));

  // The folder has a file in it, so erasing has to remove a whole tree and not just an empty
  // directory.
  mkdir((work + "/dir").constData(), 0755);
  makeFile(work + "/dir/inner");
  auto dir = bin.trash(work + "/dir");
  ASSERT_TRUE(dir);
  ASSERT_TRUE(bin.erase(dir->location, dir->entry));
  EXPECT_FALSE(lexists(dir->location));
  EXPECT_FALSE(lexists(infoFor(dir->location)));
}

TEST_F(BinTest, PutBackAndDeleteNowActOnlyOnTheEntryMade) {
  // Each change leaves an entry under the same name with a record naming the same original.
  struct Case {
    const char* what;
    // Runs between the trashing and the restore or erase. `stillOurs` is what `holds` must answer
    // afterwards, and also decides whether the action has to succeed or be refused.
    std::function<void(const QByteArray& trashed, const QByteArray& original)> meanwhile;
    bool stillOurs;
  };
  const Case cases[] = {
      {"nothing changed", [](const QByteArray&, const QByteArray&) {}, true},
      {"another file took its place",
       [this](const QByteArray& trashed, const QByteArray&) {
         // The new file is made while the trashed one still exists, so the two can't share an
         // inode number. The record stays untouched, which leaves the inode as the only sign of
         // the swap.
         makeFile(work + "/other", "other");
         ASSERT_EQ(rename((work + "/other").constData(), trashed.constData()), 0);
       },
       false},
      {"its record was written anew",
       [](const QByteArray& trashed, const QByteArray& original) {
         // Here the item keeps its device and inode, and the record still names the same original
         // path. Only the date differs, and a date in 1999 can't match the one just written.
         ASSERT_TRUE(makeFile(infoFor(trashed),
                              TrashInfo::format(original, QByteArray("1999-12-31T23:59:59"))));
       },
       false},
      {"its record is gone",
       [](const QByteArray& trashed, const QByteArray&) { unlink(infoFor(trashed).constData()); },
       false},
      {"it is gone",
       [](const QByteArray& trashed, const QByteArray&) { unlink(trashed.constData()); }, false},
  };
  for (const Case& c : cases) {
    for (const bool erase : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (erase ? ", erase" : ", restore"));
      const QByteArray original = work + "/mine.txt";
      makeFile(original, "mine");
      auto trashed = bin.trash(original);
      ASSERT_TRUE(trashed);
      c.meanwhile(trashed->location, original);
      // Read after the change, so the comparisons below show that a refused call altered nothing
      // further, whether the item or record was replaced or is gone.
      const QByteArray contents = readFile(trashed->location);
      const QByteArray record = readFile(infoFor(trashed->location));
      EXPECT_EQ(bin.holds(trashed->location, trashed->entry), c.stillOurs);

      auto r = erase ? bin.erase(trashed->location, trashed->entry)
                     : bin.restore(trashed->location, trashed->entry, original);
      if (c.stillOurs) {
        ASSERT_TRUE(r) << r.error().description.toStdString();
        // A restored file has its contents back; after an erase there is no file at the original
        // path, which reads as empty.
        EXPECT_EQ(readFile(original), erase ? QByteArray() : QByteArray("mine"));
        EXPECT_FALSE(lexists(trashed->location));
        EXPECT_FALSE(lexists(infoFor(trashed->location)));
      } else {
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.error().isGoneFromBin()) << r.error().description.toStdString();
        EXPECT_EQ(r.error().description, "mine.txt is no longer in the Bin.");
        EXPECT_FALSE(lexists(original));
        EXPECT_EQ(readFile(trashed->location), contents);
        EXPECT_EQ(readFile(infoFor(trashed->location)), record);
      }
      // Clears whatever this round left, so that the next one starts with the name free in both
      // places. Where a file is already gone, unlink just fails.
      unlink(trashed->location.constData());
      unlink(infoFor(trashed->location).constData());
      unlink(original.constData());
    }
  }
}

TEST_F(BinTest, RenameWithoutReplaceRefusesEveryKindOfTarget) {
  // The names below are resolved against this descriptor. O_PATH is enough for that, as the folder
  // itself is never read through it.
  const int dir = open(work.constData(), O_PATH | O_DIRECTORY);
  makeFile(work + "/src");
  makeFile(work + "/file");
  symlink("/nonexistent", (work + "/dangling").constData());
  mkdir((work + "/emptydir").constData(), 0755);
  // Plain rename would replace the file and the dangling link without complaint. Each refusal must
  // also leave "src" in place, since the move to "free" below needs it.
  for (const char* target : {"file", "dangling", "emptydir"}) {
    EXPECT_EQ(renameNoReplace(dir, "src", dir, target), EEXIST) << target;
  }
  EXPECT_EQ(renameNoReplace(dir, "src", dir, "free"), 0);
  EXPECT_EQ(renameNoReplace(dir, "gone", dir, "free2"), ENOENT);
  close(dir);
}

TEST_F(BinTest, ReadsOnlyTheFirstPathOfARecord) {
  // The escape %0A decodes to a line break inside the path. The second Path line must not override
  // the first, or an appended line could redirect a restore.
  EXPECT_EQ(TrashInfo::parsePath("[Trash Info]\nPath=/a%0Ab\nPath=/etc/passwd\n"),
            QByteArray("/a\nb"));
  EXPECT_EQ(TrashInfo::parseDeletionDate("[Trash Info]\nPath=/a\nDeletionDate=2020-01-02T03:04:05\n"
                                         "DeletionDate=2021-01-01T00:00:00\n"),
            QByteArray("2020-01-02T03:04:05"));
  EXPECT_EQ(TrashInfo::parseDeletionDate("[Trash Info]\nPath=/a\n"), std::nullopt);
  // The key counts only inside the [Trash Info] group; the same line under another header yields
  // no date.
  EXPECT_EQ(TrashInfo::parseDeletionDate("[Other]\nDeletionDate=2020-01-02T03:04:05\n"),
            std::nullopt);
  EXPECT_EQ(TrashInfo::parsePath("garbage\nPath=/x\n"), std::nullopt);
  EXPECT_EQ(TrashInfo::parsePath(""), std::nullopt);
  EXPECT_EQ(TrashInfo::parsePath("[Trash Info]\nDeletionDate=2020-01-01T00:00:00\n"), std::nullopt);
}

// Items on another volume go to that volume's own trash folder, with relative paths.
class VolumeBinTest : public BinTest {
 protected:
  void SetUp() override {
    BinTest::SetUp();
    volume = home() + "/volume";
    // GTEST_SKIP returns from here before `mounted` is set and the test body is not run, but
    // TearDown still is.
    if (!test::mountScratchVolume(volume))
      GTEST_SKIP() << "this machine cannot mount a scratch tmpfs volume";
    mounted = true;
  }
  void TearDown() override {
    if (mounted) test::unmountScratchVolume(volume);
  }
  QByteArray volume;
  // Tells TearDown whether there is a mount to undo; it stays false when the test was skipped.
  bool mounted = false;
  const QByteArray uid = QByteArray::number(getuid());
};

TEST_F(VolumeBinTest, UsesTrashDashUidWithRelativePaths) {
  mkdir((volume + "/docs").constData(), 0755);
  makeFile(volume + "/docs/v.txt");
  auto trashed = bin.trash(volume + "/docs/v.txt");
  ASSERT_TRUE(trashed) << trashed.error().description.toStdString();
  EXPECT_EQ(trashed->location, volume + "/.Trash-" + uid + "/files/v.txt");
  EXPECT_EQ(mode(volume + "/.Trash-" + uid), 0700);
  // The path is relative to the volume's root, so it stays right wherever the volume is mounted.
  // The line break in front ensures that the value starts with "docs", with no slash before it.
  EXPECT_TRUE(readFile(infoFor(trashed->location)).contains("\nPath=docs/v.txt\n"));
  EXPECT_EQ(bin.originalPath(trashed->location), volume + "/docs/v.txt");
  EXPECT_FALSE(lexists(FreedesktopBin::homeTrashPath() + "/files/v.txt"));
}

TEST_F(VolumeBinTest, SharedTrashOnlyWhenSticky) {
  // mkdir's mode is cut down by the umask, so the chmod after it is what sets the exact bits.
  mkdir((volume + "/.Trash").constData(), 0777);
  chmod((volume + "/.Trash").constData(), 0777);  // not sticky: must not be used
  makeFile(volume + "/a.txt");
  auto first = bin.trash(volume + "/a.txt");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->location, volume + "/.Trash-" + uid + "/files/a.txt");

  // With the sticky bit set, users can't remove or rename each other's entries in the shared
  // folder. The next item goes to a subfolder named by the user's number, while the first one
  // stays in .Trash-UID.
  chmod((volume + "/.Trash").constData(), 01777);
  makeFile(volume + "/b.txt");
  auto second = bin.trash(volume + "/b.txt");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->location, volume + "/.Trash/" + uid + "/files/b.txt");
  EXPECT_EQ(bin.originalPath(second->location), volume + "/b.txt");
  // What is already in either trash folder is refused.
  EXPECT_FALSE(bin.trash(first->location));
  EXPECT_FALSE(bin.trash(second->location));
  // The shared folder itself is refused as well, not just the items below it.
  EXPECT_FALSE(bin.trash(volume + "/.Trash"));
}

TEST_F(VolumeBinTest, NoUsableBinMeansRefusalNotDeletion) {
  // A link where our trash folder should be: refuse it rather than follow it.
  mkdir((home() + "/elsewhere").constData(), 0700);
  ASSERT_EQ(symlink((home() + "/elsewhere").constData(), (volume + "/.Trash-" + uid).constData()),
            0);
  makeFile(volume + "/keep.txt", "keep");
  auto r = bin.trash(volume + "/keep.txt");
  ASSERT_FALSE(r);
  // The home bin is on another file system, which a rename can't reach. The call reports that
  // instead of copying the item over or deleting it.
  EXPECT_EQ(r.error().code, EXDEV);
  EXPECT_EQ(readFile(volume + "/keep.txt"), "keep");
  EXPECT_TRUE(QDir(QString::fromLocal8Bit(home() + "/elsewhere")).isEmpty());
}

// trash-cli, the reference reader, lists and restores what we trash with the exact paths.
TEST_F(BinTest, TrashCliListsAndRestoresWhatWeTrash) {
  if (QStandardPaths::findExecutable("trash-list").isEmpty())
    GTEST_SKIP() << "trash-cli is not installed";
  const QByteArray names[] = {"a.txt", "we ird.txt", "per%cent.txt"};
  for (const QByteArray& name : names) {
    // Each file contains its own name, so the check after the restore shows that the right one
    // came back.
    makeFile(work + "/" + name, name);
    ASSERT_TRUE(bin.trash(work + "/" + name));
  }
  QProcess list;
  list.start("trash-list", {});
  ASSERT_TRUE(list.waitForFinished(30000));
  // trash-list prints a date, a space and the path on each line. Matching from the space to the
  // line break requires the whole path, with per%cent.txt unescaped.
  const QByteArray out = list.readAllStandardOutput();
  for (const QByteArray& name : names)
    EXPECT_TRUE(out.contains(" " + work + "/" + name + "\n")) << out.constData();

  QProcess restore;
  restore.setWorkingDirectory(QString::fromLocal8Bit(work));
  restore.start("trash-restore", {QString::fromLocal8Bit(work + "/per%cent.txt")});
  ASSERT_TRUE(restore.waitForStarted());
  // trash-restore lists the matches for the path and asks for an index; 0 picks the first. Closing
  // the channel then gives it end of input, so it can't wait for another answer.
  restore.write("0\n");
  restore.closeWriteChannel();
  ASSERT_TRUE(restore.waitForFinished(30000));
  EXPECT_EQ(readFile(work + "/per%cent.txt"), "per%cent.txt")
      << restore.readAllStandardError().constData();
}
