#include "records/LedgerBatch.h"

namespace emberpot {

LedgerBatch::LedgerBatch(const QList<Sacrifice>& records) {
  m_dated.reserve(size_t(records.size()));
  for (const Sacrifice& s : records) append(s);
}

void LedgerBatch::append(const Sacrifice& record) {
  m_dated.push_back({record.date, record.bytes});
  // Dropping the oldest from the front of a QList moves nothing.
  if (m_newest.size() == kNewest) m_newest.removeFirst();
  m_newest.append(record);
}

}  // namespace emberpot
