/*
 * Builds the History page from the list, its model and a bar of buttons, and passes the user's
 * requests on to the callbacks in Actions. Clicks, the Delete key and the context menu all deliver
 * ids, which restorable() turns into the ledger's current records before a callback sees them.
 * Changes to the selection or to the ledger lead to showActions(), which chooses the buttons and
 * their labels, and ledger changes also to showContents(), which swaps list and placeholder. A
 * timer held only between show and hide keeps the relative times current.
 */
#include "window/HistoryPage.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/Timers.h"
#include "records/Ledger.h"
#include "window/HistoryList.h"
#include "window/HistoryModel.h"
#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

namespace {
constexpr int kSpaceUnderActions = 12;
constexpr int kActionSpacing = 8;
}  // namespace

HistoryPage::HistoryPage(Ledger& ledger, const Clock& clock, Timers& timers, Actions actions,
                         QWidget* parent)
    : QWidget(parent), m_ledger(ledger), m_timers(timers), m_actions(std::move(actions)) {
  setAccessibleName(tr("History"));
  m_model = new HistoryModel(ledger, clock, this);
  m_list = new HistoryList(*m_model);
  m_contents = new QStackedWidget;
  // The order matters: showContents and showsPlaceholder take page 0 for the placeholder and page
  // 1 for the list.
  m_contents->addWidget(buildPlaceholder());
  m_contents->addWidget(m_list);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kSpaceUnderActions);
  column->setSpacing(kActionSpacing);
  column->addWidget(m_contents, 1);
  column->addWidget(buildActionBar());

  connect(m_list, &HistoryList::restoreClicked, this, [this](const QUuid& id) {
    // The row's own button: just this record, and the selection stays as it is.
    const QList<Sacrifice> records = restorable({id});
    if (!records.isEmpty() && m_actions.restore) m_actions.restore(records);
  });
  connect(m_list, &HistoryList::deletePressed, this, [this] { deleteNow(restorable(picked())); });
  connect(m_list, &HistoryList::menuRequested, this,
          [this](const QSet<QUuid>& ids, const QPoint& where) {
            std::unique_ptr<QMenu> menu = contextMenu(ids);
            if (!menu) return;
            // popup() returns at once, while the menu is still open, so the unique_ptr must let go
            // of it; from then on the menu deletes itself when closed.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu.release()->popup(where);
          });
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &HistoryPage::showActions);
  // After the model has followed the ledger: the model connected first.
  connect(&m_ledger, &Ledger::recentChanged, this, [this] {
    showContents();
    showActions();
  });
  showContents();
  showActions();
}

// Defined here because the header only declares RepeatingTimer, and destroying the unique_ptr
// needs the complete type.
HistoryPage::~HistoryPage() = default;

QWidget* HistoryPage::buildPlaceholder() {
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  // Equal stretches above and below keep the two lines in the middle of the page.
  column->addStretch(1);
  auto* first = new ToneLabel(Colours::Tone::tertiary, tr("Nothing has been sacrificed yet."));
  auto* second = new ToneLabel(Colours::Tone::secondary,
                               tr("Drop files on the cauldron tile to feed the cauldron."));
  second->setFont(Typography::callout(font()));
  for (QLabel* label : {static_cast<QLabel*>(first), static_cast<QLabel*>(second)}) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
  }
  column->addStretch(1);
  return block;
}

// The restore and delete buttons get no text here; showActions sets it before it matters, and
// decides which buttons are visible.
QWidget* HistoryPage::buildActionBar() {
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kActionSpacing);
  m_test = new QPushButton(tr("Test the flames"));
  m_restore = new QPushButton;
  m_delete = new QPushButton;
  row->addStretch(1);
  for (QPushButton* button : {m_test, m_restore, m_delete}) {
    // In a dialog, Enter could otherwise press one of these buttons.
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  row->addStretch(1);
  connect(m_test, &QPushButton::clicked, this, [this] {
    // Calling an empty std::function throws, so each callback is checked first and a missing one
    // is simply skipped.
    if (m_actions.test) m_actions.test();
  });
  connect(m_restore, &QPushButton::clicked, this,
          [this] { restoreAndClear(restorable(picked())); });
  connect(m_delete, &QPushButton::clicked, this, [this] { deleteAndClear(restorable(picked())); });
  return bar;
}

QString HistoryPage::restoreLabel(qsizetype count) {
  //: The button under the history list; %n is the number of picked records.
  return tr("Restore %n File(s)", "", int(count));
}

QString HistoryPage::deleteLabel(qsizetype count) {
  return tr("Delete %n File(s)…", "", int(count));
}

QList<Sacrifice> HistoryPage::restorable(const QSet<QUuid>& ids) const {
  return m_model->restorable(ids);
}

QSet<QUuid> HistoryPage::picked() const { return m_list->picked(); }

// Replaces the selection in a single step, so showActions runs once and not for each id. Ids
// without a row are skipped, and an empty set clears the selection.
void HistoryPage::setPicked(const QSet<QUuid>& ids) {
  QItemSelection selection;
  for (const QUuid& id : ids) {
    const QModelIndex index = m_model->indexOf(id);
    if (index.isValid()) selection.select(index, index);
  }
  m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void HistoryPage::deleteNow(const QList<Sacrifice>& records) {
  if (records.isEmpty()) return;
  deleteAndClear(records);
}

// With nothing to restore the selection stays too, for example when only rows already put back are
// selected. Clearing it afterwards brings the test button back through showActions.
void HistoryPage::restoreAndClear(const QList<Sacrifice>& records) {
  if (records.isEmpty()) return;
  if (m_actions.restore) m_actions.restore(records);
  m_list->clearSelection();
}

// Shared by the button, the context menu and deleteNow, so all three clear the selection after
// handing over the records.
void HistoryPage::deleteAndClear(const QList<Sacrifice>& records) {
  if (records.isEmpty()) return;
  if (m_actions.deleteImmediately) m_actions.deleteImmediately(records);
  m_list->clearSelection();
}

std::unique_ptr<QMenu> HistoryPage::contextMenu(const QSet<QUuid>& ids) {
  const QList<Sacrifice> items = restorable(ids);
  if (items.isEmpty()) return nullptr;
  auto menu = std::make_unique<QMenu>(this);
  menu->setAccessibleName(tr("History item actions"));
  // The entries hold their own copy of the records, so they act on exactly as many as the label
  // counts, even if the selection changes while the menu is open.
  menu->addAction(restoreLabel(items.size()), this, [this, items] { restoreAndClear(items); });
  menu->addSeparator();
  menu->addAction(deleteLabel(items.size()), this, [this, items] { deleteAndClear(items); });
  return menu;
}

bool HistoryPage::showsPlaceholder() const { return m_contents->currentIndex() == 0; }

void HistoryPage::showContents() { m_contents->setCurrentIndex(m_model->rowCount() == 0 ? 0 : 1); }

// Counts the selected records that can still be put back, not the selected rows: with five
// selected and two of them already deleted, the labels say 3. At zero the test button takes the
// place of the other two, whose old texts do not matter while hidden.
void HistoryPage::showActions() {
  const qsizetype count = restorable(picked()).size();
  m_test->setVisible(count == 0);
  m_restore->setVisible(count > 0);
  m_delete->setVisible(count > 0);
  if (count == 0) return;
  m_restore->setText(restoreLabel(count));
  m_delete->setText(deleteLabel(count));
}

void HistoryPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A show event can come again without a hide before it; the running timer is then kept.
  if (m_timer) return;
  // The texts stood still while the page was hidden, so they are renewed at once and not only at
  // the first tick.
  m_model->refreshTimes();
  m_timer = m_timers.every(kTickSeconds, this, [this] { m_model->refreshTimes(); });
}

void HistoryPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Letting the timer go also makes the next show event refresh the texts and start a new one.
  m_timer.reset();
}

}  // namespace emberpot
