/*
 * Runs Disposer against a working FreedesktopBin and PosixFileSystem inside the test home, and
 * checks both what it returns and what is left on disk. The plain fixture covers disposing,
 * numbered names, restoring and sizes; its trash() stores the entry that restore() later looks up
 * by location. A second fixture points the XDG folders elsewhere, plants sentinel files and checks
 * that guarded folders are refused with nothing lost. Its parameterized child moves a base folder
 * between two disposals to see that the guard follows it. The environment must be redirected
 * before the first item is trashed, since that decides where the Bin lies.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QHash>
#include <filesystem>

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

QUrl url(const QByteArray& path) { return FileUrl::fromPath(path); }

// Claims every destination right after the first free-name check, as another program racing
// us would: the restore must then move on instead of replacing what appeared.
class RacingFileSystem : public FileSystem {
 public:
  explicit RacingFileSystem(FileSystem& real) : m_real(real) {}
  // Asks the real file system first and creates the file only afterwards, so the caller is told
  // the name is free when it no longer is. Only missing paths with "/dest/" in them trigger this,
  // which limits the race to tests that use such a folder.
  bool exists(const QByteArray& path) override {
    const bool there = m_real.exists(path);
    if (!there && m_raceNext && path.contains("/dest/")) {
      // Cleared before the file is made, so the race happens once and the next candidate name
      // stays free.
      m_raceNext = false;
      // O_EXCL makes the open fail if anything already has the name, so the intruder cannot
      // replace a file itself.
      const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd >= 0) {
        (void)!write(fd, "intruder", 8);
        close(fd);
      }
    }
    return there;
  }
  bool isDirectory(const QByteArray& p) override { return m_real.isDirectory(p); }
  std::expected<void, FileError> removeTree(const QByteArray& p) override {
    return m_real.removeTree(p);
  }
  qint64 allocatedSize(const QByteArray& p) override { return m_real.allocatedSize(p); }
  bool canList(const QByteArray& p) override { return m_real.canList(p); }
  int nameMax(const QByteArray& p) override { return m_real.nameMax(p); }
  std::expected<QByteArray, int> realFolder(const QByteArray& p) override {
    return m_real.realFolder(p);
  }

 private:
  // Held by reference: the wrapped file system has to outlive this object.
  FileSystem& m_real;
  bool m_raceNext = true;
};

class DisposerTest : public ::testing::Test {
 protected:
  // Tests that share a process share its home: each starts from an empty folder of its own.
  void SetUp() override {
    work = home() + "/w";
    std::error_code ignored;
    // The error is dropped because the mkdir below fails with EEXIST if the old folder is still
    // there.
    std::filesystem::remove_all(work.toStdString(), ignored);
    ASSERT_EQ(mkdir(work.constData(), 0755), 0);
  }
  Disposer::Io io() { return {bin, fs}; }
  // Moves the item to the Bin, remembering the entry it became for the restore.
  QUrl trash(const QByteArray& path) {
    auto r = Disposer::dispose(io(), url(path), DisposeMode::bin);
    // A failed expectation does not leave the function, so the next line returns an empty URL
    // rather than read a location that is not there.
    EXPECT_TRUE(r && r->binLocation && r->binEntry);
    if (!r || !r->binLocation) return QUrl();
    entries.insert(*r->binLocation, r->binEntry);
    return *r->binLocation;
  }
  std::expected<QUrl, FileError> restore(const QUrl& trashed, const QUrl& original) {
    // For a location that trash() did not record, value() yields an empty optional, so the restore
    // then runs without an entry.
    return Disposer::restore(io(), trashed, entries.value(trashed), original);
  }
  QByteArray work;
  FreedesktopBin bin;
  PosixFileSystem fs;
  QHash<QUrl, std::optional<BinEntry>> entries;
};

}  // namespace

TEST_F(DisposerTest, DisposeInBothModes) {
  makeFile(work + "/a.txt");
  auto first = Disposer::dispose(io(), url(work + "/a.txt"), DisposeMode::bin);
  ASSERT_TRUE(first && first->binLocation && first->binEntry);
  // The same path is filled again, so the second disposal meets a Bin that already holds an a.txt.
  makeFile(work + "/a.txt");
  auto second = Disposer::dispose(io(), url(work + "/a.txt"), DisposeMode::bin);
  ASSERT_TRUE(second && second->binLocation && second->binEntry);
  EXPECT_NE(*first->binLocation, *second->binLocation)
      << "a name taken in the Bin gives a new location";
  EXPECT_NE(first->binEntry, second->binEntry);
  EXPECT_TRUE(lexists(FileUrl::path(*second->binLocation)));

  mkdir((work + "/folder").constData(), 0755);
  makeFile(work + "/folder/inside");
  auto dissolved = Disposer::dispose(io(), url(work + "/folder"), DisposeMode::dissolve);
  ASSERT_TRUE(dissolved);
  // A dissolved item goes nowhere, so there is neither a location nor an entry to restore it from.
  EXPECT_FALSE(dissolved->binLocation || dissolved->binEntry);
  EXPECT_FALSE(lexists(work + "/folder"));

  for (DisposeMode mode : kAllDisposeModes) {
    auto missing = Disposer::dispose(io(), url(work + "/nothing"), mode);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ENOENT);
  }
}

// The number goes before the last extension only, and a leading dot does not start one. The limit
// counts bytes and the stem gives way: for "abcdefghij.txt" with 12 and limit 12, " 12" and ".txt"
// take 7 bytes, which leaves "abcde". With limit 9, " 2.txt" takes 6 and leaves 3, room for one
// two-byte é; the second is dropped whole rather than cut in half.
TEST_F(DisposerTest, NumberedNames) {
  struct Case {
    QByteArray name;
    int n;
    int limit;
    QByteArray expected;
  } cases[] = {
      {"report.pdf", 2, 255, "report 2.pdf"},
      {"report.pdf", 3, 255, "report 3.pdf"},
      {"Notes", 2, 255, "Notes 2"},
      {".bashrc", 2, 255, ".bashrc 2"},
      {"archive.tar.gz", 2, 255, "archive.tar 2.gz"},
      {"abcdefghij.txt", 12, 12, "abcde 12.txt"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9.txt", 2, 9, "\xc3\xa9 2.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Disposer::numberedName(c.name, c.n, c.limit), c.expected) << c.name.constData();
  }
}

TEST_F(DisposerTest, RestoreFindsAFreeNameAndNeverOverwrites) {
  struct Case {
    const char* what;
    QByteArray name;
    QList<QByteArray> taken;
    QByteArray expected;
  } cases[] = {
      {"free", "x.txt", {}, "x.txt"},
      {"two taken", "x.txt", {"x.txt", "x 2.txt"}, "x 3.txt"},
      {"folder", "Notes", {"Notes"}, "Notes 2"},
      {"dot file", ".bashrc", {".bashrc"}, ".bashrc 2"},
  };
  int round = 0;
  for (const Case& c : cases) {
    // Each case gets its own folder, r0 to r3, so names taken in one do not affect the next.
    const QByteArray dir = work + "/r" + QByteArray::number(round++);
    mkdir(dir.constData(), 0755);
    // The case named "Notes" works with folders, the others with files, both for the item and for
    // what takes its place.
    if (c.name == "Notes")
      mkdir((dir + "/" + c.name).constData(), 0755);
    else
      makeFile(dir + "/" + c.name, "mine");
    // The item has to be in the Bin before the taken names are created, because the first of them
    // is often its own old name.
    const QUrl trashed = trash(dir + "/" + c.name);
    for (const QByteArray& t : c.taken) {
      if (c.name == "Notes")
        mkdir((dir + "/" + t).constData(), 0755);
      else
        makeFile(dir + "/" + t, "other");
    }
    auto restored = restore(trashed, url(dir + "/" + c.name));
    ASSERT_TRUE(restored) << c.what;
    // With x.txt and x 2.txt both taken, the numbering goes on to x 3.txt.
    EXPECT_EQ(FileUrl::path(*restored), dir + "/" + c.expected) << c.what;
    for (const QByteArray& t : c.taken) {
      if (c.name != "Notes") {
        // The unchanged content shows that the files in the way were neither replaced nor written
        // to.
        EXPECT_EQ(readFile(dir + "/" + t), "other") << c.what;
      }
    }
    EXPECT_FALSE(lexists(FileUrl::path(trashed))) << c.what;
  }
}

TEST_F(DisposerTest, RestoreTreatsDanglingLinksAsTakenAndSurvivesARace) {
  makeFile(work + "/d.txt", "mine");
  const QUrl trashed = trash(work + "/d.txt");
  // The link's target does not exist, so a check that follows links would call the name free and
  // the move would replace the link.
  symlink("/nonexistent", (work + "/d.txt").constData());
  auto restored = restore(trashed, url(work + "/d.txt"));
  ASSERT_TRUE(restored);
  EXPECT_EQ(FileUrl::path(*restored), work + "/d 2.txt");
  char target[64] = {};
  // readlink fails on anything but a link, so a positive length proves that the link is still
  // there.
  EXPECT_GT(readlink((work + "/d.txt").constData(), target, sizeof target - 1), 0);

  mkdir((work + "/dest").constData(), 0755);
  makeFile(work + "/dest/e.txt", "mine");
  const QUrl again = trash(work + "/dest/e.txt");
  // Wrapped only after the item is in the Bin, so the single race is left for the restore: e.txt
  // is reported free, the intruder takes it, and the item must end up as e 2.txt.
  RacingFileSystem racing(fs);
  auto raced =
      Disposer::restore({bin, racing}, again, entries.value(again), url(work + "/dest/e.txt"));
  ASSERT_TRUE(raced);
  EXPECT_EQ(FileUrl::path(*raced), work + "/dest/e 2.txt");
  EXPECT_EQ(readFile(work + "/dest/e.txt"), "intruder");
  EXPECT_EQ(readFile(work + "/dest/e 2.txt"), "mine");
}

TEST_F(DisposerTest, RestoreRecreatesDeletedFolders) {
  mkdir((work + "/gone").constData(), 0755);
  makeFile(work + "/gone/f.txt", "f");
  const QUrl trashed = trash(work + "/gone/f.txt");
  // This works only because trashing f.txt left the folder empty; rmdir refuses one with something
  // in it.
  rmdir((work + "/gone").constData());
  // Neither gone nor deeper exists now, so the restore has to create two levels before it can move
  // the file.
  auto restored = restore(trashed, url(work + "/gone/deeper/f.txt"));
  ASSERT_TRUE(restored);
  EXPECT_EQ(readFile(work + "/gone/deeper/f.txt"), "f");
}

TEST_F(DisposerTest, RestoreOfSomethingNoLongerInTheBin) {
  makeFile(work + "/report.pdf");
  const QUrl trashed = trash(work + "/report.pdf");
  // Removes the item from the Bin behind Disposer's back, while the test still holds its location
  // and entry.
  unlink(FileUrl::path(trashed).constData());
  auto r = restore(trashed, url(work + "/missing-folder/report.pdf"));
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().isGoneFromBin());
  EXPECT_EQ(r.error().description.toStdString(), "report.pdf is no longer in the Bin.");
  // A restore that cannot succeed must not leave behind the folder it would have needed.
  EXPECT_FALSE(lexists(work + "/missing-folder"));
}

TEST_F(DisposerTest, SizeOfAnItem) {
  makeFile(work + "/s", QByteArray(3000, 's'));
  // Only a lower bound, so that a size counted in whole disk blocks, such as 4096 for these 3000
  // bytes, passes too.
  EXPECT_GE(Disposer::size(io(), url(work + "/s")), 3000);
  EXPECT_EQ(Disposer::size(io(), url(work + "/absent")), 0);
}

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  void set(const char* name, const QByteArray& value) {
    // qgetenv returns an empty array both for an unset variable and for an empty one, so whether
    // it was set is stored separately. The name is kept as a bare pointer and must live as long as
    // this object, as string literals do.
    m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    qputenv(name, value);
  }
  ~ScopedEnv() {
    // Goes backwards so that a variable set twice ends at its first value: after A, B, C the saved
    // values are A and B, and undoing B last would leave B in place.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
      if (it->wasSet) {
        qputenv(it->name, it->value);
      } else {
        qunsetenv(it->name);
      }
    }
  }

 private:
  struct Saved {
    const char* name;
    QByteArray value;
    bool wasSet;
  };
  QList<Saved> m_saved;
};

// Device and inode together identify a file, so comparing them before and after tells an untouched
// folder from a new one under the same name.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> identity(const QByteArray& path) {
  struct stat st;
  // lstat does not follow links, so a link has an identity of its own, apart from its target's.
  if (lstat(path.constData(), &st) != 0) return std::nullopt;
  return Identity{st.st_dev, st.st_ino};
}

// The home, its base folders and the Bin, set up apart from the defaults so that the actual
// XDG values count as well as the usual names.
class DisposerRefusalTest : public DisposerTest {
 protected:
  void SetUp() override {
    DisposerTest::SetUp();
    apps = home() + "/apps";
    std::error_code ignored;
    std::filesystem::remove_all(apps.toStdString(), ignored);
    // The bin member was constructed before SetUp ran, yet it must use these values; the assertion
    // on binEntry below confirms that it does.
    env.set("XDG_DATA_HOME", apps + "/data");
    env.set("XDG_CONFIG_HOME", apps + "/settings");
    env.set("XDG_CACHE_HOME", apps + "/cache");
    // Both the usual base folders and the redirected ones get a file, so damage to either set
    // shows up.
    for (const QByteArray& dir : {home() + "/.local/share", home() + "/.config", home() + "/.cache",
                                  apps + "/settings", apps + "/cache", apps + "/data"}) {
      sentinels << dir + "/keep.txt";
    }
    sentinels << home() + "/keep.txt";
    for (const QByteArray& s : sentinels) ASSERT_TRUE(makeFile(s, "keep"));
    makeFile(work + "/x.txt", "in the Bin");
    binEntry = FileUrl::path(trash(work + "/x.txt"));
    ASSERT_EQ(binEntry, apps + "/data/Trash/files/x.txt");
    // The trashed item and its info record are watched as well, since a refused disposal must
    // leave the Bin's own content alone.
    sentinels << binEntry << apps + "/data/Trash/info/x.txt.trashinfo";
  }
  void TearDown() override {
    // The environment is put back later, when the env member is destroyed, so the XDG values still
    // hold during the unmount.
    if (mounted) test::unmountScratchVolume(volume);
  }
  void mountVolume() {
    volume = home() + "/volume";
    mounted = test::mountScratchVolume(volume);
    // Without a mount volumeEntry stays empty, and the cases marked needsVolume have to be
    // skipped.
    if (!mounted) return;
    makeFile(volume + "/v.txt", "on the volume");
    volumeEntry = FileUrl::path(trash(volume + "/v.txt"));
    const QByteArray uid = QByteArray::number(getuid());
    EXPECT_EQ(volumeEntry, volume + "/.Trash-" + uid + "/files/v.txt");
    sentinels << volumeEntry << volume + "/.Trash-" + uid + "/info/v.txt.trashinfo";
  }

  ScopedEnv env;
  QByteArray apps;
  QByteArray binEntry;
  QByteArray volume;
  QByteArray volumeEntry;
  bool mounted = false;
  QList<QByteArray> sentinels;
};

}  // namespace

TEST_F(DisposerRefusalTest, NeverTheHomeItsBaseFoldersOrAnyBinInEitherMode) {
  // Has to come before the table, which takes volumeEntry's value as it is built.
  mountVolume();
  const QByteArray trashDir = apps + "/data/Trash";
  // Gives the settings folder a second path, work/alias/.config, which matches the guarded one
  // only once links are resolved.
  ASSERT_EQ(symlink(home().constData(), (work + "/alias").constData()), 0);
  struct Case {
    const char* what;
    QByteArray path;
    const char* reason;
    bool needsVolume = false;
  };
  const Case cases[] = {
      {"the home folder", home(), "it is your home folder"},
      {"~/.local", home() + "/.local", "it holds the data of your apps"},
      {"~/.local/share", home() + "/.local/share", "it holds the data of your apps"},
      {"~/.config", home() + "/.config", "it holds the settings of your apps"},
      {"~/.cache", home() + "/.cache", "it holds the caches of your apps"},
      {"$XDG_CONFIG_HOME", apps + "/settings", "it holds the settings of your apps"},
      {"$XDG_CACHE_HOME", apps + "/cache", "it holds the caches of your apps"},
      {"$XDG_DATA_HOME", apps + "/data", "it holds the Bin itself"},
      {"a folder holding the Bin", apps, "it holds the Bin itself"},
      {"the Bin", trashDir, "it is the Bin itself"},
      {"an item in the Bin", binEntry, "it is already in the Bin"},
      {"the Bin's info folder", trashDir + "/info", "it belongs to the Bin"},
      {"the Bin's files folder", trashDir + "/files", "it belongs to the Bin"},
      {"a base folder reached through a link", work + "/alias/.config",
       "it holds the settings of your apps"},
      {"the folder holding the home", FileUrl::parentPath(home()), "it holds your home folder"},
      {"the root folder", "/", "it is the root folder"},
      {"a volume's Bin", FileUrl::parentPath(FileUrl::parentPath(volumeEntry)),
       "it is the Bin itself", true},
      {"an item in a volume's Bin", volumeEntry, "it is already in the Bin", true},
  };
  // Alone, and as items of one batch, where the guarded folders are resolved once.
  std::optional<BinRun> run;
  for (bool inRun : {false, true}) {
    // The run is created once and stays open for the whole second pass, so all of its cases share
    // one batch.
    if (inRun) run.emplace(bin);
    for (const Case& c : cases) {
      if (c.needsVolume && !mounted) {
        // Reported in the first pass only, so a machine without the mount gets one failure for
        // each case, not two.
        if (!inRun) ADD_FAILURE() << c.what << ": this machine cannot mount a scratch tmpfs volume";
        continue;
      }
      const std::optional<Identity> before = identity(c.path);
      ASSERT_TRUE(before) << c.what;
      const QString name = c.path == "/" ? QStringLiteral("/") : FileUrl::displayName(c.path);
      for (DisposeMode mode : kAllDisposeModes) {
        SCOPED_TRACE(std::string(c.what) + ", " + rawValue(mode).toStdString() +
                     (inRun ? ", in a batch" : ""));
        auto r = Disposer::dispose(io(), url(c.path), mode);
        ASSERT_FALSE(r);
        const QString expected = mode == DisposeMode::bin
                                     ? QStringLiteral("Couldn't move “%1” to the Bin: %2.")
                                     : QStringLiteral("Couldn't dissolve “%1”: %2.");
        EXPECT_EQ(r.error().description.toStdString(),
                  expected.arg(name, QString::fromUtf8(c.reason)).toStdString());
        EXPECT_EQ(r.error().code, EPERM);
        EXPECT_EQ(identity(c.path), before);
        // A lost sentinel ends the test at once, before further cases can dispose of anything
        // else.
        for (const QByteArray& s : sentinels) ASSERT_TRUE(lexists(s)) << s.constData();
      }
    }
  }
  for (const QByteArray& s : sentinels) EXPECT_NE(readFile(s), QByteArray()) << s.constData();
}

TEST_F(DisposerRefusalTest, ALinkToTheHomeIsJustALink) {
  const QByteArray link = work + "/home-link";
  for (DisposeMode mode : kAllDisposeModes) {
    SCOPED_TRACE(rawValue(mode).toStdString());
    // Made anew for each mode, because a successful disposal removes the link.
    ASSERT_EQ(symlink(home().constData(), link.constData()), 0);
    auto r = Disposer::dispose(io(), url(link), mode);
    ASSERT_TRUE(r) << r.error().description.toStdString();
    EXPECT_FALSE(lexists(link));
    for (const QByteArray& s : sentinels) EXPECT_EQ(readFile(s).isEmpty(), false) << s.constData();
  }
}

// What was resolved for an earlier item is not trusted once a base folder has been moved and a
// link put where it was: not by the next batch, nor by an item disposed of on its own.
struct LaterCase {
  const char* name;
  bool earlierInABatch;
  DisposeMode earlierMode;
  bool laterInABatch;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const LaterCase& c, std::ostream* os) { *os << c.name; }

class GuardedLater : public DisposerRefusalTest, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(GuardedLater, ABaseFolderMovedBehindALinkIsStillGuarded) {
  const LaterCase& c = GetParam();
  {
    std::optional<BinRun> earlier;
    // The batch ends with this block, before the folder is moved, so the later disposal cannot run
    // inside it.
    if (c.earlierInABatch) earlier.emplace(bin);
    makeFile(work + "/before.txt");
    // An ordinary file that may be disposed of, so this step succeeds and gives the guarded
    // folders a chance to be resolved at their old place.
    ASSERT_TRUE(Disposer::dispose(io(), url(work + "/before.txt"), c.earlierMode));
  }
  const QByteArray settings = apps + "/settings";
  const QByteArray moved = work + "/dotfiles-settings";
  ASSERT_EQ(rename(settings.constData(), moved.constData()), 0);
  // XDG_CONFIG_HOME still names the old path, which now leads to the moved folder. Disposing of
  // the moved folder directly must be refused, though its own path appears in no variable.
  ASSERT_EQ(symlink(moved.constData(), settings.constData()), 0);
  std::optional<BinRun> later;
  if (c.laterInABatch) later.emplace(bin);
  for (DisposeMode mode : kAllDisposeModes) {
    auto r = Disposer::dispose(io(), url(moved), mode);
    ASSERT_FALSE(r) << rawValue(mode).toStdString();
    // Only the end is compared, because the start of the sentence differs between the two modes.
    EXPECT_TRUE(r.error().description.endsWith(": it holds the settings of your apps."))
        << r.error().description.toStdString();
  }
  EXPECT_EQ(readFile(moved + "/keep.txt"), "keep");
}

// The four cases pair a batch or a lone item before the move with either one after it. Their names
// become part of the test names, so they must consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, GuardedLater,
    ::testing::Values(LaterCase{"ABatchThenTheNext", true, DisposeMode::bin, true},
                      LaterCase{"AloneThenAlone", false, DisposeMode::dissolve, false},
                      LaterCase{"ABatchThenAlone", true, DisposeMode::dissolve, false},
                      LaterCase{"AloneThenABatch", false, DisposeMode::bin, true}),
    [](const auto& info) { return std::string(info.param.name); });
