#include "app/PermissionAlerts.h"

#include <QCoreApplication>

#include "window/SettingsPage.h"

namespace emberpot::PermissionAlerts {

AlertRequest automation(const QString& missing) {
  AlertRequest request;
  request.message = QCoreApplication::translate(
      "emberpot::PermissionAlerts", "Emberpot can't see what's selected in the file manager");
  const QString why =
      !missing.isEmpty()
          ? missing
          : QCoreApplication::translate(
                "emberpot::PermissionAlerts",
                "To send Delete to the cauldron, Emberpot needs an X11 session "
                "with the XTest and XFixes extensions; under Wayland it cannot work.");
  //: %1 is the title of the Settings toggle “Delete in the file manager feeds the cauldron”.
  request.informative = why + QLatin1Char(' ') +
                        QCoreApplication::translate("emberpot::PermissionAlerts",
                                                    "Or turn off \"%1\" in the Emberpot window.")
                            .arg(SettingsPage::tr(SettingsPage::kCaptureTitle));
  return request;
}

}  // namespace emberpot::PermissionAlerts
