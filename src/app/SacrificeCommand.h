#pragma once

#include <QList>
#include <QUndoCommand>
#include <functional>
#include <memory>

#include "records/RestorableRecords.h"
#include "records/Sacrifice.h"

namespace emberpot {

// The undo step of one fed batch: undoing it puts the batch's restorable items back. Feeding
// happened before the command was pushed, so its redo does nothing; after an undo it is
// obsolete and leaves the stack, so there is nothing to redo either.
class SacrificeCommand final : public QUndoCommand {
 public:
  using PutBackFn = std::function<void(const RestorableRecords&)>;
  // The records, shared with whoever may let go of them to bound the memory of the history.
  struct Held {
    RestorableRecords records;
    bool forgotten = false;  // let go of: the undo puts nothing back
  };

  SacrificeCommand(RestorableRecords records, PutBackFn putBack);
  // Once `held` is forgotten, its undo calls `tooOld` with the step's name instead.
  SacrificeCommand(std::shared_ptr<Held> held, PutBackFn putBack,
                   std::function<void(const QString&)> tooOld);

  // "Sacrifice" for one record, "Sacrifice of N Items" for more.
  static QString name(qsizetype count);

  void undo() override;
  void redo() override {}

  // The records its undo puts back.
  QList<Sacrifice> records() const { return m_held->records.toList(); }

 private:
  std::shared_ptr<Held> m_held;
  PutBackFn m_putBack;
  std::function<void(const QString&)> m_tooOld;
};

}  // namespace emberpot
