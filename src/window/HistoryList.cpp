/*
 * Turns mouse, keyboard and context-menu input on the history rows into the signals
 * restoreClicked, deletePressed and menuRequested, and holds the view still when rows arrive above
 * it. The restore buttons are not widgets: each hit is worked out from the row's layout, and
 * m_hovered and m_pressed say which button is lit or held. Both are persistent indexes, so they
 * follow their rows when the model inserts or removes others. Requests leave as record ids rather
 * than row numbers, which shift with every insertion.
 */
#include "window/HistoryList.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "window/HistoryAccessibility.h"
#include "window/HistoryDelegate.h"
#include "window/HistoryModel.h"

namespace emberpot {

HistoryList::HistoryList(HistoryModel& model, QWidget* parent) : QListView(parent), m_model(model) {
  HistoryAccessibility::install();
  setModel(&m_model);
  setItemDelegate(new HistoryDelegate(this));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view measures one row and takes the rest to be as high, so the delegate has to give all
  // rows the same height.
  setUniformItemSizes(true);
  // keepTopRow adds pixel distances to the scroll bar's value, which is right only while the bar
  // counts pixels and not rows.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without tracking, move events come only while a mouse button is held, and the restore buttons
  // would not light up under the pointer.
  setMouseTracking(true);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setAccessibleName(tr("History"));

  // setModel has already connected the base view, so on rowsInserted the view takes in the new
  // rows before keepTopRow runs.
  connect(&m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, &HistoryList::rememberTopRow);
  connect(&m_model, &QAbstractItemModel::rowsInserted, this, &HistoryList::keepTopRow);
}

QSet<QUuid> HistoryList::picked() const {
  QSet<QUuid> ids;
  for (const QModelIndex& index : selectionModel()->selectedIndexes())
    ids.insert(m_model.record(index.row()).id);
  return ids;
}

// With A and B selected, a menu on B is for A and B, while one on C is for C alone.
QSet<QUuid> HistoryList::menuIds(int row) const {
  if (row < 0 || row >= m_model.rowCount()) return picked();
  if (selectionModel()->isRowSelected(row)) return picked();
  return {m_model.record(row).id};
}

QRect HistoryList::restoreButtonRect(const QModelIndex& index) const {
  if (!index.isValid() || !m_model.look(index.row()).restorable) return {};
  return HistoryDelegate::layout(visualRect(index), m_model.look(index.row()), font()).button;
}

// A row without a button has an empty rectangle, which contains no point, so the result is then
// invalid, as it is below the last row.
QModelIndex HistoryList::buttonAt(const QPoint& pos) const {
  const QModelIndex index = indexAt(pos);
  return restoreButtonRect(index).contains(pos) ? index : QModelIndex();
}

// Both the row left and the row entered are repainted, so the old index is kept until the new one
// is stored.
void HistoryList::setHovered(const QModelIndex& index) {
  if (index == m_hovered) return;
  const QModelIndex before = m_hovered;
  m_hovered = index;
  if (before.isValid()) update(before);
  if (index.isValid()) update(index);
}

void HistoryList::mousePressEvent(QMouseEvent* event) {
  // A press on a row's own button must not select the row.
  const QModelIndex button = buttonAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && button.isValid()) {
    m_pressed = button;
    setHovered(button);
    update(button);
    event->accept();
    return;
  }
  QListView::mousePressEvent(event);
}

// The hover is updated even during a press: isButtonPressed needs both to match, so the button
// looks released when the pointer slides off it and pressed again when it returns. The base class
// gets no moves during a press, so no selection is dragged out.
void HistoryList::mouseMoveEvent(QMouseEvent* event) {
  setHovered(buttonAt(event->position().toPoint()));
  if (m_pressed.isValid()) {
    event->accept();
    return;
  }
  QListView::mouseMoveEvent(event);
}

// A click counts only if the left button comes up over the button it went down on; pressing in row
// 2 and letting go in row 3 does nothing. If the pressed row was removed meanwhile, m_pressed has
// become invalid and the release goes to the base class.
void HistoryList::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_pressed.isValid()) return QListView::mouseReleaseEvent(event);
  const QModelIndex pressed = m_pressed;
  m_pressed = QPersistentModelIndex();
  update(pressed);
  event->accept();
  if (event->button() == Qt::LeftButton && buttonAt(event->position().toPoint()) == pressed)
    clickRestore(pressed);
}

void HistoryList::clickRestore(const QModelIndex& index) {
  if (index.isValid() && m_model.look(index.row()).restorable)
    emit restoreClicked(m_model.record(index.row()).id);
}

void HistoryList::mouseDoubleClickEvent(QMouseEvent* event) {
  // The list has no double-click action; a quick second click on a button is another click.
  if (buttonAt(event->position().toPoint()).isValid()) return mousePressEvent(event);
  QListView::mouseDoubleClickEvent(event);
}

void HistoryList::leaveEvent(QEvent* event) {
  setHovered({});
  QListView::leaveEvent(event);
}

void HistoryList::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Delete)) {
    event->accept();
    emit deletePressed();
    return;
  }
  QListView::keyPressEvent(event);
}

// A right click asks for the row under the pointer, the keyboard for the current row. With no such
// row, -1 makes menuIds fall back to the selection.
void HistoryList::contextMenuEvent(QContextMenuEvent* event) {
  QModelIndex at;
  QPoint where;
  if (event->reason() == QContextMenuEvent::Mouse) {
    at = indexAt(event->pos());  // the viewport's coordinates, as for every viewport event
    where = event->globalPos();
  } else {
    // From the keyboard: the menu belongs to the focused row and opens beside it.
    at = currentIndex();
    const QRect rect = at.isValid() ? visualRect(at) : QRect();
    where = viewport()->mapToGlobal(
        at.isValid() ? QPoint(rect.left() + rect.height(), rect.center().y()) : QPoint(0, 0));
  }
  event->accept();
  emit menuRequested(menuIds(at.isValid() ? at.row() : -1), where);
}

// Has to run before the insertion, while the old geometry still holds. A null m_topId tells
// keepTopRow to leave the scroll position alone.
void HistoryList::rememberTopRow() {
  m_topId = {};
  if (verticalScrollBar()->value() == 0) return;  // at the top, the newest rows come into view
  const QModelIndex top = indexAt(QPoint(1, 1));
  if (!top.isValid()) return;
  m_topId = m_model.record(top.row()).id;
  m_topOffset = visualRect(top).top();
}

// Example with rows 40 high, scrolled to 90: the third row starts at 80, so its offset is -10.
// After two rows go in above, it lies at 160 - 90 = 70, and the new value 90 + 70 + 10 = 170 puts
// it back at -10. For an insertion below, the difference is 0.
void HistoryList::keepTopRow() {
  if (m_topId.isNull()) return;
  const QModelIndex top = m_model.indexOf(m_topId);
  m_topId = {};
  if (!top.isValid()) return;
  // The view puts off its layout after an insertion. Without doing it now, visualRect and the
  // scroll bar's range would still be the old ones.
  doItemsLayout();
  verticalScrollBar()->setValue(verticalScrollBar()->value() + visualRect(top).top() - m_topOffset);
}

}  // namespace emberpot
