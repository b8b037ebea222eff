#include "app/BatchRecords.h"

#include "app/IntakeSlots.h"
#include "app/SlotChain.h"
#include "records/Ledger.h"

namespace emberpot::BatchRecords {

Sacrifice make(DisposeMode mode, const SuccessEntry& entry) {
  std::optional<QUrl> binLocation;
  if (entry.binLocation) binLocation = FileUrl::fromPath(*entry.binLocation);
  return Sacrifice::make(entry.url(), entry.bytes, mode, entry.date, binLocation, entry.binEntry);
}

void install(IntakeSlots& hooks, Ledger& ledger) {
  hooks.success = after(hooks.success, [](Batch& batch, const SuccessEntry& entry) {
    if (batch.records.isEmpty()) {
      // Grown once to the batch's size rather than doubled on the way (and copied each time).
      batch.records.reserve(batch.paths.size());
      if (batch.mode == DisposeMode::bin) batch.restorable.reserve(batch.paths.size());
    }
    const Sacrifice record = make(batch.mode, entry);
    batch.records.append(record);
    batch.restorable.append(record);
  });
  // Work queue: the ledger's sums and the undo step's compact records are made here, so that
  // the completion on the main thread only takes them.
  hooks.loopEnd = after(hooks.loopEnd, [](Batch& batch) {
    batch.records.keepSums(batch.zone);
    batch.restorable.squeeze();
  });
  Ledger* book = &ledger;
  hooks.records = after(hooks.records, [book](Batch& batch) { book->recordBatch(batch.records); });
}

}  // namespace emberpot::BatchRecords
