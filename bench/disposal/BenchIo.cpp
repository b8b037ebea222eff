// emberpot-bench-io size PATH | trash FILE…: the Disposer's size and Bin operations as a
// command, so that bench/compare.sh can time them beside du, gdu, trash-put and gio.
#include "common/FileUrl.h"
#include "disposal/Disposer.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"

#include <cstdio>
#include <cstring>

using namespace emberpot;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: emberpot-bench-io size PATH | trash FILE…\n", stderr);
    return 2;
  }
  FreedesktopBin bin;
  PosixFileSystem fs;
  if (std::strcmp(argv[1], "size") == 0) {
    std::printf("%lld\n", static_cast<long long>(Disposer::size({bin, fs}, FileUrl::fromPath(argv[2]))));
    return 0;
  }
  int failed = 0;
  const BinRun run(bin);  // one batch, as the app feeds it
  for (int i = 2; i < argc; ++i) {
    auto r = Disposer::dispose({bin, fs}, FileUrl::fromPath(argv[i]), DisposeMode::bin);
    if (!r) {
      std::fprintf(stderr, "%s\n", qPrintable(r.error().description));
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
