#include "app/PlatformChoice.h"

#include <QByteArrayList>

namespace emberpot::PlatformChoice {

QByteArray choose(const QByteArray& requested) {
  const QByteArray first = requested.split(';').value(0).trimmed();
  if (first.isEmpty() || first.startsWith("wayland")) return QByteArrayLiteral("xcb");
  return requested;
}

}  // namespace emberpot::PlatformChoice
