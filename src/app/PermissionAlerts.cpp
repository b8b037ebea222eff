#include "app/PermissionAlerts.h"

#include "window/SettingsPage.h"

namespace emberpot::PermissionAlerts {

AlertRequest automation(const QString& missing) {
  AlertRequest request;
  request.message = QStringLiteral("Emberpot can't see what's selected in the file manager");
  const QString why = !missing.isEmpty()
                          ? missing
                          : QStringLiteral("To send Delete to the cauldron, Emberpot needs an X11 session "
                                           "with the XTest and XFixes extensions; under Wayland it cannot work.");
  request.informative = why + QStringLiteral(" Or turn off ") + QLatin1Char('"') + SettingsPage::kCaptureTitle +
                        QLatin1Char('"') + QStringLiteral(" in the Emberpot window.");
  return request;
}

}  // namespace emberpot::PermissionAlerts
