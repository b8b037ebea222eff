/*
 * Exercises tree removal and size counting on real files, links, folders and mounts under the test
 * home folder. The tests build their trees with raw POSIX calls, hand a path to PosixFileSystem,
 * then look at what is left on disk or compare the size it reports. Expected sizes come from the
 * disk's own block counts rather than from byte lengths, so they don't depend on one file system's
 * block size. Permission cases run in a callback without privileges, using a PosixFileSystem of
 * their own.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/TreeSize.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;
using test::lexists;

namespace {

// The ASSERT macros return only from this helper: a failure marks the test as failed, but the
// calling test runs on.
void makeFile(const QByteArray& path, qint64 bytes = 1) {
  const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path.constData();
  const QByteArray data(bytes, 'x');
  ASSERT_EQ(write(fd, data.constData(), data.size()), data.size());
  close(fd);
}

// On Linux st_blocks counts units of 512 bytes whatever the file system's block size. lstat
// measures a link itself, not its target, and -1 keeps a failed lookup apart from a file with no
// blocks.
qint64 blocks(const QByteArray& path) {
  struct stat st;
  return lstat(path.constData(), &st) == 0 ? qint64(st.st_blocks) * 512 : -1;
}

}  // namespace

TEST(FileSystem, DissolveRemovesLinksAsLinksAndNeverFollowsThem) {
  PosixFileSystem fs;
  const QByteArray outside = home() + "/outside";
  const QByteArray item = home() + "/item";
  mkdir(outside.constData(), 0755);
  makeFile(outside + "/precious.txt");
  mkdir(item.constData(), 0755);
  mkdir((item + "/sub").constData(), 0755);
  makeFile(item + "/sub/.hidden");
  symlink(outside.constData(), (item + "/link-to-dir").constData());
  symlink((outside + "/precious.txt").constData(), (item + "/sub/link-to-file").constData());

  ASSERT_TRUE(fs.removeTree(item));
  EXPECT_FALSE(lexists(item));
  EXPECT_TRUE(lexists(outside + "/precious.txt"));

  // A link fed directly goes as a link; its target stays.
  const QByteArray link = home() + "/top-link";
  symlink(outside.constData(), link.constData());
  ASSERT_TRUE(fs.removeTree(link));
  EXPECT_FALSE(lexists(link));
  EXPECT_TRUE(lexists(outside + "/precious.txt"));
}

TEST(FileSystem, DissolveErrorsAreClear) {
  PosixFileSystem fs;
  auto missing = fs.removeTree(home() + "/missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().description.toStdString(),
            "Couldn't dissolve “missing”: No such file or directory.");

  const QByteArray locked = home() + "/locked";
  mkdir(locked.constData(), 0755);
  makeFile(locked + "/a");
  // Deleting a file takes write permission on its folder, not on the file. Mode 0755 gives that to
  // the folder's owner only, so another user is refused.
  EXPECT_TRUE(test::runUnprivileged([&] {
    PosixFileSystem unprivileged;
    auto r = unprivileged.removeTree(locked + "/a");
    return !r && r.error().description.contains("Permission denied");
  }));
  EXPECT_TRUE(lexists(locked + "/a"));
}

TEST(FileSystem, DissolveStaysOnItsOwnVolume) {
  PosixFileSystem fs;
  const QByteArray item = home() + "/holder";
  mkdir(item.constData(), 0755);
  makeFile(item + "/mine");
  const QByteArray mountPoint = item + "/mnt";
  if (!test::mountScratchVolume(mountPoint))
    GTEST_SKIP() << "this machine cannot mount a scratch tmpfs volume";
  makeFile(mountPoint + "/on-the-other-volume");

  auto r = fs.removeTree(item);
  // Removal is not all or nothing: the call reports an error for the mounted folder, yet "mine"
  // beside it is already gone.
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().description.contains("“mnt” inside it"))
      << r.error().description.toStdString();
  EXPECT_TRUE(lexists(mountPoint + "/on-the-other-volume"));
  EXPECT_FALSE(lexists(item + "/mine"));
  // Unmounted only after the checks, because the file on the volume can't be seen through this
  // path afterwards.
  test::unmountScratchVolume(mountPoint);
}

TEST(FileSystem, AllocatedSizeCountsEveryEntryButFolders) {
  PosixFileSystem fs;
  const QByteArray dir = home() + "/sized";
  mkdir(dir.constData(), 0755);
  EXPECT_EQ(fs.allocatedSize(dir), 0) << "an empty folder";

  makeFile(dir + "/a", 10000);
  makeFile(dir + "/.hidden", 5000);
  mkdir((dir + "/App.app").constData(), 0755);
  mkdir((dir + "/App.app/Contents").constData(), 0755);
  makeFile(dir + "/App.app/Contents/binary", 70000);
  link((dir + "/a").constData(), (dir + "/hardlink").constData());
  symlink("/usr", (dir + "/symlink").constData());
  // "a" counts twice because its hard link is a second entry for the same blocks. The link to /usr
  // adds only its own blocks, and the folders add none.
  const qint64 expected = 2 * blocks(dir + "/a") + blocks(dir + "/.hidden") +
                          blocks(dir + "/App.app/Contents/binary") + blocks(dir + "/symlink");
  EXPECT_EQ(fs.allocatedSize(dir), expected);
  EXPECT_EQ(treeAllocatedSize(dir, 1), expected) << "one walker agrees with many";
  EXPECT_EQ(fs.allocatedSize(dir + "/a"), blocks(dir + "/a"));
  EXPECT_GE(fs.allocatedSize(dir + "/a"), 10000);
  EXPECT_EQ(fs.allocatedSize(home() + "/missing"), 0);

  // An unreadable subfolder counts 0; everything else still counts.
  mkdir((dir + "/closed").constData(), 0700);
  // These blocks are left out of expected: mode 0700 keeps the unprivileged caller out of the
  // folder.
  makeFile(dir + "/closed/secret", 40000);
  qint64 seen = -1;
  const QByteArray result = home() + "/result";
  EXPECT_TRUE(test::runUnprivileged([&] {
    PosixFileSystem unprivileged;
    seen = unprivileged.allocatedSize(dir);
    return seen == expected;
  }));
}
