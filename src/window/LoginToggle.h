#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;

namespace emberpot {

class LoginItem;

// Keeps a check box and the session's login item in step: the box shows whether Emberpot
// starts at login, read afresh whenever the box is shown (other tools may change the entry);
// toggling it changes the item, and a change that fails puts the box back and tells why.
class LoginToggle : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kTitle = QT_TR_NOOP("Start Emberpot at login");

  // `box` and `item` must outlive the binding, which `box` owns. `failed` gets the sentence
  // saying why a change could not be made.
  LoginToggle(QCheckBox& box, LoginItem& item, std::function<void(const QString&)> failed);

  // Shows the item's current state without changing it.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(bool enabled);

  QCheckBox& m_box;
  LoginItem& m_item;
  std::function<void(const QString&)> m_failed;
};

}  // namespace emberpot
