/*
 * Makes one ledger record per disposed item while the batch's loop runs and hands them all to the
 * ledger in a single call when the batch completes.
 */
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
  // BatchPictures::install assigns this slot outright, so it has to run before this, or the record
  // step is lost.
  hooks.success = after(hooks.success, [](Batch& batch, const SuccessEntry& entry) {
    const Sacrifice record = make(batch.mode, entry);
    batch.records.append(record);
    batch.restorable.append(record);
  });
  Ledger* book = &ledger;
  hooks.records = after(hooks.records, [book](Batch& batch) { book->recordBatch(batch.records); });
}

}  // namespace emberpot::BatchRecords
