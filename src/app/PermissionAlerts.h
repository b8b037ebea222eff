#pragma once

#include "platform/Alerts.h"

namespace emberpot {

// What is said when the Delete capture lacks what it needs from the session. On Linux there is
// nothing to switch on: these say what the session needs.
namespace PermissionAlerts {

// The capture cannot copy the file manager's selection (no XTest or XFixes, or Wayland).
// `missing` says what this session lacks; empty, the alert names everything the capture needs.
AlertRequest automation(const QString& missing = {});

}  // namespace PermissionAlerts

}  // namespace emberpot
