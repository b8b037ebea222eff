#include "app/SacrificeCommand.h"

namespace emberpot {

SacrificeCommand::SacrificeCommand(RestorableRecords records, PutBackFn putBack)
    : QUndoCommand(name(records.size())),
      m_records(std::move(records)),
      m_putBack(std::move(putBack)) {}

QString SacrificeCommand::name(qsizetype count) {
  return count == 1 ? QStringLiteral("Sacrifice")
                    : QStringLiteral("Sacrifice of %1 Items").arg(count);
}

void SacrificeCommand::undo() {
  setObsolete(true);
  if (m_putBack) m_putBack(m_records);
}

}  // namespace emberpot
