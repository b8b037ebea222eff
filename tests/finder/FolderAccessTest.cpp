/*
 * Exercises FolderAccess::probe, which works out for Desktop, Documents and Downloads whether each
 * can be listed and hands the map to a callback through the event loop. The disk cases build small
 * homes and probe them with the real file system. The other tests mostly swap in a fake whose
 * listing answer is fixed, or held back by a promise so that the order of events is certain. Most
 * of them go through probed(), which spins the event loop until the map arrives.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <future>

#include "finder/FolderAccess.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/PosixFileSystem.h"
#include "support/TempHome.h"

namespace emberpot {
namespace {

using Folder = FolderAccess::Folder;

// A file system whose only question is whether a folder can be listed.
class ListingFileSystem final : public FileSystem {
 public:
  explicit ListingFileSystem(std::function<bool(const QByteArray&)> canList)
      : m_canList(std::move(canList)) {}
  // The tests' functions may block here, which works because the probe calls this away from the
  // test's own thread.
  bool canList(const QByteArray& directory) override { return m_canList(directory); }
  bool exists(const QByteArray&) override { return false; }
  bool isDirectory(const QByteArray&) override { return false; }
  std::expected<void, FileError> removeTree(const QByteArray&) override { return {}; }
  qint64 allocatedSize(const QByteArray&) override { return 0; }
  int nameMax(const QByteArray&) override { return 255; }
  std::expected<QByteArray, int> realFolder(const QByteArray& d) override { return d; }

 private:
  std::function<bool(const QByteArray&)> m_canList;
};

// `allowed` is captured by value because the file system outlives this call.
std::shared_ptr<FileSystem> answering(bool allowed) {
  return std::make_shared<ListingFileSystem>([allowed](const QByteArray&) { return allowed; });
}

// Runs a probe to its end; nothing when no map arrives within a few seconds.
std::optional<FolderAccess::Result> probed(
    Defaults& defaults, std::shared_ptr<FileSystem> fs,
    FolderAccess::Locator locate = FolderAccess::standardLocation) {
  // Dies on return, so a map that comes after the timeout is not written into the `result` that
  // has gone with it.
  QObject context;
  std::optional<FolderAccess::Result> result;
  FolderAccess::probe(
      defaults, std::move(fs), &context, [&](const FolderAccess::Result& map) { result = map; },
      std::move(locate));
  (void)QTest::qWaitFor([&] { return result.has_value(); }, 5000);
  // Empty after a timeout, which compares unequal to any expected map, so callers need no separate
  // check.
  return result;
}

struct DiskCase {
  // Names both the test and its directory under the test home: it must be unique, since mkdir
  // fails on a second use, and hold only characters gtest takes in a test name.
  const char* name;
  std::function<void(const QByteArray& home)> arrange;
  // Compared as a whole, so it needs an entry for each of the three folders, the ones that cannot
  // be listed included.
  FolderAccess::Result expected;
};

class FolderProbeOnDisk : public ::testing::TestWithParam<DiskCase> {};

// As an unprivileged user, since root reads every folder whatever its mode.
TEST_P(FolderProbeOnDisk, ReportsWhichStandardFoldersCanBeListed) {
  const DiskCase& c = GetParam();
  const QByteArray home = test::home() + "/probe-" + c.name;
  ASSERT_EQ(mkdir(home.constData(), 0755), 0);
  c.arrange(home);
  // Points the probe at this case's own home by the folders' display names, so arrange() must
  // create them under exactly those names.
  const FolderAccess::Locator inHome = [home](Folder folder) {
    return home + "/" + FolderAccess::displayName(folder).toUtf8();
  };
  // Only a bool leaves the unprivileged run, so the maps are compared inside it and a failure does
  // not show which folder differed.
  EXPECT_TRUE(test::runUnprivileged([&] {
    MemoryDefaults defaults;
    const std::optional<FolderAccess::Result> result =
        probed(defaults, std::make_shared<PosixFileSystem>(), inHome);
    return result == c.expected;
  }));
}

// chmod repeats the mode because mkdir's is cut by the umask: under 077, 0755 would become 0700
// and the unprivileged user could not list the folder. A failed ASSERT returns from this helper
// only, and the calling test runs on.
void folder(const QByteArray& path, mode_t mode = 0755) {
  ASSERT_EQ(mkdir(path.constData(), mode), 0);
  ASSERT_EQ(chmod(path.constData(), mode), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Homes, FolderProbeOnDisk,
    ::testing::Values(
        DiskCase{"AllThere",
                 [](const QByteArray& h) {
                   // Desktop and Downloads stay empty: an empty folder still counts as one that
                   // can be listed.
                   folder(h + "/Desktop");
                   folder(h + "/Documents");
                   folder(h + "/Downloads");
                   test::makeFile(h + "/Documents/letter.txt");
                 },
                 {{Folder::desktop, true}, {Folder::documents, true}, {Folder::downloads, true}}},
        DiskCase{"DocumentsMissingDownloadsUnreadable",
                 [](const QByteArray& h) {
                   folder(h + "/Desktop");
                   // Mode 0 leaves a folder that exists but cannot be read. It gives the same
                   // false as Documents, which is not made at all.
                   folder(h + "/Downloads", 0);
                 },
                 {{Folder::desktop, true}, {Folder::documents, false}, {Folder::downloads, false}}},
        // A link to a folder is followed; a file where the folder should be is not a folder.
        DiskCase{"LinkedDesktopAndAFileForDownloads",
                 [](const QByteArray& h) {
                   folder(h + "/elsewhere");
                   ASSERT_EQ(symlink((h + "/elsewhere").constData(), (h + "/Desktop").constData()),
                             0);
                   folder(h + "/Documents");
                   test::makeFile(h + "/Downloads");
                 },
                 {{Folder::desktop, true}, {Folder::documents, true}, {Folder::downloads, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the default locator, so the paths come from the test's HOME rather than from a lambda.
// Documents is left out on purpose, to show a false among the true ones.
TEST(FolderProbe, ListsTheStandardFoldersOfTheHome) {
  // The test's HOME has no such folders until made here.
  for (const char* name : {"Desktop", "Downloads"}) folder(test::home() + "/" + name);
  MemoryDefaults defaults;
  EXPECT_EQ(probed(defaults, std::make_shared<PosixFileSystem>()),
            (FolderAccess::Result{
                {Folder::desktop, true}, {Folder::documents, false}, {Folder::downloads, true}}));
}

TEST(FolderProbe, MarksTheQuestionAskedBeforeAnyAnswer) {
  MemoryDefaults defaults;
  QObject context;
  bool completed = false;
  FolderAccess::probe(defaults, answering(true), &context,
                      [&](const FolderAccess::Result&) { completed = true; });
  // Checked straight after the call, before the event loop has run, so the key must be set within
  // probe() itself.
  EXPECT_EQ(defaults.boolean(FolderAccess::kAskedKey), true);
  // The answer comes through the event loop, never inside the call.
  EXPECT_FALSE(completed);
  EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 5000));
}

// The first probe cannot finish until the second has delivered. Were they run one after the other,
// the second would never start and the wait below would time out. Their opposite answers, all true
// and all false, show up any mix-up of maps.
TEST(FolderProbe, TwoProbesAtOnceEachDeliverTheirOwnMap) {
  MemoryDefaults defaults;
  QObject context;
  // The first probe's listing waits until the second has delivered.
  std::promise<void> secondDone;
  // Shared because the lambda goes into a std::function, which needs a copyable callable, and a
  // plain future can only be moved.
  std::shared_future<void> release = secondDone.get_future().share();
  auto slow = std::make_shared<ListingFileSystem>([release](const QByteArray&) {
    release.wait();
    return true;
  });
  std::optional<FolderAccess::Result> first, second;
  FolderAccess::probe(defaults, slow, &context,
                      [&](const FolderAccess::Result& map) { first = map; });
  FolderAccess::probe(defaults, answering(false), &context, [&](const FolderAccess::Result& map) {
    second = map;
    // Releases all three waits of the first probe. A promise can be set only once, so a second
    // delivery of this map would throw.
    secondDone.set_value();
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return first && second; }, 5000));
  EXPECT_EQ(*first,
            (FolderAccess::Result{
                {Folder::desktop, true}, {Folder::documents, true}, {Folder::downloads, true}}));
  EXPECT_EQ(*second,
            (FolderAccess::Result{
                {Folder::desktop, false}, {Folder::documents, false}, {Folder::downloads, false}}));
}

TEST(FolderProbe, DeliversNothingOnceItsContextIsGone) {
  MemoryDefaults defaults;
  std::promise<void> go;
  std::shared_future<void> start = go.get_future().share();
  // Atomic because the probe's worker counts up while the test thread reads.
  std::atomic<int> listed = 0;
  auto gated = std::make_shared<ListingFileSystem>([start, &listed](const QByteArray&) {
    start.wait();
    ++listed;
    return true;
  });
  bool delivered = false;
  {
    // The scope ends before the gate opens, so the context is certain to be gone before the first
    // folder is answered.
    QObject context;
    FolderAccess::probe(defaults, gated, &context,
                        [&](const FolderAccess::Result&) { delivered = true; });
  }
  go.set_value();
  // One count for each of the three folders: the listing runs to its end even though nobody is
  // left to receive it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return listed == 3; }, 5000));
  // The worker lets go of the file system when it is deleted, which is queued on the main thread
  // after its answer: once only the test holds it, the answer had its chance.
  ASSERT_TRUE(QTest::qWaitFor([&] { return gated.use_count() == 1; }, 5000));
  EXPECT_FALSE(delivered);
}

TEST(FolderProbe, AFolderTheDesktopDoesNotNameIsNotAllowed) {
  MemoryDefaults defaults;
  // The fake says yes to whatever path it is asked about, so the false for Documents can come only
  // from its empty location. "/somewhere" need not exist, as the disk is not touched.
  const auto result = probed(defaults, answering(true), [](Folder folder) {
    return folder == Folder::documents ? QByteArray() : QByteArrayLiteral("/somewhere");
  });
  EXPECT_EQ(result,
            (FolderAccess::Result{
                {Folder::desktop, true}, {Folder::documents, false}, {Folder::downloads, true}}));
}

}  // namespace
}  // namespace emberpot
