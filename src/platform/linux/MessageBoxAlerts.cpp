#include "platform/linux/MessageBoxAlerts.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace emberpot {

AlertResponse MessageBoxAlerts::run(const AlertRequest& request) {
  QMessageBox box;
  box.setWindowTitle(QStringLiteral("Emberpot"));
  switch (request.style) {
    case AlertRequest::Style::informational:
      box.setIcon(QMessageBox::Information);
      break;
    case AlertRequest::Style::warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case AlertRequest::Style::critical:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  box.setText(request.message);
  box.setInformativeText(request.informative);
  QList<QAbstractButton*> buttons;
  const QStringList titles =
      request.buttons.isEmpty() ? QStringList{QCoreApplication::translate("emberpot::Alerts", "OK")}
                                : request.buttons;
  for (qsizetype i = 0; i < titles.size(); ++i) {
    // Roles only decide the order on screen; the first button stays the default.
    const auto role = i == 0
                          ? QMessageBox::AcceptRole
                          : (titles[i] == QCoreApplication::translate("emberpot::Alerts", "Cancel")
                                 ? QMessageBox::RejectRole
                                 : QMessageBox::ActionRole);
    QPushButton* button = box.addButton(titles[i], role);
    buttons.append(button);
    if (i == 0) box.setDefaultButton(button);
  }
  // Escape answers with the last button, the cancelling one, whatever its title; Qt would
  // otherwise find no escape button among titles it does not know and ignore the key.
  box.setEscapeButton(buttons.last());
  QCheckBox* suppress = nullptr;
  if (!request.suppressionTitle.isEmpty()) {
    suppress = new QCheckBox(request.suppressionTitle);
    box.setCheckBox(suppress);
  }
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.show();
  box.raise();
  box.activateWindow();
  box.exec();
  AlertResponse response;
  const qsizetype pressed = buttons.indexOf(box.clickedButton());
  // Closing the dialog without a button counts as the last (cancelling) one.
  response.button = int(pressed >= 0 ? pressed : buttons.size() - 1);
  response.suppressed = suppress && suppress->isChecked();
  return response;
}

void MessageBoxAlerts::beep() { QApplication::beep(); }

}  // namespace emberpot
