/*
 * Presents the history list to screen readers as a tree of list, rows and restore buttons,
 * although the buttons are only painted. Once install has run, Qt gets the list's interface from
 * factory; the list makes a row's interface when first asked for it, and the row makes its button
 * likewise. Rows and buttons hold a record's id and look up its current place in the model when
 * asked. Deletion runs down the tree: the list deletes its rows, and a row deletes its button.
 */
#include "window/HistoryAccessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QUuid>

#include "window/HistoryList.h"
#include "window/HistoryModel.h"

namespace emberpot::HistoryAccessibility {

namespace {

// The common lookup for rows and buttons. The index is invalid when the list has been destroyed or
// the record has left the model, so a valid index also tells callers that the list is still there.
QModelIndex indexIn(const HistoryList* list, const QUuid& id) {
  return list ? list->historyModel().indexOf(id) : QModelIndex();
}

// `local` in `list`'s viewport, in screen coordinates.
QRect onScreen(const HistoryList* list, const QRect& local) {
  // An empty rectangle, such as that of an item without a place in the view, stays null, so shown
  // reports it as not visible.
  if (local.isEmpty()) return {};
  return QRect(list->viewport()->mapToGlobal(local.topLeft()), local.size());
}

// Visible means that at least part of the rectangle lies within the viewport; a row scrolled out
// of view is invisible to a screen reader although it still exists.
bool shown(const HistoryList* list, const QRect& global) {
  return list->isVisible() && onScreen(list, list->viewport()->rect()).intersects(global);
}

// A row's painted restore button: Press does what a click does.
class RestoreButtonAccessible final : public QAccessibleInterface,
                                      public QAccessibleActionInterface {
 public:
  RestoreButtonAccessible(HistoryList* list, const QUuid& id, QAccessibleInterface* row)
      : m_list(list), m_id(id), m_row(row) {}

  // The button is painted and has no QObject of its own, so its validity hangs on the record and
  // the list instead.
  bool isValid() const override { return indexIn(m_list, m_id).isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return m_row->window(); }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return m_row; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    const QModelIndex index = indexIn(m_list, m_id);
    //: A screen reader's name of the button that puts a history record's item back.
    if (t == QAccessible::Name)
      return QCoreApplication::translate("emberpot::HistoryRow", "Restore");
    if (t == QAccessible::Description && index.isValid())
      return m_list->historyModel().look(index.row()).restoreTip;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    const QModelIndex index = indexIn(m_list, m_id);
    return index.isValid() ? onScreen(m_list, m_list->restoreButtonRect(index)) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State s;
    const QModelIndex index = indexIn(m_list, m_id);
    // Once the record is put back or gone from the Bin the button is no longer drawn.
    s.disabled = !index.isValid() || !m_list->historyModel().look(index.row()).restorable;
    // The order matters: with the list gone or the record missing, disabled is already true and
    // shown, which dereferences the list, is not reached.
    s.invisible = s.disabled || !shown(m_list, rect());
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override {
    // A button that can no longer be pressed offers no action at all.
    if (state().disabled) return {};
    return {pressAction()};
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && m_list) m_list->clickRestore(indexIn(m_list, m_id));
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<HistoryList> m_list;
  QUuid m_id;
  QAccessibleInterface* m_row;  // owns this button
};

// One row, followed by its record's id so that it stays the same row while newer records arrive
// above it. It reads and selects as Qt's own list items do.
class HistoryRowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  HistoryRowAccessible(HistoryList* list, const QUuid& id) : m_list(list), m_id(id) {}
  // An id of 0 means the button was never asked for. Otherwise it must go with its row, since it
  // keeps a plain pointer to the row as its parent.
  ~HistoryRowAccessible() override {
    if (m_button) QAccessible::deleteAccessibleInterface(m_button);
  }

  const QUuid& id() const { return m_id; }
  QModelIndex index() const { return indexIn(m_list, m_id); }

  bool isValid() const override { return index().isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
  }

  // The button counts as a child only while the record can be restored, so the count can drop from
  // 1 to 0 during the row's life.
  int childCount() const override {
    const QModelIndex at = index();
    return at.isValid() && m_list->historyModel().look(at.row()).restorable ? 1 : 0;
  }
  // Creates the button on first request and returns the same one afterwards. A button already made
  // stays registered while the record is not restorable, but it is not handed out then.
  QAccessibleInterface* child(int i) const override {
    if (i != 0 || childCount() == 0) return nullptr;
    if (m_button) return QAccessible::accessibleInterface(m_button);
    auto* button =
        new RestoreButtonAccessible(m_list, m_id, const_cast<HistoryRowAccessible*>(this));
    // Registering hands the interface to QAccessible's cache, which is why it is later removed by
    // id and not with delete. The id is mutable because Qt asks for children through const
    // methods.
    m_button = QAccessible::registerAccessibleInterface(button);
    return button;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only a button that was already made can match, so nothing is created just to compare.
    return m_button && child == QAccessible::accessibleInterface(m_button) ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Takes screen coordinates, as rect() returns them. Asking child(0) also covers the record
    // that cannot be restored, which yields null.
    QAccessibleInterface* button = child(0);
    return button && button->rect().contains(x, y) ? button : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    const QModelIndex at = index();
    if (!at.isValid()) return {};
    if (t == QAccessible::Name) return at.data(Qt::AccessibleTextRole).toString();
    if (t == QAccessible::Description) return at.data(Qt::AccessibleDescriptionRole).toString();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    const QModelIndex at = index();
    return at.isValid() ? onScreen(m_list, m_list->visualRect(at)) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    const QModelIndex at = index();
    // A row without a record reports the default state; past this point the list is known to
    // exist.
    if (!at.isValid()) return s;
    const QItemSelectionModel* selection = m_list->selectionModel();
    s.invisible = !shown(m_list, rect());
    s.selected = selection->isSelected(at);
    s.focused = selection->currentIndex() == at;
    s.selectable = true;
    s.focusable = true;
    s.extSelectable = m_list->selectionMode() == QAbstractItemView::ExtendedSelection;
    s.multiSelectable = m_list->selectionMode() == QAbstractItemView::MultiSelection;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {toggleAction()}; }
  void doAction(const QString& name) override {
    const QModelIndex at = index();
    if (name != toggleAction() || !at.isValid()) return;
    QItemSelectionModel* selection = m_list->selectionModel();
    // Toggles this row alone: without a Clear flag the rest of the selection stays as it is, and
    // Rows extends the change to every column.
    selection->select(at, (selection->isSelected(at) ? QItemSelectionModel::Deselect
                                                     : QItemSelectionModel::Select) |
                              QItemSelectionModel::Rows);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<HistoryList> m_list;
  QUuid m_id;
  mutable QAccessible::Id m_button = 0;
};

// The list: its children are the rows, in the view's order.
class HistoryListAccessible final : public QAccessibleWidget {
 public:
  explicit HistoryListAccessible(HistoryList* list) : QAccessibleWidget(list, QAccessible::List) {
    const HistoryModel* model = &list->historyModel();
    // Rows whose records left the history are dropped as soon as the model lets them go.
    m_removed =
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, [this] { prune(); });
    m_reset = QObject::connect(model, &QAbstractItemModel::modelReset, list, [this] { prune(); });
  }
  // The lambdas capture this but are bound to the list's lifetime, so they have to be disconnected
  // here; otherwise a later removal would call prune on a deleted object.
  ~HistoryListAccessible() override {
    QObject::disconnect(m_removed);
    QObject::disconnect(m_reset);
    for (QAccessible::Id id : std::as_const(m_rows)) QAccessible::deleteAccessibleInterface(id);
  }

  HistoryList* list() const { return static_cast<HistoryList*>(widget()); }

  int childCount() const override { return list()->historyModel().rowCount(); }
  // Row interfaces are made on demand and found again by record id, not by row number. When a
  // newer record pushes a row from 0 to 1, child(1) returns the interface that child(0) returned
  // before.
  QAccessibleInterface* child(int row) const override {
    if (row < 0 || row >= childCount()) return nullptr;
    const QUuid id = list()->historyModel().record(row).id;
    const auto found = m_rows.constFind(id);
    if (found != m_rows.constEnd()) return QAccessible::accessibleInterface(*found);
    auto* item = new HistoryRowAccessible(list(), id);
    m_rows.insert(id, QAccessible::registerAccessibleInterface(item));
    return item;
  }
  // Searches only the rows already made, which also proves the type before the cast. An interface
  // that is not among them gives -1, as does a row whose record is gone, because an invalid index
  // has row -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child)
        return static_cast<const HistoryRowAccessible*>(child)->index().row();
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The point arrives in screen coordinates, while indexAt expects the viewport's.
    const QModelIndex at = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
    return at.isValid() ? child(at.row()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = list()->currentIndex();
    // The current row counts as focused only while the list itself has the keyboard focus.
    return list()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
  }

 private:
  // Deletes the interfaces of records the model no longer finds. After a reset, rows whose ids are
  // still present keep their interfaces.
  void prune() {
    for (auto it = m_rows.begin(); it != m_rows.end();) {
      if (list()->historyModel().indexOf(it.key()).isValid()) {
        ++it;
        continue;
      }
      QAccessible::deleteAccessibleInterface(it.value());
      // erase returns the next entry, so the iterator is stepped by hand only for rows that stay.
      it = m_rows.erase(it);
    }
  }

  mutable QHash<QUuid, QAccessible::Id> m_rows;
  QMetaObject::Connection m_removed;
  QMetaObject::Connection m_reset;
};

// Qt offers a factory the class names along an object's inheritance chain, so other names are
// declined with null, which lets Qt go on looking.
QAccessibleInterface* factory(const QString& className, QObject* object) {
  if (className != QLatin1String(HistoryList::staticMetaObject.className())) return nullptr;
  if (auto* list = qobject_cast<HistoryList*>(object)) return new HistoryListAccessible(list);
  return nullptr;
}

}  // namespace

void install() {
  // The static is initialised once, so repeated calls install the factory a single time.
  // installFactory returns nothing, hence the comma expression that supplies a value.
  static const bool installed = (QAccessible::installFactory(&factory), true);
  Q_UNUSED(installed);
}

}  // namespace emberpot::HistoryAccessibility
