/*
 * Turns finished batches into steps on a QUndoStack and builds the menu titles from the stack's
 * current texts. Each command gets its own copy of m_putBack, so an undo reaches the callback
 * directly from the command.
 */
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
  // push() takes ownership of the command, calls its redo() at once and deletes any undone
  // commands still above the current position.
  m_stack.push(new SacrificeCommand(std::move(restorable), m_putBack));
  return true;
}

QString UndoHistory::undoTitle() const {
  return canUndo() ? QStringLiteral("Undo ") + m_stack.undoText() : QStringLiteral("Undo");
}

QString UndoHistory::redoTitle() const {
  return canRedo() ? QStringLiteral("Redo ") + m_stack.redoText() : QStringLiteral("Redo");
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
