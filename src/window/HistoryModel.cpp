/*
 * Keeps a copy of each recent ledger record together with its ready-made look, so that data() only
 * has to pick a field. The entries change in two ways: sync() runs when the ledger reports a
 * change and turns the difference into row removals, insertions and redraws, and refreshTimes()
 * renews the status texts as the clock moves on. Both announce their changes through the model's
 * signals, which is how views keep up.
 */
#include "window/HistoryModel.h"

#include <QTextDocument>

#include "platform/Clock.h"
#include "records/Ledger.h"

namespace emberpot {

HistoryModel::HistoryModel(Ledger& ledger, const Clock& clock, QObject* parent)
    : QAbstractListModel(parent), m_ledger(ledger), m_clock(clock) {
  for (const Sacrifice& record : m_ledger.recent()) m_entries.append(entryFor(record));
  connect(&m_ledger, &Ledger::recentChanged, this, &HistoryModel::sync);
}

// Zero for a valid parent, since the rows of a flat list have no children.
int HistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const Entry& entry = m_entries[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return entry.look.name;
    // Read as status, size and, only for a row that can be restored, the restore button's tip,
    // separated by commas.
    case Qt::AccessibleDescriptionRole: {
      QString text = entry.look.status + QStringLiteral(", ") + entry.look.size;
      if (entry.look.restorable) text += QStringLiteral(", ") + entry.look.restoreTip;
      return text;
    }
    case Qt::ToolTipRole:
      // As plain text: a file named like markup must not be read as markup.
      return Qt::convertFromPlainText(entry.look.toolTip, Qt::WhiteSpaceNoWrap);
    case IdRole:
      return entry.record.id;
    default:
      return {};
  }
}

QModelIndex HistoryModel::indexOf(const QUuid& id) const {
  for (int row = 0; row < m_entries.size(); ++row)
    if (m_entries[row].record.id == id) return index(row);
  return {};
}

// Reads the ledger itself and not the entries, so whether a record can be put back is judged by
// its present state. Unknown ids are passed over.
QList<Sacrifice> HistoryModel::restorable(const QSet<QUuid>& ids) const {
  QList<Sacrifice> out;
  for (const Sacrifice& record : m_ledger.recent())
    if (ids.contains(record.id) && record.canRestore()) out.append(record);
  return out;
}

// The status is worded for the present moment and grows old; refreshTimes renews it.
HistoryModel::Entry HistoryModel::entryFor(const Sacrifice& record) const {
  return {record, HistoryRow::of(record, m_clock.now(), m_clock.timeZone())};
}

void HistoryModel::changed(int row) {
  const QModelIndex at = index(row);
  emit dataChanged(at, at);
}

void HistoryModel::refreshTimes() {
  // Read once, so that all rows are worded for the same moment.
  const Date now = m_clock.now();
  const QTimeZone zone = m_clock.timeZone();
  for (int row = 0; row < m_entries.size(); ++row) {
    Entry& entry = m_entries[row];
    QString status = HistoryRow::statusOf(entry.record, now, zone);
    if (status == entry.look.status) continue;
    entry.look.status = std::move(status);
    changed(row);
  }
}

// Works in three steps: drop the rows that are gone, check that the remaining ones are still in
// the ledger's order, then walk both lists to insert and redraw. The last step relies on the first
// two, as it can only add rows, not move or drop them.
void HistoryModel::sync() {
  const QList<Sacrifice>& fresh = m_ledger.recent();
  QSet<QUuid> freshIds;
  for (const Sacrifice& record : fresh) freshIds.insert(record.id);

  // Rows whose records left the history, in runs from the end.
  for (int row = int(m_entries.size()) - 1; row >= 0;) {
    // Going backwards keeps the numbers of the rows still to be checked. With A B C D and both C
    // and D gone, row stops at 1, and rows 2 to 3 are removed in one go.
    if (freshIds.contains(m_entries[row].record.id)) {
      --row;
      continue;
    }
    const int last = row;
    while (row >= 0 && !freshIds.contains(m_entries[row].record.id)) --row;
    beginRemoveRows({}, row + 1, last);
    m_entries.remove(row + 1, last - row);
    endRemoveRows();
  }

  // The ledger only adds at the front and drops from the end, so the rows that stayed are in the
  // same order; should they ever not be, the list starts afresh.
  QSet<QUuid> kept;
  for (const Entry& entry : m_entries) kept.insert(entry.record.id);
  QList<QUuid> stayed;
  for (const Sacrifice& record : fresh)
    if (kept.contains(record.id)) stayed.append(record.id);
  // After the removals every entry is in the ledger, so stayed should match the entries one for
  // one. Entries A B against a ledger of N A B pass; against B A they do not.
  bool sameOrder = stayed.size() == m_entries.size();
  for (int row = 0; sameOrder && row < m_entries.size(); ++row)
    sameOrder = stayed[row] == m_entries[row].record.id;
  if (!sameOrder) {
    // A reset costs the view its selection, so it is only the fallback.
    beginResetModel();
    m_entries.clear();
    for (const Sacrifice& record : fresh) m_entries.append(entryFor(record));
    endResetModel();
    return;
  }

  // New records go in where the ledger has them; records that changed are redrawn.
  int row = 0;
  // Here i walks the ledger and row the entries. With entries A B and a ledger of N M A B, the
  // first run is N M: rows 0 to 1 are inserted and row becomes 2, which is A again.
  for (int i = 0; i < fresh.size();) {
    if (row < m_entries.size() && m_entries[row].record.id == fresh[i].id) {
      if (!(m_entries[row].record == fresh[i])) {
        m_entries[row] = entryFor(fresh[i]);
        changed(row);
      }
      ++row;
      ++i;
      continue;
    }
    const int first = i;
    // The run ends at the record already shown at row; past the last entry it takes all that is
    // left.
    while (i < fresh.size() && !(row < m_entries.size() && m_entries[row].record.id == fresh[i].id))
      ++i;
    // The last row is inclusive, hence the - 1.
    beginInsertRows({}, row, row + (i - first) - 1);
    for (int k = first; k < i; ++k) m_entries.insert(row + (k - first), entryFor(fresh[k]));
    endInsertRows();
    row += i - first;
  }
}

}  // namespace emberpot
