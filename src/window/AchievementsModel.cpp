/*
 * Keeps a ready-made row for each catalogue achievement and serves its texts to views. The
 * constructor fills the rows before connecting to the progression's change signal; each signal
 * then rebuilds them from the current record. The number and order of rows stay as first built.
 */
#include "window/AchievementsModel.h"

#include "progression/Progression.h"

namespace emberpot {

AchievementsModel::AchievementsModel(const Progression& progression, QObject* parent)
    : QAbstractListModel(parent), m_progression(progression) {
  for (const Achievement& achievement : Achievement::all())
    m_rows.append(AchievementRow::make(achievement, m_progression.progress()));
  connect(&m_progression, &Progression::progressChanged, this, &AchievementsModel::refresh);
}

int AchievementsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AchievementsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const AchievementRow& row = m_rows[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return row.title;
    case Qt::AccessibleTextRole:
      return row.accessibleText();
    default:
      return {};
  }
}

void AchievementsModel::refresh() {
  const QList<Achievement>& all = Achievement::all();
  int first = -1;
  int last = -1;
  for (int i = 0; i < int(all.size()); ++i) {
    AchievementRow row = AchievementRow::make(all[i], m_progression.progress());
    // Old and new rows pair up by index, so the catalogue must keep its order.
    if (row.unlocked == m_rows[i].unlocked && row.value == m_rows[i].value &&
        row.reward == m_rows[i].reward)
      continue;
    m_rows[i] = std::move(row);
    if (first < 0) first = i;
    last = i;
  }
  // One signal spans the outermost changes: if rows 3 and 7 changed, it covers 3 to 7.
  if (first >= 0) emit dataChanged(index(first), index(last));
}

}  // namespace emberpot
