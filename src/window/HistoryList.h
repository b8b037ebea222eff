#pragma once

#include <QListView>
#include <QPersistentModelIndex>
#include <QSet>
#include <QUuid>

namespace emberpot {

class HistoryModel;

// The history's list: multiple selection, each restorable row with a restore button of its own
// (clicking it leaves the selection alone), Delete for Delete Now, and a context menu for the
// clicked row or the selection it belongs to. Rows keep their place on screen when newer ones
// arrive above while the list is scrolled down. Screen readers see the rows, and each restore
// button as a push button of its row (HistoryAccessibility).
class HistoryList : public QListView {
  Q_OBJECT

 public:
  explicit HistoryList(HistoryModel& model, QWidget* parent = nullptr);

  HistoryModel& historyModel() const { return m_model; }

  // The ids of the selected rows.
  QSet<QUuid> picked() const;
  // The ids a context menu opened on `row` is for: the selection when the row belongs to it,
  // else the row alone; the selection when there is no row (-1).
  QSet<QUuid> menuIds(int row) const;

  // The restore button of `index`'s row in viewport coordinates; empty when it has none.
  QRect restoreButtonRect(const QModelIndex& index) const;
  bool isButtonHovered(const QModelIndex& index) const { return index == m_hovered; }
  bool isButtonPressed(const QModelIndex& index) const {
    return index == m_pressed && m_pressed == m_hovered;
  }
  // What a click on `index`'s restore button does: restoreClicked for its record, when the row
  // has a button.
  void clickRestore(const QModelIndex& index);

 signals:
  void restoreClicked(const QUuid& id);
  void deletePressed();
  void menuRequested(const QSet<QUuid>& ids, const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QModelIndex buttonAt(const QPoint& pos) const;
  void setHovered(const QModelIndex& index);
  void rememberTopRow();
  void keepTopRow();

  HistoryModel& m_model;
  QPersistentModelIndex m_hovered;
  QPersistentModelIndex m_pressed;
  // The row at the top of the view before rows were inserted above it, and how far it was
  // scrolled past.
  QUuid m_topId;
  int m_topOffset = 0;
};

}  // namespace emberpot
