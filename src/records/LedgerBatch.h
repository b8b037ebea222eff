#pragma once

#include <QList>

#include <vector>

#include "common/Date.h"
#include "records/Sacrifice.h"

namespace emberpot {

// One batch of new records on its way to the ledger, gathered one record at a time as the
// items are disposed of. The history keeps only the newest records, so only those are kept in
// full; of the others their date and size are enough for the totals and the day tallies. So a
// batch of a hundred thousand items costs a few bytes per item, not a record each.
class LedgerBatch {
 public:
  // As many records as the history holds.
  static constexpr qsizetype kNewest = 40;

  struct Dated {
    Date date = 0;
    qint64 bytes = 0;
  };

  LedgerBatch() = default;
  // The records in the order the items were fed.
  explicit LedgerBatch(const QList<Sacrifice>& records);

  // The next record, in feeding order.
  void append(const Sacrifice& record);

  qsizetype size() const { return qsizetype(m_dated.size()); }
  bool isEmpty() const { return m_dated.empty(); }
  // The last kNewest records, in feeding order (the last one is the newest).
  const QList<Sacrifice>& newest() const { return m_newest; }
  // Date and size of every record, in feeding order.
  const std::vector<Dated>& dated() const { return m_dated; }

 private:
  QList<Sacrifice> m_newest;
  std::vector<Dated> m_dated;
};

}  // namespace emberpot
