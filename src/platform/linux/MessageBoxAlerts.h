#pragma once

#include "platform/Alerts.h"

namespace emberpot {

// Alerts as QMessageBox dialogs, with a check box for "Don't ask again".
class MessageBoxAlerts final : public Alerts {
 public:
  AlertResponse run(const AlertRequest& request) override;
  void beep() override;
};

}  // namespace emberpot
