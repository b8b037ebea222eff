#pragma once

#include <QList>
#include <QSet>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>

#include "records/Sacrifice.h"

class QMenu;
class QPushButton;
class QStackedWidget;

namespace emberpot {

class Clock;
class HistoryList;
class HistoryModel;
class Ledger;
class RepeatingTimer;
class Timers;

// The History page: the ledger's recent sacrifices with what became of each, Put Back and
// Delete Now for the selection, a row or a context menu, and the flame test when nothing that
// can be restored is selected. Only records that can still be put back reach the actions.
class HistoryPage : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void(const QList<Sacrifice>&)> restore;
    std::function<void(const QList<Sacrifice>&)> deleteImmediately;  // asks first
    std::function<void()> test;
  };

  // How often the relative times move on while the page is shown.
  static constexpr double kTickSeconds = 1;

  // The ledger, the clock and the timers must outlive the page.
  HistoryPage(Ledger& ledger, const Clock& clock, Timers& timers, Actions actions,
              QWidget* parent = nullptr);
  ~HistoryPage() override;

  // "Restore File" / "Restore 3 Files", "Delete File…" / "Delete 3 Files…".
  static QString restoreLabel(qsizetype count);
  static QString deleteLabel(qsizetype count);

  // The records of the ledger, in its order, whose id is in `ids` and that can be put back.
  QList<Sacrifice> restorable(const QSet<QUuid>& ids) const;
  // The selected rows' ids.
  QSet<QUuid> picked() const;
  void setPicked(const QSet<QUuid>& ids);
  // Hands `records` to Delete Now and clears the selection; nothing when there are none.
  void deleteNow(const QList<Sacrifice>& records);

  // The context menu for a click on these rows; null when it has no entries.
  std::unique_ptr<QMenu> contextMenu(const QSet<QUuid>& ids);

  // The parts, for tests.
  HistoryList* list() const { return m_list; }
  HistoryModel* model() const { return m_model; }
  bool showsPlaceholder() const;
  QPushButton* testButton() const { return m_test; }
  QPushButton* restoreButton() const { return m_restore; }
  QPushButton* deleteButton() const { return m_delete; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* buildPlaceholder();
  QWidget* buildActionBar();
  void showContents();
  void showActions();
  void restoreAndClear(const QList<Sacrifice>& records);
  void deleteAndClear(const QList<Sacrifice>& records);

  Ledger& m_ledger;
  Timers& m_timers;
  Actions m_actions;
  HistoryModel* m_model = nullptr;
  HistoryList* m_list = nullptr;
  QStackedWidget* m_contents = nullptr;
  QPushButton* m_test = nullptr;
  QPushButton* m_restore = nullptr;
  QPushButton* m_delete = nullptr;
  std::unique_ptr<RepeatingTimer> m_timer;
};

}  // namespace emberpot
