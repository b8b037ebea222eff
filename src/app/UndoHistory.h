#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <deque>
#include <functional>
#include <memory>

#include "app/SacrificeCommand.h"
#include "records/RestorableRecords.h"
#include "records/Sacrifice.h"

namespace emberpot {

class Alerts;
struct AlertRequest;

// The application's one undo stack. Every batch that left restorable items pushes one named
// step whose undo is a Put Back of exactly those items (handed over as they are kept, since a
// batch may hold a hundred thousand). Kept in memory only.
//
// Its memory is bounded: it keeps the last `Limits::steps` steps, and the records of the
// newest steps up to `Limits::items` items in all (the newest step is always kept whole, so
// the last batch can always be undone). A step past the items keeps only its name: undoing it
// puts nothing back and says why; its items are still in the Bin, where Put Back from History
// or from the file manager's Bin restores them. A step past `steps` is gone: Ctrl+Z stops
// before it. Main thread only.
class UndoHistory : public QObject {
  Q_OBJECT

 public:
  using PutBackFn = std::function<void(const RestorableRecords&)>;
  struct Limits {
    int steps = 100;
    qsizetype items = 200000;  // about 14 MB of records
  };

  UndoHistory(Alerts& alerts, PutBackFn putBack, QObject* parent = nullptr);
  UndoHistory(Alerts& alerts, PutBackFn putBack, Limits limits, QObject* parent = nullptr);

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

  // Where the alert of a step too old to undo is shown (the application's turn-taking of
  // alerts); without one it is run on the alerts given. Either way after the undo returned.
  void setShowAlert(std::function<void(const AlertRequest&)> show) {
    m_showAlert = std::move(show);
  }

  // For views that want to follow its changes or keep an undo view.
  QUndoStack& stack() { return m_stack; }

 private:
  // Lets go of the records of the oldest steps beyond the bound.
  void keepWithinLimits();
  void tellTooOld(const QString& step);

  Alerts& m_alerts;
  PutBackFn m_putBack;
  Limits m_limits;
  std::function<void(const AlertRequest&)> m_showAlert;
  QUndoStack m_stack;
  // The records of the steps that still hold theirs, oldest first; each shared with its step,
  // which the stack deletes once undone or past the step limit.
  std::deque<std::weak_ptr<SacrificeCommand::Held>> m_held;
};

}  // namespace emberpot
