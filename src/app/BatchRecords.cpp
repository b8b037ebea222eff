#include "app/BatchRecords.h"

namespace emberpot::BatchRecords {

QList<Sacrifice> make(const Batch& batch) {
  QList<Sacrifice> records;
  records.reserve(batch.successes.size());
  for (const SuccessEntry& entry : batch.successes) {
    records.append(Sacrifice::make(entry.url, entry.bytes, batch.mode, entry.date,
                                   entry.binLocation, entry.binEntry));
  }
  return records;
}

}  // namespace emberpot::BatchRecords
