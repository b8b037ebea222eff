#include "app/SacrificeCommand.h"

#include <QCoreApplication>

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
  //: What a batch is called after “Undo” or “Put Back” (“Undo Sacrifice of 3 Items”); the singular
  //: form names no number.
  return QCoreApplication::translate("emberpot::SacrificeCommand", "Sacrifice of %n Item(s)", "",
                                     int(count));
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
