#include "app/SacrificeCommand.h"

namespace emberpot {

SacrificeCommand::SacrificeCommand(RestorableRecords records, PutBackFn putBack)
    : SacrificeCommand(std::make_shared<Held>(Held{std::move(records), false}), std::move(putBack),
                       nullptr) {}

SacrificeCommand::SacrificeCommand(std::shared_ptr<Held> held, PutBackFn putBack,
                                   std::function<void(const QString&)> tooOld)
    : QUndoCommand(name(held->records.size())),
      m_held(std::move(held)),
      m_putBack(std::move(putBack)),
      m_tooOld(std::move(tooOld)) {}

QString SacrificeCommand::name(qsizetype count) {
  return count == 1 ? QStringLiteral("Sacrifice")
                    : QStringLiteral("Sacrifice of %1 Items").arg(count);
}

void SacrificeCommand::undo() {
  setObsolete(true);
  if (m_held->forgotten) {
    if (m_tooOld) m_tooOld(text());
    return;
  }
  if (m_putBack) m_putBack(m_held->records);
}

}  // namespace emberpot
