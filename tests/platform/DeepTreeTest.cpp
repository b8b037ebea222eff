// Removal and measuring of trees of any depth and path length: deeper than the call stack
// could recurse, with more levels than a process may hold descriptors, below PATH_MAX.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <functional>

#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/LongPath.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/SafeRemove.h"
#include "platform/linux/TreeSize.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;
using test::lexists;

namespace {

qint64 allocated(const struct stat& st) { return qint64(st.st_blocks) * 512; }

// Writes a file of `bytes` in `dirFd` and returns its allocated size as the kernel reports it
// right away: the expectation the walkers must meet, taken without walking anything.
qint64 writeFileAt(int dirFd, const char* name, int bytes = 4097) {
  UnixFd fd(openat(dirFd, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  EXPECT_TRUE(fd) << name;
  const QByteArray data(bytes, 'x');
  EXPECT_EQ(write(fd.get(), data.constData(), data.size()), data.size());
  struct stat st;
  EXPECT_EQ(fstat(fd.get(), &st), 0);
  return allocated(st);
}

UnixFd makeFolderAt(int dirFd, const char* name) {
  EXPECT_EQ(mkdirat(dirFd, name, 0755), 0) << name;
  UnixFd fd(openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  EXPECT_TRUE(fd) << name;
  return fd;
}

// A chain of `depth` folders below `top`, named from `names` in turn, made by descriptor so
// that its paths may grow past PATH_MAX. Returns the deepest folder, still open, and its path.
struct Chain {
  UnixFd bottom;
  QByteArray bottomPath;
  qint64 fileBlocks = 0;  // allocated bytes of the files written on the way
};
Chain makeChain(const QByteArray& top, int depth, const QList<QByteArray>& names,
                int fileEvery = 0) {
  Chain chain;
  mkdir(top.constData(), 0755);
  chain.bottom = UnixFd(open(top.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  chain.bottomPath = top;
  for (int i = 0; i < depth && chain.bottom; ++i) {
    const QByteArray& name = names[i % names.size()];
    if (fileEvery > 0 && i % fileEvery == 0)
      chain.fileBlocks += writeFileAt(chain.bottom.get(), "on-the-way");
    chain.bottom = makeFolderAt(chain.bottom.get(), name.constData());
    chain.bottomPath += '/' + name;
  }
  return chain;
}

int openDescriptors() {
  int n = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(dir)) n += e->d_name[0] != '.';
    closedir(dir);
  }
  return n;
}

// Runs `body` with the soft limit on open files lowered to `limit`, as on a desktop that
// keeps the usual 1,024 or less.
void withOpenFileLimit(rlim_t limit, const std::function<void()>& body) {
  ASSERT_LT(openDescriptors(), 64) << "the limit must leave this process room for its own files";
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  struct rlimit lowered = saved;
  lowered.rlim_cur = limit;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  body();
  setrlimit(RLIMIT_NOFILE, &saved);
}

// A folder of the shared temporary home for the running test alone.
QByteArray workDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const QByteArray dir = home() + "/" + info->test_suite_name() + "." + info->name();
  mkdir(dir.constData(), 0755);
  return dir;
}

bool existsAt(int dirFd, const char* name) {
  struct stat st;
  return fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string describe(const std::expected<void, FileError>& r) {
  return r ? std::string("success") : r.error().description.toStdString();
}

}  // namespace

TEST(DeepTree, ChainDeeperThanStackAndDescriptorsIsMeasuredAndDissolved) {
  const QByteArray work = workDir();
  PosixFileSystem fs;
  const QByteArray top = work + "/chain";
  Chain chain = makeChain(top, 20000, {"level"}, 1000);
  const qint64 expected =
      chain.fileBlocks + writeFileAt(chain.bottom.get(), "at-the-bottom", 20000);
  chain.bottom.reset();
  ASSERT_GT(chain.bottomPath.size(), 25 * PATH_MAX);
  ASSERT_GT(expected, 0);

  withOpenFileLimit(256, [&] {
    EXPECT_EQ(fs.allocatedSize(top), expected);
    EXPECT_EQ(treeAllocatedSize(top, 1), expected) << "one walker";
    auto removed = fs.removeTree(top);
    EXPECT_TRUE(removed) << describe(removed);
  });
  EXPECT_FALSE(lexists(top));
}

// A tree that branches out below PATH_MAX, so that the walkers hand deep folders to each other.
TEST(DeepTree, TreeBelowPathMaxIsMeasuredExactlyByAnyNumberOfWalkersAndDissolved) {
  const QByteArray work = workDir();
  PosixFileSystem fs;
  const QByteArray top = work + "/long";
  Chain chain = makeChain(top, 24, {QByteArray(250, 'n')}, 5);
  ASSERT_GT(chain.bottomPath.size(), PATH_MAX);
  qint64 below = 0;
  for (const char* branch : {"b1", "b2", "b3", "b4", "b5", "b6"}) {
    UnixFd b = makeFolderAt(chain.bottom.get(), branch);
    for (const char* sub : {"s1", "s2", "s3"}) {
      UnixFd s = makeFolderAt(b.get(), sub);
      for (const char* f : {"f1", "f2", "f3", "f4"}) below += writeFileAt(s.get(), f);
      makeFolderAt(s.get(), "empty");
    }
  }
  ASSERT_EQ(symlinkat("b1/s1/f1", chain.bottom.get(), "link"), 0);
  struct stat link;
  ASSERT_EQ(fstatat(chain.bottom.get(), "link", &link, AT_SYMLINK_NOFOLLOW), 0);
  below += allocated(link);
  const qint64 expected = chain.fileBlocks + below;
  struct stat f4;
  ASSERT_EQ(fstatat(chain.bottom.get(), "b2/s3/f4", &f4, 0), 0);
  const qint64 oneFile = allocated(f4);

  withOpenFileLimit(256, [&] {
    for (int threads : {1, 2, 8}) {
      EXPECT_EQ(treeAllocatedSize(top, threads), expected) << threads << " walkers";
    }
    EXPECT_EQ(fs.allocatedSize(chain.bottomPath), below) << "measured by its own long path";
    EXPECT_EQ(fs.allocatedSize(chain.bottomPath + "/b2/s3/f4"), oneFile)
        << "a file by its long path";
    chain.bottom.reset();
    auto removed = fs.removeTree(top);
    EXPECT_TRUE(removed) << describe(removed);
  });
  EXPECT_FALSE(lexists(top));
}

// Items whose own absolute path is longer than PATH_MAX: looked at, measured and dissolved by
// that path.
TEST(DeepTree, ItemsWithPathsLongerThanPathMaxAreMeasuredAndDissolved) {
  const QByteArray work = workDir();
  PosixFileSystem fs;
  const QByteArray outside = work + "/outside";
  ASSERT_EQ(mkdir(outside.constData(), 0755), 0);
  ASSERT_TRUE(test::makeFile(outside + "/precious", "keep"));
  const QByteArray top = work + "/deep";
  Chain chain = makeChain(top, 20, {QByteArray(255, 'p')});
  ASSERT_GT(chain.bottomPath.size(), PATH_MAX);
  const int at = chain.bottom.get();

  struct Case {
    const char* what;
    bool folder;
    std::function<qint64()> make;  // creates "item" in the deep folder; returns its size
  };
  const Case cases[] = {
      {"a file", false, [&] { return writeFileAt(at, "item", 10000); }},
      {"an empty folder", true, [&] { return makeFolderAt(at, "item") ? qint64(0) : -1; }},
      {"a folder with files and a subfolder", true,
       [&] {
         UnixFd item = makeFolderAt(at, "item");
         UnixFd sub = makeFolderAt(item.get(), "sub");
         return writeFileAt(item.get(), "a") + writeFileAt(sub.get(), "b", 9000);
       }},
      {"a link to a folder outside", false,
       [&] {
         EXPECT_EQ(symlinkat(outside.constData(), at, "item"), 0);
         struct stat st;
         return fstatat(at, "item", &st, AT_SYMLINK_NOFOLLOW) == 0 ? allocated(st) : -1;
       }},
  };
  const QByteArray item = chain.bottomPath + "/item";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 size = c.make();
    EXPECT_TRUE(fs.exists(item));
    EXPECT_EQ(fs.isDirectory(item), c.folder);
    EXPECT_EQ(fs.allocatedSize(item), size);
    auto removed = fs.removeTree(item);
    EXPECT_TRUE(removed) << describe(removed);
    EXPECT_FALSE(existsAt(at, "item"));
    EXPECT_FALSE(fs.exists(item));
  }
  EXPECT_EQ(test::readFile(outside + "/precious"), "keep");
  chain.bottom.reset();
  EXPECT_TRUE(fs.removeTree(top));
}

// A folder that may be read but not entered counts 0 and keeps its contents; the walks get
// back out of it without looking anything up inside it and still do everything else.
TEST(DeepTree, FolderThatCannotBeEnteredKeepsItsContentsAndTheRestGoes) {
  const QByteArray work = workDir();
  const QByteArray item = work + "/item";
  QList<QByteArray> owned{item};
  qint64 reachable = 0;
  for (const char* side : {"/p", "/q"}) {
    ASSERT_TRUE(test::makeFile(item + side + "/locked/inside", QByteArray(5000, 'x')));
    ASSERT_TRUE(test::makeFile(item + side + "/file", QByteArray(5000, 'x')));
    owned << item + side << item + side + "/file" << item + side + "/locked"
          << item + side + "/locked/inside";
    struct stat st;
    ASSERT_EQ(lstat((item + side + "/file").constData(), &st), 0);
    reachable += allocated(st);
  }
  auto lock = [&](mode_t mode) {
    for (const char* side : {"/p", "/q"})
      ASSERT_EQ(chmod((item + side + "/locked").constData(), mode), 0);
  };
  lock(0600);
  EXPECT_TRUE(test::runUnprivileged(
      [&] {
        PosixFileSystem fs;
        if (treeAllocatedSize(item, 1) != reachable || fs.allocatedSize(item) != reachable)
          return false;
        auto r = fs.removeTree(item);
        return !r && r.error().code == EACCES &&
               r.error().description.contains("/locked/inside” inside it");
      },
      owned));
  for (const char* side : {"/p", "/q"}) {
    SCOPED_TRACE(side);
    EXPECT_FALSE(lexists(item + side + "/file"));
    EXPECT_TRUE(lexists(item + side + "/locked/inside"));
  }
  lock(0755);
  EXPECT_TRUE(PosixFileSystem().removeTree(item));
}

// openDirectoryPath must resolve a long path exactly as the kernel resolves the same names
// relative to a folder it already holds, links among the folders and errors included.
TEST(DeepTree, LongPathsOpenLikeShortOnes) {
  const QByteArray work = workDir();
  const QByteArray near = work + "/near";
  ASSERT_EQ(mkdir(near.constData(), 0755), 0);
  // Names of varying length so that the pieces are cut at different places.
  Chain far = makeChain(work + "/far", 110, {QByteArray(200, 'q'), QByteArray(37, 'r')});
  ASSERT_TRUE(far.bottom);
  ASSERT_GT(far.bottomPath.size(), 3 * PATH_MAX);

  struct Root {
    const char* what;
    QByteArray path;
  };
  const Root roots[] = {{"short", near}, {"longer than PATH_MAX", far.bottomPath}};
  for (const Root& root : roots) {
    UnixFd rootFd = openDirectoryPath(root.path, O_RDONLY);
    ASSERT_TRUE(rootFd) << root.what;
    ASSERT_EQ(mkdirat(rootFd.get(), "real", 0755), 0);
    ASSERT_EQ(mkdirat(rootFd.get(), "real/dir", 0755), 0);
    ASSERT_EQ(symlinkat("real", rootFd.get(), "hop"), 0);
    ASSERT_EQ(symlinkat("real/dir", rootFd.get(), "linkdir"), 0);
    writeFileAt(rootFd.get(), "file", 1);
  }

  struct Case {
    const char* what;
    const char* below;
    int flags;
  };
  const Case cases[] = {
      {"a folder", "real/dir", O_RDONLY},
      {"a link among the folders", "hop/dir", O_RDONLY},
      {"a link at the end", "linkdir", O_RDONLY},
      {"a link at the end, not followed", "linkdir", O_RDONLY | O_NOFOLLOW},
      {"a link at the end, as a path", "linkdir", O_PATH | O_NOFOLLOW},
      {"a trailing slash", "real/dir/", O_PATH},
      {"dot-dot after a link", "hop/dir/../dir", O_RDONLY},
      {"repeated slashes", "real//dir", O_RDONLY},
      {"a file", "file", O_RDONLY},
      {"a missing folder", "gone/dir", O_RDONLY},
  };
  for (const Root& root : roots) {
    const UnixFd rootFd = openDirectoryPath(root.path, O_PATH);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(root.what) + ": " + c.what);
      errno = 0;
      const UnixFd opened = openDirectoryPath(root.path + "/" + c.below, c.flags);
      const int openedErrno = errno;
      errno = 0;
      const UnixFd oracle(openat(rootFd.get(), c.below, c.flags | O_DIRECTORY | O_CLOEXEC));
      ASSERT_EQ(opened.valid(), oracle.valid())
          << strerror(openedErrno) << " / " << strerror(errno);
      if (!oracle) {
        EXPECT_EQ(openedErrno, errno);
        continue;
      }
      const auto openedId = folderId(opened.get());
      const auto oracleId = folderId(oracle.get());
      ASSERT_TRUE(openedId && oracleId);
      EXPECT_TRUE(openedId->sameFolder(*oracleId));
      EXPECT_EQ(fcntl(opened.get(), F_GETFL) & O_PATH, c.flags & O_PATH);
      EXPECT_TRUE(fcntl(opened.get(), F_GETFD) & FD_CLOEXEC);
    }
  }
  far.bottom.reset();
  PosixFileSystem fs;
  EXPECT_TRUE(fs.removeTree(work + "/far"));
  EXPECT_TRUE(fs.removeTree(near));
}

namespace {

// Moves a folder of the tree elsewhere the moment the walk has emptied a given folder.
class ClimbTest : public ::testing::Test {
 protected:
  static BeforeClimb onceAt(const QByteArray& where, std::function<void()> action) {
    return [where, action = std::move(action), done = false](const QByteArray& at) mutable {
      if (done || at != where) return;
      done = true;
      action();
    };
  }
};

}  // namespace

// A folder above the walk moved out of the item while it runs: climbing by ".." would now lead
// outside the item, so the walk stops there, touches nothing outside, and says why.
TEST_F(ClimbTest, FolderMovedAwayAboveTheWalkStopsItBeforeItLeavesTheItem) {
  const QByteArray work = workDir();
  struct Case {
    const char* moved;  // relative to the item, moved to outside/ while "a/b/c" is left
    const char* stoppedAt;
  };
  const Case cases[] = {{"a", "a"}, {"a/b", "a/b"}};
  PosixFileSystem fs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    const QByteArray item = work + "/climbing";
    const QByteArray outside = work + "/elsewhere";
    ASSERT_EQ(mkdir(outside.constData(), 0755), 0);
    ASSERT_TRUE(test::makeFile(outside + "/precious", "keep"));
    ASSERT_TRUE(test::makeFile(item + "/a/b/c/file"));
    ASSERT_TRUE(test::makeFile(item + "/a/b/file"));
    const QByteArray movedTo = outside + "/" + QByteArray(c.moved).split('/').last();
    PosixFileSystem moving(onceAt("a/b/c", [&] {
      ASSERT_EQ(rename((item + "/" + c.moved).constData(), movedTo.constData()), 0);
    }));

    auto removed = moving.removeTree(item);
    ASSERT_FALSE(removed);
    EXPECT_EQ(removed.error().code, EAGAIN);
    EXPECT_TRUE(
        removed.error().description.contains(QStringLiteral("“%1” inside it").arg(c.stoppedAt)))
        << describe(removed);
    EXPECT_TRUE(lexists(movedTo))
        << "the moved folder now lies outside; it must not be removed there";
    EXPECT_EQ(test::readFile(outside + "/precious"), "keep");
    EXPECT_TRUE(lexists(item));

    EXPECT_TRUE(fs.removeTree(item));
    EXPECT_TRUE(fs.removeTree(outside));
  }
}

// A folder still to be emptied is swapped for a link to a folder outside while the walk works
// next door: the link goes, what it points to stays.
TEST_F(ClimbTest, FolderSwappedForALinkMidWayIsRemovedAsALink) {
  const QByteArray work = workDir();
  const QByteArray item = work + "/swapping";
  const QByteArray outside = work + "/target";
  const QByteArray stash = work + "/stash";
  ASSERT_TRUE(test::makeFile(outside + "/precious", "keep"));
  ASSERT_TRUE(test::makeFile(item + "/a/x/file"));
  ASSERT_TRUE(test::makeFile(item + "/a/y/file"));
  // Whichever sibling the walk empties first, the other one is swapped.
  bool swapped = false;
  PosixFileSystem fs([&](const QByteArray& at) {
    if (swapped || (at != "a/x" && at != "a/y")) return;
    swapped = true;
    const QByteArray other = item + (at == "a/x" ? "/a/y" : "/a/x");
    ASSERT_EQ(rename(other.constData(), stash.constData()), 0);
    ASSERT_EQ(symlink(outside.constData(), other.constData()), 0);
  });
  auto removed = fs.removeTree(item);
  EXPECT_TRUE(removed) << describe(removed);
  EXPECT_TRUE(swapped);
  EXPECT_FALSE(lexists(item));
  EXPECT_EQ(test::readFile(outside + "/precious"), "keep");
  EXPECT_TRUE(lexists(stash + "/file"));
}

namespace {

class DeepTreeMountTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto it = m_mounts.rbegin(); it != m_mounts.rend(); ++it)
      umount2(it->constData(), MNT_DETACH);
  }
  bool bind(const QByteArray& source, const QByteArray& target) {
    mkdir(target.constData(), 0755);
    if (mount(source.constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0) return false;
    m_mounts << target;
    return true;
  }
  QList<QByteArray> m_mounts;
};

}  // namespace

// A bind mount can make a tree contain itself. Without a limit on the path's length a walk
// would go round for ever; it measures each folder once and counts other mounts as before.
TEST_F(DeepTreeMountTest, MeasuringEndsWhenABindMountMakesTheTreeContainItself) {
  const QByteArray work = workDir();
  const QByteArray item = work + "/looped";
  const QByteArray other = work + "/other";
  ASSERT_TRUE(test::makeFile(item + "/sub/file", QByteArray(5000, 'x')));
  ASSERT_TRUE(test::makeFile(other + "/file", QByteArray(9000, 'x')));
  struct stat mine, theirs;
  ASSERT_EQ(lstat((item + "/sub/file").constData(), &mine), 0);
  ASSERT_EQ(lstat((other + "/file").constData(), &theirs), 0);
  if (!bind(item, item + "/sub/loop")) GTEST_SKIP() << "this machine does not allow bind mounts";
  ASSERT_TRUE(bind(item + "/sub", item + "/sub/inner"));
  ASSERT_TRUE(bind(other, item + "/view"));
  for (int threads : {1, 4}) {
    EXPECT_EQ(treeAllocatedSize(item, threads), allocated(mine) + allocated(theirs))
        << threads << " walkers";
  }
}

// An item whose path is longer than PATH_MAX goes to the Bin like any other, its record naming
// the whole path, and comes back from it.
TEST(DeepTree, ItemsDeeperThanPathMaxGoToTheBinAndComeBack) {
  const QByteArray work = workDir();
  Chain chain = makeChain(work + "/deep", 20, {QByteArray(255, 'b')});
  ASSERT_GT(chain.bottomPath.size(), PATH_MAX);
  writeFileAt(chain.bottom.get(), "item.txt", 100);
  const QByteArray item = chain.bottomPath + "/item.txt";

  FreedesktopBin bin;
  const auto trashed = bin.trash(item);
  ASSERT_TRUE(trashed) << trashed.error().description.toStdString();
  EXPECT_FALSE(existsAt(chain.bottom.get(), "item.txt"));
  EXPECT_EQ(bin.originalPath(trashed->location), item);

  const QByteArray back = work + "/back.txt";
  const auto restored = bin.restore(trashed->location, trashed->entry, back);
  ASSERT_TRUE(restored) << restored.error().description.toStdString();
  EXPECT_TRUE(test::lexists(back));
}
