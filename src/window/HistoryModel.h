#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QUuid>

#include "records/Sacrifice.h"
#include "window/HistoryRow.h"

namespace emberpot {

class Clock;
class Ledger;

// The ledger's recent records as list rows, newest first. It follows the ledger's changes in
// place (new rows inserted, rows that fell off removed, changed rows redrawn), so the view's
// selection and scroll position survive them.
class HistoryModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { IdRole = Qt::UserRole + 1 };

  // The ledger and the clock must outlive the model.
  HistoryModel(Ledger& ledger, const Clock& clock, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const Sacrifice& record(int row) const { return m_entries[row].record; }
  const HistoryRow& look(int row) const { return m_entries[row].look; }
  QModelIndex indexOf(const QUuid& id) const;

  // The records of the ledger whose id is in `ids` and that can still be put back, in the
  // ledger's order.
  QList<Sacrifice> restorable(const QSet<QUuid>& ids) const;

  // Brings the relative times up to date; only rows whose text changed are redrawn.
  void refreshTimes();

 private:
  struct Entry {
    Sacrifice record;
    HistoryRow look;
  };

  void sync();
  Entry entryFor(const Sacrifice& record) const;
  void changed(int row);

  Ledger& m_ledger;
  const Clock& m_clock;
  QList<Entry> m_entries;
};

}  // namespace emberpot
