#include "app/OwnFileManagerActions.h"

#include <QCoreApplication>

#include "platform/linux/SelfCommand.h"
#include "platform/linux/UserFileManagerActions.h"

namespace emberpot {

std::shared_ptr<FileManagerActions> ownFileManagerActions() {
  return userFileManagerActions(
      SelfCommand::program(QCoreApplication::applicationFilePath(), qEnvironmentVariable("PATH")));
}

}  // namespace emberpot
