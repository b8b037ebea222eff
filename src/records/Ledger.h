#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include "common/Date.h"
#include "records/DayTally.h"
#include "records/LedgerBatch.h"
#include "records/LedgerFormat.h"
#include "records/Sacrifice.h"

namespace emberpot {

class Clock;
class Defaults;

// One day of the week chart.
struct WeekDay {
  Date day;  // local midnight
  DayTally tally;
  bool operator==(const WeekDay&) const = default;
};

// What the application has consumed: lifetime totals, the newest records in full and a tally
// per calendar day for the last two months. Loaded once at construction (never fails, never
// writes: each stored value that does not decode falls back on its own, and a record or tally
// that does not decode costs only itself) and written through to the defaults after every
// change. Whatever was stored, at most maxRecent records and the tallies from keepDays before
// today up to tomorrow are kept. Days are local midnights in the clock's time zone at the moment of
// each call. Main thread only.
class Ledger : public QObject {
  Q_OBJECT

 public:
  static constexpr int maxRecent = int(LedgerBatch::kNewest);
  static constexpr int keepDays = 60;

  static inline const QString kCountKey = QStringLiteral("ledger.count");
  static inline const QString kBytesKey = QStringLiteral("ledger.bytes");
  static inline const QString kRecentKey = QStringLiteral("ledger.recent");
  static inline const QString kDaysKey = QStringLiteral("ledger.days");

  Ledger(Defaults& defaults, const Clock& clock, QObject* parent = nullptr);

  qint64 count() const { return m_count; }
  qint64 bytes() const { return m_bytes; }
  // Newest first, at most maxRecent.
  const QList<Sacrifice>& recent() const { return m_recent; }
  const DayMap& days() const { return m_days; }

  // The record in `recent` with this id, if it is still there.
  std::optional<Sacrifice> find(const QUuid& id) const;

  // Adds one batch in the order it was fed: totals, history (the batch's last record becomes
  // the newest), day tallies, then prunes tallies more than keepDays before the batch's newest
  // day and those for days after tomorrow, and writes all four keys. An empty batch does
  // nothing. Totals and tallies stop at the largest qint64 rather than wrap, and a size below
  // zero adds nothing; a record dated beyond the calendar's reach (only ever hand-edited) gets
  // no tally.
  void record(const QList<Sacrifice>& batch);
  // The same for a batch gathered as its items were disposed of; the result is that of
  // recording all of its records.
  void recordBatch(const LedgerBatch& batch);

  // Stamps what became of earlier records: now as `restored` or `deleted`, true as `lost`.
  // Ids no longer in `recent` are ignored. Writes only the history; nothing when all are empty.
  void mark(const QSet<QUuid>& restored, const QSet<QUuid>& lost, const QSet<QUuid>& deleted);

  // The seven days ending with the one holding `ending`, oldest first, empty tallies where
  // nothing was recorded. Empty only for an `ending` beyond the calendar's reach.
  QList<WeekDay> week(Date ending) const;

 signals:
  // Emitted after the change is stored.
  void countChanged(qint64 count);
  void bytesChanged(qint64 bytes);
  void recentChanged();
  void daysChanged();

 private:
  void saveRecent();

  Defaults& m_defaults;
  const Clock& m_clock;
  qint64 m_count = 0;
  qint64 m_bytes = 0;
  QList<Sacrifice> m_recent;
  DayMap m_days;
};

}  // namespace emberpot
