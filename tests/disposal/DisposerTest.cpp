#include "common/FileUrl.h"
#include "disposal/Disposer.h"
#include "platform/FreedesktopBin.h"
#include "platform/PosixFileSystem.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace emberpot;
using test::home;
using test::makeFile;
using test::lexists;
using test::readFile;

namespace {

QUrl url(const QByteArray& path) { return FileUrl::fromPath(path); }

// Claims every destination right after the first free-name check, as another program racing
// us would: the restore must then move on instead of replacing what appeared.
class RacingFileSystem : public FileSystem {
 public:
  explicit RacingFileSystem(FileSystem& real) : m_real(real) {}
  bool exists(const QByteArray& path) override {
    const bool there = m_real.exists(path);
    if (!there && m_raceNext && path.contains("/dest/")) {
      m_raceNext = false;
      const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd >= 0) {
        (void)!write(fd, "intruder", 8);
        close(fd);
      }
    }
    return there;
  }
  bool isDirectory(const QByteArray& p) override { return m_real.isDirectory(p); }
  std::expected<void, FileError> makePath(const QByteArray& p) override { return m_real.makePath(p); }
  std::expected<void, FileError> removeTree(const QByteArray& p) override { return m_real.removeTree(p); }
  qint64 allocatedSize(const QByteArray& p) override { return m_real.allocatedSize(p); }
  int nameMax(const QByteArray& p) override { return m_real.nameMax(p); }

 private:
  FileSystem& m_real;
  bool m_raceNext = true;
};

class DisposerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = home() + "/w";
    mkdir(work.constData(), 0755);
  }
  Disposer::Io io() { return {bin, fs}; }
  QUrl trash(const QByteArray& path) {
    auto r = Disposer::dispose(io(), url(path), DisposeMode::bin);
    EXPECT_TRUE(r && r->has_value());
    return r && *r ? **r : QUrl();
  }
  QByteArray work;
  FreedesktopBin bin;
  PosixFileSystem fs;
};

}  // namespace

TEST_F(DisposerTest, DisposeInBothModes) {
  makeFile(work + "/a.txt");
  auto first = Disposer::dispose(io(), url(work + "/a.txt"), DisposeMode::bin);
  ASSERT_TRUE(first && first->has_value());
  makeFile(work + "/a.txt");
  auto second = Disposer::dispose(io(), url(work + "/a.txt"), DisposeMode::bin);
  ASSERT_TRUE(second && second->has_value());
  EXPECT_NE(**first, **second) << "a name taken in the Bin gives a new location";
  EXPECT_TRUE(lexists(FileUrl::path(**second)));

  mkdir((work + "/folder").constData(), 0755);
  makeFile(work + "/folder/inside");
  auto dissolved = Disposer::dispose(io(), url(work + "/folder"), DisposeMode::dissolve);
  ASSERT_TRUE(dissolved);
  EXPECT_FALSE(dissolved->has_value());
  EXPECT_FALSE(lexists(work + "/folder"));

  for (DisposeMode mode : kAllDisposeModes) {
    auto missing = Disposer::dispose(io(), url(work + "/nothing"), mode);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ENOENT);
  }
}

TEST_F(DisposerTest, NumberedNames) {
  struct Case { QByteArray name; int n; int limit; QByteArray expected; } cases[] = {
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
    const QByteArray dir = work + "/r" + QByteArray::number(round++);
    mkdir(dir.constData(), 0755);
    if (c.name == "Notes") mkdir((dir + "/" + c.name).constData(), 0755);
    else makeFile(dir + "/" + c.name, "mine");
    const QUrl trashed = trash(dir + "/" + c.name);
    for (const QByteArray& t : c.taken) {
      if (c.name == "Notes") mkdir((dir + "/" + t).constData(), 0755);
      else makeFile(dir + "/" + t, "other");
    }
    auto restored = Disposer::restore(io(), trashed, url(dir + "/" + c.name));
    ASSERT_TRUE(restored) << c.what;
    EXPECT_EQ(FileUrl::path(*restored), dir + "/" + c.expected) << c.what;
    for (const QByteArray& t : c.taken) {
      if (c.name != "Notes") {
        EXPECT_EQ(readFile(dir + "/" + t), "other") << c.what;
      }
    }
    EXPECT_FALSE(lexists(FileUrl::path(trashed))) << c.what;
  }
}

TEST_F(DisposerTest, RestoreTreatsDanglingLinksAsTakenAndSurvivesARace) {
  makeFile(work + "/d.txt", "mine");
  const QUrl trashed = trash(work + "/d.txt");
  symlink("/nonexistent", (work + "/d.txt").constData());
  auto restored = Disposer::restore(io(), trashed, url(work + "/d.txt"));
  ASSERT_TRUE(restored);
  EXPECT_EQ(FileUrl::path(*restored), work + "/d 2.txt");
  char target[64] = {};
  EXPECT_GT(readlink((work + "/d.txt").constData(), target, sizeof target - 1), 0);

  mkdir((work + "/dest").constData(), 0755);
  makeFile(work + "/dest/e.txt", "mine");
  const QUrl again = trash(work + "/dest/e.txt");
  RacingFileSystem racing(fs);
  auto raced = Disposer::restore({bin, racing}, again, url(work + "/dest/e.txt"));
  ASSERT_TRUE(raced);
  EXPECT_EQ(FileUrl::path(*raced), work + "/dest/e 2.txt");
  EXPECT_EQ(readFile(work + "/dest/e.txt"), "intruder");
  EXPECT_EQ(readFile(work + "/dest/e 2.txt"), "mine");
}

TEST_F(DisposerTest, RestoreRecreatesDeletedFolders) {
  mkdir((work + "/gone").constData(), 0755);
  makeFile(work + "/gone/f.txt", "f");
  const QUrl trashed = trash(work + "/gone/f.txt");
  rmdir((work + "/gone").constData());
  auto restored = Disposer::restore(io(), trashed, url(work + "/gone/deeper/f.txt"));
  ASSERT_TRUE(restored);
  EXPECT_EQ(readFile(work + "/gone/deeper/f.txt"), "f");
}

TEST_F(DisposerTest, RestoreOfSomethingNoLongerInTheBin) {
  makeFile(work + "/report.pdf");
  const QUrl trashed = trash(work + "/report.pdf");
  unlink(FileUrl::path(trashed).constData());
  auto r = Disposer::restore(io(), trashed, url(work + "/missing-folder/report.pdf"));
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().isGoneFromBin());
  EXPECT_EQ(r.error().description.toStdString(), "report.pdf is no longer in the Bin.");
  EXPECT_FALSE(lexists(work + "/missing-folder"));
}

TEST_F(DisposerTest, SizeOfAnItem) {
  makeFile(work + "/s", QByteArray(3000, 's'));
  EXPECT_GE(Disposer::size(io(), url(work + "/s")), 3000);
  EXPECT_EQ(Disposer::size(io(), url(work + "/absent")), 0);
}
