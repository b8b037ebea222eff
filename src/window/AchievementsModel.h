#pragma once

#include <QAbstractListModel>
#include <QList>

#include "window/AchievementRow.h"

namespace emberpot {

class Progression;

// The achievement catalogue in its order, one row each, as the progression's record sees it.
// Rows are rewritten in place whenever the record changes.
class AchievementsModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // `progression` must outlive the model.
  explicit AchievementsModel(const Progression& progression, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  // The title as display text and the whole row for screen readers.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const AchievementRow& row(int index) const { return m_rows[index]; }

 private:
  void refresh();

  const Progression& m_progression;
  QList<AchievementRow> m_rows;
};

}  // namespace emberpot
