// Data-safety cases of the Bin and of recursive removal that need real mounts: bind mounts,
// overlays whose layers lie on different file systems, full and read-only volumes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <iostream>

#include "common/FileUrl.h"
#include "disposal/Disposer.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;
using test::lexists;
using test::makeFile;
using test::readFile;

namespace {

// Mounts made by a test, undone in reverse order however the test ends.
class BinSafetyTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto it = m_mounts.rbegin(); it != m_mounts.rend(); ++it) {
      umount2(it->constData(), MNT_DETACH);
    }
  }
  bool mountAt(const char* source, const QByteArray& target, const char* type, unsigned long flags,
               const char* options = nullptr) {
    mkdir(target.constData(), 0755);
    if (mount(source, target.constData(), type, flags, options) != 0) return false;
    m_mounts << target;
    return true;
  }
  QList<QByteArray> m_mounts;
};

}  // namespace

// A folder bind-mounted inside a dissolved or erased item lies on the same device as the item,
// yet it is another place: its contents must survive.
TEST_F(BinSafetyTest, RemovalLeavesABindMountedFolderAlone) {
  const QByteArray precious = home() + "/precious";
  mkdir(precious.constData(), 0755);
  for (const char* how : {"dissolve", "erase"}) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(makeFile(precious + "/keep.txt", "keep"));
    FreedesktopBin bin;
    PosixFileSystem fs;
    QByteArray item = home() + "/holder-" + how;
    std::optional<BinEntry> entry;
    mkdir(item.constData(), 0755);
    ASSERT_TRUE(makeFile(item + "/mine"));
    if (std::string(how) == "erase") {
      auto trashed = bin.trash(item);
      ASSERT_TRUE(trashed) << trashed.error().description.toStdString();
      item = trashed->location;
      entry = trashed->entry;
    }
    if (!mountAt(precious.constData(), item + "/view", nullptr, MS_BIND)) {
      GTEST_SKIP() << "this machine does not allow bind mounts";
    }
    ASSERT_TRUE(lexists(item + "/view/keep.txt"));

    auto r = std::string(how) == "erase" ? bin.erase(item, entry) : fs.removeTree(item);
    ASSERT_FALSE(r) << "a mount point cannot be removed, so the removal must report it";
    EXPECT_TRUE(r.error().description.contains("“view” inside it"))
        << r.error().description.toStdString();
    EXPECT_EQ(readFile(precious + "/keep.txt"), "keep");
    EXPECT_FALSE(lexists(item + "/mine"));
  }
}

// On an overlay whose layers lie on different file systems, files report their layer's device
// while folders report the overlay's. The item belongs to its folder's volume all the same.
TEST_F(BinSafetyTest, TrashOnAnOverlayUsesTheVolumeOfTheItemsFolder) {
  const QByteArray base = home() + "/ovl";
  mkdir(base.constData(), 0755);
  if (!mountAt("emberpot-lower", base + "/lower", "tmpfs", 0, "size=4m,mode=0755") ||
      !mountAt("emberpot-upper", base + "/upper", "tmpfs", 0, "size=4m,mode=0755")) {
    GTEST_SKIP() << "this machine cannot mount scratch volumes";
  }
  mkdir((base + "/lower/docs").constData(), 0755);
  ASSERT_TRUE(makeFile(base + "/lower/docs/f.txt", "lower"));
  mkdir((base + "/upper/u").constData(), 0755);
  mkdir((base + "/upper/w").constData(), 0755);
  const QByteArray options =
      "lowerdir=" + base + "/lower,upperdir=" + base + "/upper/u,workdir=" + base + "/upper/w";
  const QByteArray merged = base + "/merged";
  if (!mountAt("emberpot-overlay", merged, "overlay", 0, options.constData())) {
    GTEST_SKIP() << "this machine cannot mount an overlay";
  }
  struct stat file, folder;
  ASSERT_EQ(lstat((merged + "/docs/f.txt").constData(), &file), 0);
  ASSERT_EQ(lstat((merged + "/docs").constData(), &folder), 0);
  if (file.st_dev == folder.st_dev) GTEST_SKIP() << "this overlay reports one device for all";

  FreedesktopBin bin;
  const QByteArray uid = QByteArray::number(getuid());
  auto trashed = bin.trash(merged + "/docs/f.txt");
  ASSERT_TRUE(trashed) << trashed.error().description.toStdString();
  EXPECT_EQ(trashed->location, merged + "/.Trash-" + uid + "/files/f.txt");
  EXPECT_EQ(readFile(trashed->location), "lower");
  EXPECT_EQ(bin.originalPath(trashed->location), merged + "/docs/f.txt");
  EXPECT_FALSE(lexists(merged + "/docs/.Trash-" + uid)) << "no trash folder in the item's folder";
}

// A volume that cannot take the item refuses it: the item stays whole and no record is left.
TEST_F(BinSafetyTest, FullOrReadOnlyVolumeRefusesAndKeepsTheItem) {
  const QByteArray volume = home() + "/small";
  if (!mountAt("emberpot-small", volume, "tmpfs", 0, "size=64k,mode=0755")) {
    GTEST_SKIP() << "this machine cannot mount scratch volumes";
  }
  const QByteArray uid = QByteArray::number(getuid());
  const QByteArray trash = volume + "/.Trash-" + uid;
  FreedesktopBin bin;
  ASSERT_TRUE(makeFile(volume + "/first.txt"));
  ASSERT_TRUE(bin.trash(volume + "/first.txt"));  // creates the volume's trash folder

  // Full: the record cannot be written.
  ASSERT_TRUE(makeFile(volume + "/item.txt", "item"));
  QByteArray filler(4096, 'f');
  const int fd = open((volume + "/filler").constData(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  while (write(fd, filler.constData(), filler.size()) > 0) {
  }
  close(fd);
  auto full = bin.trash(volume + "/item.txt");
  ASSERT_FALSE(full);
  EXPECT_EQ(full.error().code, ENOSPC);
  EXPECT_EQ(full.error().description.toStdString(),
            "Couldn't move “item.txt” to the Bin: No space left on device.");
  EXPECT_EQ(readFile(volume + "/item.txt"), "item");
  EXPECT_FALSE(lexists(trash + "/info/item.txt.trashinfo"));
  unlink((volume + "/filler").constData());

  // Read-only.
  ASSERT_EQ(mount(nullptr, volume.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  auto readOnly = bin.trash(volume + "/item.txt");
  ASSERT_FALSE(readOnly);
  EXPECT_EQ(readOnly.error().code, EROFS);
  EXPECT_EQ(readFile(volume + "/item.txt"), "item");
  EXPECT_FALSE(lexists(trash + "/info/item.txt.trashinfo"));
}

namespace {

// Writes a file as the calling user, creating nothing else; false when that fails.
bool writeAs(const QByteArray& path, const QByteArray& contents) {
  const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, contents.constData(), size_t(contents.size())) == contents.size();
  return close(fd) == 0 && written;
}

// A trash folder at `dir` holding mine.txt with `contents` and a record naming docs/mine.txt.
bool makeTrashFolder(const QByteArray& dir, const QByteArray& contents) {
  return mkdir(dir.constData(), 0755) == 0 && mkdir((dir + "/files").constData(), 0755) == 0 &&
         mkdir((dir + "/info").constData(), 0755) == 0 &&
         writeAs(dir + "/files/mine.txt", contents) &&
         writeAs(dir + "/info/mine.txt.trashinfo",
                 "[Trash Info]\nPath=docs/mine.txt\nDeletionDate=2001-02-03T04:05:06\n");
}

}  // namespace

// Another local user who can write a shared volume's top folder swaps the Bin folder there
// between trashing and Put Back or Delete Now: the user's own file comes back or nothing does,
// and nothing the swapped folder leads to is moved or deleted.
TEST_F(BinSafetyTest, ASwappedVolumeBinIsNeverTrusted) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as a second user needs root";
  const QByteArray own = ".Trash-" + QByteArray::number(getuid());
  struct Case {
    const char* what;
    const char* topMode;
    // Run as the other user, with the volume's top folder; its result is not looked at.
    std::function<bool(const QByteArray& top)> otherUser;
    // Run as the user afterwards, for changes the other user could only make in a folder of
    // their own that passed for the Bin.
    std::function<void(const QByteArray& top)> meanwhile;
    bool ownComesBack;
  };
  const Case cases[] = {
      {"sticky top folder: the other user cannot move the Bin folder", "1777",
       [own](const QByteArray& top) {
         return rename((top + "/" + own).constData(), (top + "/stolen").constData()) == 0 &&
                makeTrashFolder(top + "/" + own, "theirs");
       },
       [](const QByteArray&) {}, true},
      {"replaced by a folder of the other user's", "0777",
       [own](const QByteArray& top) {
         return rename((top + "/" + own).constData(), (top + "/stolen").constData()) == 0 &&
                makeTrashFolder(top + "/" + own, "theirs");
       },
       [](const QByteArray&) {}, false},
      {"replaced by a link to a folder of the user's", "0777",
       [own](const QByteArray& top) {
         return rename((top + "/" + own).constData(), (top + "/stolen").constData()) == 0 &&
                symlink((top + "/precious").constData(), (top + "/" + own).constData()) == 0;
       },
       [](const QByteArray&) {}, false},
      {"its files folder became a link", "0777",
       [](const QByteArray& top) { return makeTrashFolder(top + "/theirs", "theirs"); },
       [own](const QByteArray& top) {
         const QByteArray files = top + "/" + own + "/files";
         ASSERT_EQ(rename(files.constData(), (top + "/stolen").constData()), 0);
         ASSERT_EQ(symlink((top + "/theirs/files").constData(), files.constData()), 0);
       },
       false},
      {"its info folder became a link", "0777",
       [](const QByteArray& top) { return makeTrashFolder(top + "/theirs", "theirs"); },
       [own](const QByteArray& top) {
         const QByteArray info = top + "/" + own + "/info";
         ASSERT_EQ(rename(info.constData(), (top + "/stolen").constData()), 0);
         ASSERT_EQ(symlink((top + "/theirs/info").constData(), info.constData()), 0);
       },
       false},
  };
  int round = 0;
  for (const Case& c : cases) {
    for (const bool withEntry : {true, false}) {
      for (const bool erase : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + (withEntry ? ", with the entry" : ", an older record") +
                     (erase ? ", Delete Now" : ", Put Back"));
        const QByteArray top = home() + "/shared-" + QByteArray::number(round++);
        const QByteArray options = QByteArray("size=4m,mode=") + c.topMode;
        if (!mountAt("emberpot-shared", top, "tmpfs", 0, options.constData())) {
          GTEST_SKIP() << "this machine cannot mount scratch volumes";
        }
        ASSERT_TRUE(makeTrashFolder(top + "/precious", "precious"));
        mkdir((top + "/docs").constData(), 0755);
        const QByteArray original = top + "/docs/mine.txt";
        ASSERT_TRUE(makeFile(original, "mine"));
        FreedesktopBin bin;
        PosixFileSystem fs;
        auto trashed = bin.trash(original);
        ASSERT_TRUE(trashed) << trashed.error().description.toStdString();
        ASSERT_EQ(trashed->location, top + "/" + own + "/files/mine.txt");

        test::runUnprivileged([&] { return c.otherUser(top); });
        c.meanwhile(top);
        const std::optional<BinEntry> made =
            withEntry ? std::optional<BinEntry>(trashed->entry) : std::nullopt;
        std::optional<FileError> error;
        if (erase) {
          if (auto r = bin.erase(trashed->location, made); !r) error = r.error();
        } else if (auto r = Disposer::restore({bin, fs}, FileUrl::fromPath(trashed->location), made,
                                              FileUrl::fromPath(original));
                   !r) {
          error = r.error();
        }
        EXPECT_EQ(!error, c.ownComesBack);
        if (error && !error->isGoneFromBin()) {
          EXPECT_TRUE(
              error->description.endsWith(": its Bin folder is a link or belongs to another user."))
              << error->description.toStdString();
        }
        EXPECT_EQ(readFile(original), c.ownComesBack && !erase ? QByteArray("mine") : QByteArray());
        EXPECT_EQ(readFile(top + "/precious/files/mine.txt"), "precious");
        if (lexists(top + "/theirs")) {
          EXPECT_EQ(readFile(top + "/theirs/files/mine.txt"), "theirs");
        }
        if (!c.ownComesBack) {
          // Where the user's own entry went, it is still whole.
          const QByteArray mine = lexists(top + "/stolen/files") ? top + "/stolen/files/mine.txt"
                                  : lexists(top + "/stolen/mine.txt") ? top + "/stolen/mine.txt"
                                                                      : trashed->location;
          EXPECT_EQ(readFile(mine), "mine") << mine.constData();
        }
      }
    }
  }
}

// A folder bind-mounted from the home's own file system lies on the home's device, yet a
// rename into the home trash would cross the mount: its items go to the trash folder at the
// top of the bind mount, with paths relative to it, where other trash tools look for them.
TEST_F(BinSafetyTest, ABindMountOfTheHomeFileSystemHasItsOwnBin) {
  const QByteArray source = home() + "/bind-source";
  const QByteArray view = home() + "/bind-view";
  mkdir(source.constData(), 0755);
  ASSERT_TRUE(makeFile(source + "/docs/f.txt", "f"));
  if (!mountAt(source.constData(), view, nullptr, MS_BIND)) {
    GTEST_SKIP() << "this machine does not allow bind mounts";
  }
  const QByteArray uid = QByteArray::number(getuid());
  FreedesktopBin bin;
  auto trashed = bin.trash(view + "/docs/f.txt");
  ASSERT_TRUE(trashed) << trashed.error().description.toStdString();
  EXPECT_EQ(trashed->location, view + "/.Trash-" + uid + "/files/f.txt");
  EXPECT_TRUE(
      readFile(view + "/.Trash-" + uid + "/info/f.txt.trashinfo").contains("\nPath=docs/f.txt\n"));
  EXPECT_EQ(bin.originalPath(trashed->location), view + "/docs/f.txt");
  EXPECT_EQ(bin.refusal(trashed->location), QStringLiteral("it is already in the Bin"));
  EXPECT_EQ(bin.refusal(view + "/.Trash-" + uid), QStringLiteral("it is the Bin itself"));

  if (!QStandardPaths::findExecutable("trash-list").isEmpty()) {
    QProcess list;
    list.start("trash-list", {});
    ASSERT_TRUE(list.waitForFinished(30000));
    EXPECT_TRUE(list.readAllStandardOutput().contains(" " + view + "/docs/f.txt\n"));
  } else {
    std::cout << "trash-cli is not installed: not asking trash-list\n";
  }
  ASSERT_TRUE(bin.restore(trashed->location, trashed->entry, view + "/docs/f.txt"));
  EXPECT_EQ(readFile(view + "/docs/f.txt"), "f");

  // Read-only, and without a trash folder yet: the volume says so rather than "cross-device".
  const QByteArray readOnlySource = home() + "/ro-source";
  const QByteArray readOnly = home() + "/ro-view";
  mkdir(readOnlySource.constData(), 0755);
  ASSERT_TRUE(makeFile(readOnlySource + "/g.txt", "g"));
  ASSERT_TRUE(mountAt(readOnlySource.constData(), readOnly, nullptr, MS_BIND));
  ASSERT_EQ(
      mount(nullptr, readOnly.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
  auto refused = bin.trash(readOnly + "/g.txt");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, EROFS);
  EXPECT_EQ(refused.error().description.toStdString(),
            "Couldn't move “g.txt” to the Bin: Read-only file system.");
  EXPECT_EQ(readFile(readOnly + "/g.txt"), "g");
  EXPECT_FALSE(lexists(readOnlySource + "/.Trash-" + uid));
}
