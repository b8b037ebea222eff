// Measures the two disk-bound operations of a batch: sizing a large tree and moving many small
// files to the Bin. Run with a temporary HOME (bench/compare.sh does).
#include "common/FileUrl.h"
#include "disposal/Disposer.h"
#include "platform/FreedesktopBin.h"
#include "platform/PosixFileSystem.h"
#include "platform/TreeSize.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace emberpot;

namespace {

QByteArray scratch() {
  static const QByteArray dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "emberpot-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    setenv("HOME", pattern.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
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

// 100 folders of 10 subfolders of 100 files: 100,000 files.
const QByteArray& bigTree() {
  static const QByteArray root = [] {
    const QByteArray r = scratch() + "/tree";
    mkdir(r.constData(), 0755);
    for (int a = 0; a < 100; ++a) {
      const QByteArray da = r + "/d" + QByteArray::number(a);
      mkdir(da.constData(), 0755);
      for (int b = 0; b < 10; ++b) {
        const QByteArray db = da + "/e" + QByteArray::number(b);
        mkdir(db.constData(), 0755);
        for (int c = 0; c < 100; ++c) touch(db + "/f" + QByteArray::number(c));
      }
    }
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
BENCHMARK(BM_SizeOfTree)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    for (const QUrl& url : urls) {
      auto r = Disposer::dispose({bin, fs}, url, DisposeMode::bin);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TrashSmallFiles)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
