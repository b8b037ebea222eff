// bigbatch-undo-bytes [N]: what the undo history holds per item for one batch of N files
// (default 200,000) fed from one folder to the home Bin, as the app keeps it after the batch,
// and what it holds in all once it is past its bound. Counted on the heap (mallinfo2), so it
// is the bytes the records take, without what the allocator keeps aside.
#include <malloc.h>

#include <QCoreApplication>
#include <QUrl>
#include <cstdio>

#include "app/UndoHistory.h"
#include "platform/fakes/ScriptedAlerts.h"

using namespace emberpot;

namespace {

// Small blocks and those mapped on their own alike.
size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

RestorableRecords batchOf(int batch, int n) {
  RestorableRecords out;
  out.reserve(n);
  const BinEntry entry{2049, 0, "2027-01-04T01:00:00"};
  for (int i = 0; i < n; ++i) {
    const QByteArray name = "d" + QByteArray::number(batch) + "-" +
                            QByteArray::number(i).rightJustified(6, '0') + ".txt";
    BinEntry own = entry;
    own.inode = 1000000 + i;
    out.append(Sacrifice::make(
        QUrl::fromLocalFile("/tmp/emberpot-bigbatch/drop/" + QString::fromUtf8(name)), 0,
        DisposeMode::bin, 0,
        QUrl::fromLocalFile("/root/.local/share/Trash/files/" + QString::fromUtf8(name)), own));
  }
  out.squeeze();
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
  ScriptedAlerts alerts;
  UndoHistory history(alerts, [](const RestorableRecords&) {});
  const UndoHistory::Limits limits;

  const size_t empty = heapInUse();
  history.registerBatch(batchOf(0, n));
  const size_t one = heapInUse() - empty;
  std::printf("one batch of %d: %.1f bytes per item in the undo step (%.1f MB)\n", n,
              double(one) / n, double(one) / 1e6);

  // Past the bound: batches of n/10 items each, three times the bound's worth.
  const int step = std::max(1, n / 10);
  for (qsizetype fed = 0; fed < 3 * limits.items; fed += step)
    history.registerBatch(batchOf(2, step));
  std::printf(
      "after %lld more items in batches of %d: the history holds %.1f MB (bound: %lld items "
      "and the newest batch, %d steps)\n",
      static_cast<long long>(3 * limits.items), step, double(heapInUse() - empty) / 1e6,
      static_cast<long long>(limits.items), limits.steps);
  return 0;
}
