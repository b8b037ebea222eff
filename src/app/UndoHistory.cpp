#include "app/UndoHistory.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>

#include "platform/Alerts.h"

namespace emberpot {

UndoHistory::UndoHistory(Alerts& alerts, PutBackFn putBack, QObject* parent)
    : UndoHistory(alerts, std::move(putBack), Limits{}, parent) {}

UndoHistory::UndoHistory(Alerts& alerts, PutBackFn putBack, Limits limits, QObject* parent)
    : QObject(parent), m_alerts(alerts), m_putBack(std::move(putBack)), m_limits(limits) {
  m_stack.setUndoLimit(m_limits.steps);
}

bool UndoHistory::registerBatch(const QList<Sacrifice>& batchRecords) {
  RestorableRecords restorable;
  for (const Sacrifice& s : batchRecords) restorable.append(s);
  return registerBatch(std::move(restorable));
}

bool UndoHistory::registerBatch(RestorableRecords restorable) {
  if (restorable.isEmpty()) return false;
  restorable.squeeze();  // kept for the rest of the run
  auto held = std::make_shared<SacrificeCommand::Held>();
  held->records = std::move(restorable);
  QPointer<UndoHistory> self(this);
  m_stack.push(new SacrificeCommand(held, m_putBack, [self](const QString& step) {
    if (self) self->tellTooOld(step);
  }));
  m_held.push_back(held);
  keepWithinLimits();
  return true;
}

void UndoHistory::keepWithinLimits() {
  std::erase_if(m_held, [](const auto& held) { return held.expired(); });
  qsizetype kept = 0;
  bool full = false;
  // Newest first; once a step does not fit, no older one keeps its records either, so that
  // Ctrl+Z undoes the newest steps and stops undoing at the first that is too old.
  for (auto it = m_held.rbegin(); it != m_held.rend(); ++it) {
    const auto held = it->lock();
    const qsizetype items = held->records.size();
    full = full || (it != m_held.rbegin() && kept + items > m_limits.items);
    if (!full) {
      kept += items;
      continue;
    }
    held->records = RestorableRecords();
    held->forgotten = true;
  }
  std::erase_if(m_held, [](const auto& held) { return held.lock()->forgotten; });
}

void UndoHistory::tellTooOld(const QString& step) {
  AlertRequest request;
  request.style = AlertRequest::Style::informational;
  request.message = tr("“%1” can no longer be undone.").arg(step);
  request.informative =
      tr("Emberpot keeps what it needs to undo only for the last %1 items fed to it. "
         "These items are still in the Bin: put them back from History, or from the "
         "Bin in your file manager.")
          .arg(QLocale().toString(qlonglong(m_limits.items)));
  // Told once the undo has returned, never from inside the stack's own undo.
  QTimer::singleShot(0, this, [this, request] {
    if (m_showAlert) {
      m_showAlert(request);
    } else {
      m_alerts.run(request);
    }
  });
}

QString UndoHistory::undoTitle() const {
  //: %1 is what the batch is called (“Sacrifice of 3 Items”).
  return canUndo() ? tr("Undo %1").arg(m_stack.undoText()) : tr("Undo");
}

QString UndoHistory::redoTitle() const {
  return canRedo() ? tr("Redo %1").arg(m_stack.redoText()) : tr("Redo");
}

bool UndoHistory::undoOrBeep() {
  if (!canUndo()) {
    m_alerts.beep();
    return false;
  }
  undo();
  return true;
}

}  // namespace emberpot
