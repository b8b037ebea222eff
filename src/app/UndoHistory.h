#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

#include "records/RestorableRecords.h"
#include "records/Sacrifice.h"

namespace emberpot {

class Alerts;

// The application's one undo stack. Every batch that left restorable items pushes one named
// step whose undo is a Put Back of exactly those items (handed over as they are kept, since a
// batch may hold a hundred thousand). Kept in memory only.
class UndoHistory : public QObject {
  Q_OBJECT

 public:
  using PutBackFn = std::function<void(const RestorableRecords&)>;

  UndoHistory(Alerts& alerts, PutBackFn putBack, QObject* parent = nullptr);

  // The undo slot of a finished batch: registers a step for its restorable records. Returns
  // false, registering nothing, when none of them can be put back.
  bool registerBatch(const QList<Sacrifice>& batchRecords);
  // The same for the restorable records gathered while the batch was disposed of.
  bool registerBatch(RestorableRecords restorable);

  bool canUndo() const { return m_stack.canUndo(); }
  bool canRedo() const { return m_stack.canRedo(); }
  // The Edit menu's titles: "Undo Sacrifice of 3 Items", or plain "Undo" with nothing to undo.
  QString undoTitle() const;
  QString redoTitle() const;

  void undo() { m_stack.undo(); }
  void redo() { m_stack.redo(); }
  // For requests from outside the menus (Put Back of the last batch, Cmd-Z elsewhere): undoes
  // when there is something to undo, beeps otherwise. Returns whether it undid.
  bool undoOrBeep();

  // For views that want to follow its changes or keep an undo view.
  QUndoStack& stack() { return m_stack; }

 private:
  Alerts& m_alerts;
  PutBackFn m_putBack;
  QUndoStack m_stack;
};

}  // namespace emberpot
