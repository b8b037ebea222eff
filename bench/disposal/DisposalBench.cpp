// Measures the two disk-bound operations of a batch: sizing a large tree and moving many small
// files to the Bin. Run with a temporary HOME (bench/compare.sh does).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cstdlib>
#include <filesystem>

#include "common/FileUrl.h"
#include "disposal/Disposer.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/TreeSize.h"

using namespace emberpot;

namespace {

// Outlives the exit handler that removes it: a 100,000-file tree per run would otherwise pile up.
std::string g_scratch;

QByteArray scratch() {
  static const QByteArray dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "emberpot-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    setenv("HOME", pattern.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    g_scratch = pattern;
    std::atexit([] { (void)PosixFileSystem().removeTree(QByteArray(g_scratch.c_str())); });
    return QByteArray(pattern.c_str());
  }();
  return dir;
}

void touch(const QByteArray& path) {
  const int fd = open(path.constData(), O_WRONLY | O_CREAT, 0644);
  if (fd >= 0) {
    (void)!write(fd, "x", 1);
    close(fd);
  }
}

// `folders` folders of `subfolders` subfolders of `files` files each, at `root`.
void makeTree(const QByteArray& root, int folders, int subfolders, int files) {
  mkdir(root.constData(), 0755);
  for (int a = 0; a < folders; ++a) {
    const QByteArray da = root + "/d" + QByteArray::number(a);
    mkdir(da.constData(), 0755);
    for (int b = 0; b < subfolders; ++b) {
      const QByteArray db = da + "/e" + QByteArray::number(b);
      mkdir(db.constData(), 0755);
      for (int c = 0; c < files; ++c) touch(db + "/f" + QByteArray::number(c));
    }
  }
}

// 100 folders of 10 subfolders of 100 files: 100,000 files.
const QByteArray& bigTree() {
  static const QByteArray root = [] {
    const QByteArray r = scratch() + "/tree";
    makeTree(r, 100, 10, 100);
    return r;
  }();
  return root;
}

void BM_SizeOfTree(benchmark::State& state) {
  const QByteArray& root = bigTree();
  const int threads = int(state.range(0));
  qint64 bytes = 0;
  for (auto _ : state) {
    bytes = treeAllocatedSize(root, threads);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["files"] = 100000;
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SizeOfTree)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Dissolving a folder of 10 subfolders of 10 subfolders of 100 files (10,000 files), rebuilt
// before every round.
void BM_RemoveTree(benchmark::State& state) {
  PosixFileSystem fs;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QByteArray r = scratch() + "/doomed" + QByteArray::number(round++);
    makeTree(r, 10, 10, 100);
    state.ResumeTiming();
    auto removed = fs.removeTree(r);
    if (!removed) state.SkipWithError("removal failed");
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RemoveTree)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// A chain of 1,500 nested folders with a file in each: sizing, then dissolving it. Short
// names keep the deepest path under PATH_MAX so that every version of the walkers can run it.
QByteArray makeChain(const QByteArray& top, int depth) {
  mkdir(top.constData(), 0755);
  int fd = open(top.constData(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < depth && fd >= 0; ++i) {
    const int file = openat(fd, "f", O_WRONLY | O_CREAT, 0644);
    if (file >= 0) {
      (void)!write(file, "x", 1);
      close(file);
    }
    mkdirat(fd, "d", 0755);
    const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
  }
  if (fd >= 0) close(fd);
  return top;
}

constexpr int kChainDepth = 1500;

void BM_SizeOfChain(benchmark::State& state) {
  static const QByteArray chain = makeChain(scratch() + "/chain", kChainDepth);
  qint64 bytes = 0;
  for (auto _ : state) {
    bytes = treeAllocatedSize(chain, int(state.range(0)));
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SizeOfChain)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RemoveChain(benchmark::State& state) {
  PosixFileSystem fs;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QByteArray chain =
        makeChain(scratch() + "/doomed-chain" + QByteArray::number(round++), kChainDepth);
    state.ResumeTiming();
    auto removed = fs.removeTree(chain);
    if (!removed) state.SkipWithError("removal failed");
  }
}
BENCHMARK(BM_RemoveChain)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrashSmallFiles(benchmark::State& state) {
  const int count = int(state.range(0));
  FreedesktopBin bin;
  PosixFileSystem fs;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QByteArray dir = scratch() + "/batch" + QByteArray::number(round++);
    mkdir(dir.constData(), 0755);
    QList<QUrl> urls;
    for (int i = 0; i < count; ++i) {
      const QByteArray p = dir + "/small" + QByteArray::number(i) + ".txt";
      touch(p);
      urls.append(FileUrl::fromPath(p));
    }
    state.ResumeTiming();
    // As the intake pipeline runs a batch.
    const BinRun run(bin);
    for (const QUrl& url : urls) {
      auto r = Disposer::dispose({bin, fs}, url, DisposeMode::bin);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TrashSmallFiles)
    ->Arg(5000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
