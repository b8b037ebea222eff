#pragma once

#include "app/Batch.h"
#include "records/Sacrifice.h"

namespace emberpot {

class Ledger;
struct IntakeSlots;

// The ledger's records of every fed batch.
namespace BatchRecords {

// The new record of one item disposed of in `mode`. It is restorable only when the Bin said
// where the item went.
Sacrifice make(DisposeMode mode, const SuccessEntry& entry);

// Makes each item's record on the work queue as soon as it is gone, keeps the restorable ones
// for the undo step, sums the records up after the last item (still on the work queue), and
// records the batch in the ledger at its completion.
void install(IntakeSlots& hooks, Ledger& ledger);

}  // namespace BatchRecords
}  // namespace emberpot
