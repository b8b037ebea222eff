#pragma once

#include <QList>

#include "app/Batch.h"
#include "records/Sacrifice.h"

namespace emberpot {

// The ledger's records of a finished batch.
namespace BatchRecords {

// One new record per item disposed of, in the order they were fed. An item is restorable only
// when the Bin said where it went.
QList<Sacrifice> make(const Batch& batch);

}  // namespace BatchRecords
}  // namespace emberpot
