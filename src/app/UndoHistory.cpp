#include "app/UndoHistory.h"

#include "app/SacrificeCommand.h"
#include "platform/Alerts.h"

namespace emberpot {

UndoHistory::UndoHistory(Alerts& alerts, PutBackFn putBack, QObject* parent)
    : QObject(parent), m_alerts(alerts), m_putBack(std::move(putBack)) {}

bool UndoHistory::registerBatch(const QList<Sacrifice>& batchRecords) {
  RestorableRecords restorable;
  for (const Sacrifice& s : batchRecords) restorable.append(s);
  return registerBatch(std::move(restorable));
}

bool UndoHistory::registerBatch(RestorableRecords restorable) {
  if (restorable.isEmpty()) return false;
  restorable.squeeze();  // kept for the rest of the run
  m_stack.push(new SacrificeCommand(std::move(restorable), m_putBack));
  return true;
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
