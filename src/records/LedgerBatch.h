#pragma once

#include <QList>
#include <QTimeZone>
#include <optional>
#include <vector>

#include "common/Date.h"
#include "records/DayTally.h"
#include "records/Sacrifice.h"

namespace emberpot {

// One batch of new records on its way to the ledger, gathered one record at a time as the
// items are disposed of. The history keeps only the newest records, so only those are kept in
// full; of the others their date and size are enough for the totals and the day tallies. So a
// batch of a hundred thousand items costs a few bytes per item, not a record each.
//
// It is gathered and summed up on the work queue and then handed whole to the main thread,
// where the ledger takes the sums: recording a batch there costs the same whatever its size.
class LedgerBatch {
 public:
  // As many records as the history holds.
  static constexpr qsizetype kNewest = 40;

  struct Dated {
    Date date = 0;
    qint64 bytes = 0;
  };
  // Consecutive records of one day, added up.
  struct DayRun {
    Date day = 0;  // local midnight
    DayTally tally;
  };
  // What the ledger adds for the batch, in one time zone.
  struct Sums {
    QTimeZone zone;
    qint64 bytes = 0;     // stops at the largest value, as the ledger's totals do
    Date newestDate = 0;  // the latest date of any record
    // In feeding order; records of a date the calendar cannot place are in none.
    QList<DayRun> days;
  };

  LedgerBatch() = default;
  // The records in the order the items were fed.
  explicit LedgerBatch(const QList<Sacrifice>& records);

  // Room for `count` records, so that a big batch grows its list once.
  void reserve(qsizetype count) { m_dated.reserve(size_t(count)); }
  // The next record, in feeding order.
  void append(const Sacrifice& record);

  qsizetype size() const { return qsizetype(m_dated.size()); }
  bool isEmpty() const { return m_dated.empty(); }
  // The last kNewest records, in feeding order (the last one is the newest).
  const QList<Sacrifice>& newest() const { return m_newest; }
  // Date and size of every record, in feeding order.
  const std::vector<Dated>& dated() const { return m_dated; }

  // The sums of every record so far in `zone`; for a batch that is not empty.
  Sums sum(const QTimeZone& zone) const;
  // Keeps the sums in `zone`, until the next record.
  void keepSums(const QTimeZone& zone);
  // The sums kept, when they were made in `zone`.
  const Sums* sums(const QTimeZone& zone) const;

 private:
  QList<Sacrifice> m_newest;
  std::vector<Dated> m_dated;
  std::optional<Sums> m_sums;
};

}  // namespace emberpot
