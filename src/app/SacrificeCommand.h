#pragma once

#include <QList>
#include <QUndoCommand>
#include <functional>

#include "records/RestorableRecords.h"
#include "records/Sacrifice.h"

namespace emberpot {

// The undo step of one fed batch: undoing it puts the batch's restorable items back. Feeding
// happened before the command was pushed, so its redo does nothing; after an undo it is
// obsolete and leaves the stack, so there is nothing to redo either.
class SacrificeCommand final : public QUndoCommand {
 public:
  using PutBackFn = std::function<void(const RestorableRecords&)>;

  SacrificeCommand(RestorableRecords records, PutBackFn putBack);

  // "Sacrifice" for one record, "Sacrifice of N Items" for more.
  static QString name(qsizetype count);

  void undo() override;
  void redo() override {}

  // The records its undo puts back.
  QList<Sacrifice> records() const { return m_records.toList(); }

 private:
  RestorableRecords m_records;
  PutBackFn m_putBack;
};

}  // namespace emberpot
