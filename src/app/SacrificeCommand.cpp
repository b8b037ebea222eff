#include "app/SacrificeCommand.h"

#include <QCoreApplication>

namespace emberpot {

SacrificeCommand::SacrificeCommand(RestorableRecords records, PutBackFn putBack)
    : QUndoCommand(name(records.size())),
      m_records(std::move(records)),
      m_putBack(std::move(putBack)) {}

QString SacrificeCommand::name(qsizetype count) {
  //: What a batch is called after “Undo” or “Put Back” (“Undo Sacrifice of 3 Items”); the singular form names no number.
  return QCoreApplication::translate("emberpot::SacrificeCommand", "Sacrifice of %n Item(s)", "", int(count));
}

void SacrificeCommand::undo() {
  setObsolete(true);
  if (m_putBack) m_putBack(m_records);
}

}  // namespace emberpot
