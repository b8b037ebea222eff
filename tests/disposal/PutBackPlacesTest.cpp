// Where Put Back may bring an item, on the real Bin: only into folders no other user controls,
// never across volumes, and never forgetting an item whose volume is merely unplugged.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <functional>
#include <utility>

#include "common/FileUrl.h"
#include "disposal/Disposer.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;
using test::lexists;
using test::makeFile;

namespace {

// Serves as user and as group id for whatever the cases hand to someone else.
constexpr uid_t kOther = 65534;

QUrl url(const QByteArray& path) { return FileUrl::fromPath(path); }

uid_t ownerOf(const QByteArray& path) {
  struct stat st;
  // Reads the link itself, not its target. On failure it returns uid_t(-1), which does not match
  // the effective user it is compared with.
  return lstat(path.constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// Hidden entries count, so a leftover dot file makes the folder non-empty too. Callers check first
// that the path is a folder.
bool isEmptyFolder(const QByteArray& path) {
  return QDir(QString::fromUtf8(path))
      .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class PutBackPlacesTest : public ::testing::Test {
 protected:
  Disposer::Io io() { return {bin, fs}; }
  // Feeds the file at `path` to the Bin (making it first) and returns where it went.
  Trashed trash(const QByteArray& path) {
    EXPECT_TRUE(makeFile(path, "ours"));
    auto t = bin.trash(path);
    // The streamed message is evaluated only when the expectation fails, which matters because
    // error() may not be called on a result that holds a value.
    EXPECT_TRUE(t) << t.error().description.toStdString();
    // After a failure the test goes on with a default Trashed, and its later expectations report
    // the rest.
    return t.value_or(Trashed{});
  }
  std::expected<QUrl, FileError> putBack(const Trashed& t, const QByteArray& original) {
    return Disposer::restore(io(), url(t.location), t.entry, url(original));
  }
  FreedesktopBin bin;
  PosixFileSystem fs;
};

// A folder like /tmp: root's, sticky and writable by all. The item was fed from proj/ in it;
// proj/ was removed afterwards and something else may have taken its place.
TEST_F(PutBackPlacesTest, OnlyIntoFoldersNoOtherUserControls) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's folders need root";
  struct Case {
    const char* what;
    const char* item;  // below the shared folder
    // Called once the item is in the Bin and proj/ is gone, so it decides what the restore finds
    // in that place.
    std::function<void(const QByteArray& shared)> arrange;
    const char* refusal;  // the end of the sentence, %1 the shared folder; null: put back
    const char* landsIn;  // where the item then is, below the shared folder
  };
  auto folder = [](const QByteArray& path, mode_t mode, uid_t uid, gid_t gid) {
    ASSERT_EQ(mkdir(path.constData(), 0700), 0);
    ASSERT_EQ(chown(path.constData(), uid, gid), 0);
    // The umask filters the mode given to mkdir, so modes such as 0777 and 01777 need this
    // separate chmod. An assertion that fails in here leaves only the lambda, not the test.
    ASSERT_EQ(chmod(path.constData(), mode), 0);
  };
  auto link = [](const QByteArray& target, const QByteArray& at, uid_t owner) {
    ASSERT_EQ(symlink(target.constData(), at.constData()), 0);
    // lchown changes the owner of the link and leaves its target's alone, so the two can belong to
    // different users.
    ASSERT_EQ(lchown(at.constData(), owner, owner), 0);
  };
  const Case cases[] = {
      {"recreated by another user", "proj/a.txt",
       [&](const QByteArray& s) { folder(s + "/proj", 0755, kOther, kOther); },
       "the folder “%1/proj” belongs to another user.", nullptr},
      {"another user's link to their folder", "proj/a.txt",
       [&](const QByteArray& s) {
         folder(s + "/theirs", 0755, kOther, kOther);
         // Link and target both belong to the other user, and the refusal names the link, proj, as
         // the first thing on the way that is not ours.
         link(s + "/theirs", s + "/proj", kOther);
       },
       "the folder “%1/proj” belongs to another user.", nullptr},
      {"our link to another user's folder", "proj/a.txt",
       [&](const QByteArray& s) {
         folder(s + "/theirs", 0755, kOther, kOther);
         // The link is ours, so here the refusal names the target. The target is relative and
         // resolves against the shared folder that holds the link.
         link("theirs", s + "/proj", 0);
       },
       "the folder “%1/theirs” belongs to another user.", nullptr},
      {"another user's sticky folder", "proj/a.txt",
       [&](const QByteArray& s) { folder(s + "/proj", 01777, kOther, kOther); },
       "the folder “%1/proj” belongs to another user.", nullptr},
      {"our folder that all may write in", "proj/a.txt",
       [&](const QByteArray& s) { folder(s + "/proj", 0777, 0, 0); },
       "other users can write in the folder “%1/proj”.", nullptr},
      {"our folder that another group may write in", "proj/a.txt",
       [&](const QByteArray& s) { folder(s + "/proj", 0775, 0, kOther); },
       "other users can write in the folder “%1/proj”.", nullptr},
      {"missing: made again, as ours", "proj/deeper/a.txt", [](const QByteArray&) {}, nullptr,
       "proj/deeper/a.txt"},
      {"our own folder", "proj/a.txt",
       [&](const QByteArray& s) { folder(s + "/proj", 0755, 0, 0); }, nullptr, "proj/a.txt"},
      {"our own sticky folder", "proj/a.txt",
       [&](const QByteArray& s) { folder(s + "/proj", 01777, 0, 0); }, nullptr, "proj/a.txt"},
      {"our link to our folder", "proj/a.txt",
       [&](const QByteArray& s) {
         folder(s + "/mine", 0755, 0, 0);
         // Following our own link is allowed, and the expected place is given by its target:
         // mine/a.txt.
         link(s + "/mine", s + "/proj", 0);
       },
       nullptr, "mine/a.txt"},
      {"the shared folder itself", "a.txt", [](const QByteArray&) {}, nullptr, "a.txt"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray shared = home() + "/shared" + QByteArray::number(++n);
    std::filesystem::remove_all(shared.toStdString());  // a repeated run starts afresh
    ASSERT_EQ(mkdir(shared.constData(), 0755), 0);
    // Set separately because the umask would strip the write bits from mkdir's mode.
    ASSERT_EQ(chmod(shared.constData(), 01777), 0);
    const QByteArray original = shared + "/" + c.item;
    const Trashed t = trash(original);
    // Clears the folder that trash() made for the item, so that arrange can create its own proj
    // there.
    std::filesystem::remove_all((shared + "/proj").toStdString());
    c.arrange(shared);

    auto r = putBack(t, original);
    if (c.refusal) {
      EXPECT_FALSE(r) << "put back";
      // error() has no meaning on a successful result, so the case ends here once the failure is
      // recorded.
      if (r) continue;
      EXPECT_EQ(r.error().description.toStdString(),
                ("Couldn't put back “a.txt”: " +
                 QString::fromUtf8(c.refusal).arg(QString::fromUtf8(shared)))
                    .toStdString());
      EXPECT_FALSE(r.error().isGoneFromBin());
      // A refusal must leave the item where it was, still restorable with the same location and
      // entry.
      EXPECT_TRUE(bin.holds(t.location, t.entry)) << "the item left the Bin";
      for (const char* other : {"/proj", "/theirs"}) {
        const QByteArray p = shared + other;
        // isDir follows links, so a proj that links to a folder is checked through the link as
        // well. Both folders start empty, so anything found in them was left by the restore.
        if (lexists(p) && QFileInfo(QString::fromUtf8(p)).isDir()) {
          EXPECT_TRUE(isEmptyFolder(p)) << other;
        }
      }
    } else {
      EXPECT_TRUE(r) << r.error().description.toStdString();
      if (!r) continue;
      EXPECT_EQ(test::readFile(shared + "/" + c.landsIn), "ours");
      EXPECT_FALSE(bin.holds(t.location, t.entry));
      // The folders made again are ours.
      const QByteArray made = FileUrl::parentPath(shared + "/" + c.landsIn);
      // An item put back straight into the shared folder has no folder of its own to check.
      if (made != shared) {
        EXPECT_EQ(ownerOf(made), geteuid());
      }
    }
  }
}

// A read-only bind mount is a mount of its own: the move says EXDEV, but the folder is what
// refuses, and nothing is ever copied there instead.
TEST_F(PutBackPlacesTest, AReadOnlyFolderIsToldAsSuch) {
  if (geteuid() != 0) GTEST_SKIP() << "bind mounts need root";
  const QByteArray dest = home() + "/read-only";
  // Both items are created and trashed while the folder can still be written to; the read-only
  // mount comes afterwards.
  const Trashed file = trash(dest + "/a.txt");
  const Trashed inner = trash(dest + "/sub/b.txt");
  // With sub/ gone, putting b.txt back would first need a new folder inside the read-only one.
  ASSERT_EQ(rmdir((dest + "/sub").constData()), 0);
  if (mount(dest.constData(), dest.constData(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "this machine does not allow bind mounts";
  }
  // Unmounts when the test ends by any path, a failed assertion included, so the mount does not
  // outlast it.
  struct Unmount {
    QByteArray at;
    bool done = false;
    void now() {
      // exchange returns the old flag as it sets the new one, so an explicit now() followed by the
      // destructor unmounts once.
      if (!std::exchange(done, true)) umount2(at.constData(), MNT_DETACH);
    }
    ~Unmount() { now(); }
  } bound{dest};
  // Takes a second call because Linux ignores MS_RDONLY while it creates a bind mount; the remount
  // is what applies it.
  ASSERT_EQ(mount(nullptr, dest.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
            0);
  // Both messages name the read-only folder. For sub/b.txt the direct parent is missing, so the
  // nearest folder that exists is the one reported.
  const struct Case {
    const Trashed& t;
    QByteArray original;
    QString message;
  } cases[] = {
      {file, dest + "/a.txt",
       "Couldn't put back “a.txt”: the folder “" + QString::fromUtf8(dest) + "” is read-only."},
      {inner, dest + "/sub/b.txt",
       "Couldn't put back “b.txt”: the folder “" + QString::fromUtf8(dest) + "” is read-only."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.original.constData());
    auto r = putBack(c.t, c.original);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().description.toStdString(), c.message.toStdString());
    EXPECT_FALSE(r.error().isGoneFromBin());
    EXPECT_TRUE(bin.holds(c.t.location, c.t.entry));
    EXPECT_FALSE(lexists(c.original));
  }
  bound.now();
  // The same item goes back once the mount is gone, which shows that the refusal came from the
  // mount and did the item no harm.
  EXPECT_TRUE(putBack(file, dest + "/a.txt"));
}

// A volume bind-mounted from a folder of the home's file system, so that what is on it
// survives unmounting and mounting again.
class UnpluggedVolumeTest : public PutBackPlacesTest {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "bind mounts need root";
    // Counts across the tests of one process, so each gets its own pair, such as disk1 and usb1,
    // and finds nothing left by the one before.
    static int volumes = 0;
    const QByteArray n = QByteArray::number(++volumes);
    source = home() + "/disk" + n;
    volume = home() + "/usb" + n;
    mkdir(source.constData(), 0755);
    mkdir(volume.constData(), 0755);
    // The flag mounted is false after a failed mount, so TearDown then has nothing to undo.
    if (!plug()) GTEST_SKIP() << "this machine does not allow bind mounts";
  }
  void TearDown() override { unplug(); }
  // Also called in the middle of a test to bring the volume back; what was written to it is still
  // in source.
  bool plug() {
    mounted = mount(source.constData(), volume.constData(), nullptr, MS_BIND, nullptr) == 0;
    return mounted;
  }
  void unplug() {
    // The flag makes a second call harmless, as when a test has unplugged the volume itself before
    // TearDown. MNT_DETACH lets the unmount go through even if something still uses the volume.
    if (mounted) umount2(volume.constData(), MNT_DETACH);
    mounted = false;
  }
  QByteArray source, volume;
  bool mounted = false;
};

TEST_F(UnpluggedVolumeTest, AnItemOnAnUnpluggedVolumeIsKeptAndComesBackWithIt) {
  const QByteArray original = volume + "/docs/a.txt";
  const Trashed t = trash(original);
  // The suffix is the user id, 0 here because SetUp skips the test for anyone but root.
  ASSERT_EQ(t.location, volume + "/.Trash-0/files/a.txt");
  unplug();

  auto r = putBack(t, original);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().isVolumeAbsent());
  EXPECT_EQ(r.error().description.toStdString(), "Couldn't put back “a.txt”: the volume of “" +
                                                     original.toStdString() + "” is not mounted.");
  // The mount point is still there as a plain empty folder, so its existence alone must not pass
  // for a mounted volume.
  EXPECT_EQ(bin.absentVolume(t.location), volume);
  // Erasing must report the absent volume as well, rather than count an item it cannot see as
  // deleted.
  auto erased = bin.erase(t.location, t.entry);
  ASSERT_FALSE(erased);
  EXPECT_TRUE(erased.error().isVolumeAbsent());
  EXPECT_EQ(
      erased.error().description.toStdString(),
      "Couldn't delete “a.txt”: the volume at “" + volume.toStdString() + "” is not mounted.");
  EXPECT_FALSE(lexists(volume + "/docs")) << "a folder was made where the volume goes";
  // Unplugged and its mount point removed, as a desktop does.
  ASSERT_EQ(rmdir(volume.constData()), 0);
  EXPECT_EQ(bin.absentVolume(t.location), volume);
  // Without an entry there is only the location to go by, and the answer must still be an absent
  // volume, not a lost item.
  auto unmade = Disposer::restore(io(), url(t.location), std::nullopt, url(original));
  ASSERT_FALSE(unmade);
  EXPECT_TRUE(unmade.error().isVolumeAbsent()) << unmade.error().description.toStdString();
  ASSERT_EQ(mkdir(volume.constData(), 0755), 0);

  ASSERT_TRUE(plug());
  EXPECT_EQ(bin.absentVolume(t.location), std::nullopt);
  // The location and entry from before the unplugging still work after the volume is mounted
  // again.
  ASSERT_TRUE(putBack(t, original));
  EXPECT_EQ(test::readFile(original), "ours");
}

TEST_F(UnpluggedVolumeTest, AnEntryMissingFromAMountedVolumeIsGone) {
  const QByteArray original = volume + "/b.txt";
  const Trashed t = trash(original);
  // Deletes the item while its volume stays mounted, so its absence can no longer be put down to
  // the volume.
  ASSERT_EQ(unlink(t.location.constData()), 0);
  EXPECT_EQ(bin.absentVolume(t.location), std::nullopt);
  // With or without the entry, both restoring and erasing must say that the item is gone, the
  // counterpart of the absent volume above.
  for (const std::optional<BinEntry>& made :
       {std::optional<BinEntry>(t.entry), std::optional<BinEntry>()}) {
    auto r = Disposer::restore(io(), url(t.location), made, url(original));
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().isGoneFromBin()) << r.error().description.toStdString();
    auto erased = bin.erase(t.location, made);
    ASSERT_FALSE(erased);
    EXPECT_TRUE(erased.error().isGoneFromBin()) << erased.error().description.toStdString();
  }
}

}  // namespace
