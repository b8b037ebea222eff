// Data-safety cases of the Bin and of recursive removal that need real mounts: bind mounts,
// overlays whose layers lie on different file systems, full and read-only volumes.
#include "platform/FreedesktopBin.h"
#include "platform/PosixFileSystem.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace emberpot;
using test::home;
using test::makeFile;
using test::lexists;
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
