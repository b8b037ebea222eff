#pragma once

#include <QString>

namespace emberpot::DesktopNotice {

// Shows one notification through the desktop's notification service, for what Emberpot has to
// say while it gives up at start: launched from a menu or by the session, nobody reads its
// standard error. Waits up to `timeoutMs` for the service to take it; false when none did.
bool send(const QString& summary, const QString& body, int timeoutMs = 2000);

}  // namespace emberpot::DesktopNotice
