#pragma once

#include <QStringList>

namespace emberpot {

// What --action and the bus's ActivateAction can ask a running Emberpot to do.
inline QStringList actionNames() {
  return {QStringLiteral("show"), QStringLiteral("put-back-last"), QStringLiteral("test-flames"),
          QStringLiteral("quit")};
}

}  // namespace emberpot
