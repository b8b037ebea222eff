// Put Back and Delete Now within one run of the real Bin, as a batch's undo runs them: what the
// run keeps from one item to the next must never act on what it would not act on afresh.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/FileUrl.h"
#include "disposal/Disposer.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/TrashInfo.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::home;
using test::lexists;
using test::makeFile;
using test::readFile;

namespace {

QByteArray infoFor(const QByteArray& trashed) {
  const QByteArray trash = FileUrl::parentPath(FileUrl::parentPath(trashed));
  return trash + "/info/" + FileUrl::lastComponent(trashed) + ".trashinfo";
}

int openDescriptors() {
  return int(QDir(QStringLiteral("/proc/self/fd"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                 .size());
}

class BinRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = home() + "/run-work";
    std::filesystem::remove_all(work.toStdString());
    std::filesystem::remove_all(FreedesktopBin::homeTrashPath().toStdString());
    std::filesystem::create_directories(work.toStdString());
  }
  void TearDown() override {
    if (dataHome) {
      qputenv("XDG_DATA_HOME", *dataHome);
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
  }
  // Makes the file `path` with its own name as contents and feeds it to the Bin.
  Trashed trash(const QByteArray& path) {
    EXPECT_TRUE(makeFile(path, FileUrl::lastComponent(path)));
    auto t = bin.trash(path);
    EXPECT_TRUE(t) << t.error().description.toStdString();
    return t.value_or(Trashed{});
  }
  // As Put Back does it: asks the Bin whether it holds the entry, then moves it.
  std::expected<QUrl, FileError> putBack(const Trashed& t, const QByteArray& original) {
    return Disposer::restore({bin, fs}, FileUrl::fromPath(t.location), t.entry,
                             FileUrl::fromPath(original));
  }

  const std::optional<QByteArray> dataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME")
                                                 ? std::optional(qgetenv("XDG_DATA_HOME"))
                                                 : std::nullopt;
  QByteArray work;
  FreedesktopBin bin;
  PosixFileSystem fs;
};

}  // namespace

// Entries of two trash folders, one after the other: each comes back from its own.
TEST_F(BinRunTest, ABatchFromTwoTrashFoldersPutsEachBackFromItsOwn) {
  const QByteArray firstTrash = FreedesktopBin::homeTrashPath();
  QList<QPair<Trashed, QByteArray>> items;
  for (const char* name : {"a1.txt", "a2.txt"})
    items.append({trash(work + "/" + name), work + "/" + name});
  qputenv("XDG_DATA_HOME", work + "/other-data");
  const QByteArray secondTrash = FreedesktopBin::homeTrashPath();
  for (const char* name : {"b1.txt", "b2.txt"})
    items.append({trash(work + "/" + name), work + "/" + name});
  ASSERT_TRUE(items[0].first.location.startsWith(firstTrash));
  ASSERT_TRUE(items[2].first.location.startsWith(secondTrash));

  const BinRun run(bin);
  for (const int i : {0, 2, 1, 3}) {  // from one trash folder, then the other, and back
    auto r = putBack(items[i].first, items[i].second);
    ASSERT_TRUE(r) << r.error().description.toStdString();
    EXPECT_EQ(readFile(items[i].second), FileUrl::lastComponent(items[i].second));
  }
  for (const QByteArray& trashDir : {firstTrash, secondTrash}) {
    EXPECT_TRUE(QDir(QString::fromUtf8(trashDir + "/files")).isEmpty()) << trashDir.constData();
    EXPECT_TRUE(QDir(QString::fromUtf8(trashDir + "/info")).isEmpty()) << trashDir.constData();
  }
}

// An entry whose record went missing stops only itself; the items around it come back.
TEST_F(BinRunTest, AMissingRecordInTheMiddleOfABatchFailsOnlyThatItem) {
  const Trashed a = trash(work + "/a.txt");
  const Trashed b = trash(work + "/b.txt");
  const Trashed c = trash(work + "/c.txt");
  ASSERT_EQ(unlink(infoFor(b.location).constData()), 0);

  const BinRun run(bin);
  EXPECT_TRUE(putBack(a, work + "/a.txt"));
  auto missing = putBack(b, work + "/b.txt");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().isGoneFromBin()) << missing.error().description.toStdString();
  EXPECT_TRUE(putBack(c, work + "/c.txt"));
  EXPECT_EQ(readFile(work + "/a.txt"), "a.txt");
  EXPECT_EQ(readFile(work + "/c.txt"), "c.txt");
  EXPECT_FALSE(lexists(work + "/b.txt"));
  EXPECT_EQ(readFile(b.location), "b.txt") << "the item without a record stays in the Bin";
}

// That the Bin holds one entry says nothing of the next call about another, or about another
// entry at the same place.
TEST_F(BinRunTest, AnEntryFoundHeldVouchesForNoOtherEntry) {
  const Trashed a = trash(work + "/a.txt");
  const Trashed b = trash(work + "/b.txt");
  ASSERT_EQ(unlink(infoFor(b.location).constData()), 0);
  BinEntry stale = a.entry;
  stale.deletionDate = "1999-12-31T23:59:59";

  const BinRun run(bin);
  struct Case {
    const char* what;
    std::function<std::expected<void, FileError>()> act;
  };
  const Case cases[] = {
      {"Put Back of another entry",
       [&] { return bin.restore(b.location, b.entry, work + "/b.txt"); }},
      {"Delete Now of another entry", [&] { return bin.erase(b.location, b.entry); }},
      {"Put Back of the same place as another entry",
       [&] { return bin.restore(a.location, stale, work + "/a.txt"); }},
      {"Delete Now of the same place as another entry",
       [&] { return bin.erase(a.location, stale); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(bin.holds(a.location, a.entry));
    auto r = c.act();
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().isGoneFromBin()) << r.error().description.toStdString();
    EXPECT_EQ(readFile(a.location), "a.txt");
    EXPECT_EQ(readFile(b.location), "b.txt");
  }
  EXPECT_FALSE(lexists(work + "/a.txt"));
  EXPECT_FALSE(lexists(work + "/b.txt"));
}

// Between two items put back into one folder, the folder changes. What the run kept of it is
// used only while it would pass afresh, and never leads the second item anywhere else.
TEST_F(BinRunTest, AFolderChangedBetweenTwoItemsIsLookedAtAgain) {
  struct Case {
    const char* what;
    std::function<void(const QByteArray& folder)> meanwhile;
    const char* refusal;  // the end of the sentence, %1 the folder; null: put back there
  };
  const Case cases[] = {
      {"others may write in it now",
       [](const QByteArray& folder) { ASSERT_EQ(chmod(folder.constData(), 0777), 0); },
       "other users can write in the folder “%1”."},
      {"removed: made again",
       [](const QByteArray& folder) {
         ASSERT_EQ(rename((folder + "/a.txt").constData(), (folder + "-a.txt").constData()), 0);
         ASSERT_EQ(rmdir(folder.constData()), 0);
       },
       nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray folder = work + "/dest" + QByteArray::number(++n);
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    const Trashed a = trash(folder + "/a.txt");
    const Trashed b = trash(folder + "/b.txt");
    const BinRun run(bin);
    ASSERT_TRUE(putBack(a, folder + "/a.txt"));
    c.meanwhile(folder);
    auto r = putBack(b, folder + "/b.txt");
    if (c.refusal) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().description.toStdString(),
                ("Couldn't put back “b.txt”: " +
                 QString::fromUtf8(c.refusal).arg(QString::fromUtf8(folder)))
                    .toStdString());
      EXPECT_TRUE(bin.holds(b.location, b.entry)) << "the item left the Bin";
      EXPECT_FALSE(lexists(folder + "/b.txt"));
    } else {
      ASSERT_TRUE(r) << r.error().description.toStdString();
      EXPECT_EQ(readFile(folder + "/b.txt"), "b.txt");
    }
  }
}

// The folder is moved away and a link to a folder others may write in takes its place: the
// second item must not go through the link.
TEST_F(BinRunTest, AFolderSwappedForALinkBetweenTwoItemsNeverLeadsThere) {
  const QByteArray folder = work + "/dest";
  const QByteArray open = work + "/open";
  ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
  ASSERT_EQ(mkdir(open.constData(), 0755), 0);
  ASSERT_EQ(chmod(open.constData(), 0777), 0);
  const Trashed a = trash(folder + "/a.txt");
  const Trashed b = trash(folder + "/b.txt");

  const BinRun run(bin);
  ASSERT_TRUE(putBack(a, folder + "/a.txt"));
  ASSERT_EQ(rename(folder.constData(), (work + "/moved").constData()), 0);
  ASSERT_EQ(symlink(open.constData(), folder.constData()), 0);
  (void)putBack(b, folder + "/b.txt");
  EXPECT_TRUE(QDir(QString::fromUtf8(open)).isEmpty()) << "an item went through the link";
  // Where it is now, it is whole: in the folder it was checked into, or still in the Bin.
  EXPECT_EQ(lexists(work + "/moved/b.txt") ? readFile(work + "/moved/b.txt") : readFile(b.location),
            "b.txt");
  EXPECT_EQ(readFile(work + "/moved/a.txt"), "a.txt");
}

// A batch from many folders keeps only a few of them open at a time.
TEST_F(BinRunTest, ABatchIntoManyFoldersKeepsFewOfThemOpen) {
  constexpr int kFolders = 100;
  QList<QPair<Trashed, QByteArray>> items;
  for (int i = 0; i < kFolders; ++i) {
    const QByteArray original = work + "/f" + QByteArray::number(i) + "/item.txt";
    items.append({trash(original), original});
  }
  const int before = openDescriptors();
  const BinRun run(bin);
  for (const auto& [t, original] : items) {
    auto r = putBack(t, original);
    ASSERT_TRUE(r) << r.error().description.toStdString();
  }
  EXPECT_LT(openDescriptors() - before, kFolders / 2);
  for (const auto& [t, original] : items) EXPECT_EQ(readFile(original), "item.txt");
}

// A record is read only as far as it decides its deletion date: every start of a record that is
// said to decide it gives the answer the whole record gives.
TEST(TrashInfoStart, DecidesTheDeletionDateOnlyWhenNothingAfterItCanChangeIt) {
  const QByteArray records[] = {
      "[Trash Info]\nPath=/a\nDeletionDate=2020-01-02T03:04:05\n",
      "[Trash Info]\nPath=/a\nDeletionDate=2020-01-02T03:04:05\nDeletionDate=1999-12-31T23:59:59\n",
      "[Trash Info]\nDeletionDate=2020-01-02T03:04:05",
      "[Trash Info]\nDeletionDate=\nDeletionDate=2020-01-02T03:04:05\n",
      "[Trash Info]\r\nPath=/a\r\nDeletionDate=2020-01-02T03:04:05\r\n",
      "[Trash Info]\nPath=/a\n[Other]\nDeletionDate=2020-01-02T03:04:05\n",
      "[Trash Info]\nDeletionDateX=1\nDeletionDate=2020-01-02T03:04:05\n",
      "[Trash Info]\nPath=/a\n",
      "[Trash]\nDeletionDate=2020-01-02T03:04:05\n",
      "",
  };
  for (const QByteArray& record : records) {
    SCOPED_TRACE(record.toStdString());
    const std::optional<QByteArray> whole = TrashInfo::parseDeletionDate(record);
    for (qsizetype n = 0; n <= record.size(); ++n) {
      const QByteArray start = record.left(n);
      if (TrashInfo::decidesDeletionDate(start)) {
        EXPECT_EQ(TrashInfo::parseDeletionDate(start), whole) << "after " << n << " bytes";
      }
    }
  }
  EXPECT_TRUE(TrashInfo::decidesDeletionDate("[Trash Info]\nDeletionDate=2020-01-02T03:04:05\n"));
  EXPECT_FALSE(TrashInfo::decidesDeletionDate("[Trash Info]\nDeletionDate=2020-01-02T03:04"));
  EXPECT_FALSE(TrashInfo::decidesDeletionDate("[Trash Info]\nPath=/a\n"));
}
