#pragma once

#include <QObject>
#include <QString>
#include <expected>

namespace emberpot {

// Whether Emberpot starts when the user logs in. The state lives with the session's own
// mechanism, not in Emberpot's settings, so it is read afresh every time.
class LoginItem : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~LoginItem() override = default;

  virtual bool isEnabled() const = 0;
  // Turns starting at login on or off; on failure the state is unchanged and the answer is a
  // sentence saying why.
  virtual std::expected<void, QString> setEnabled(bool enabled) = 0;

 signals:
  // After a setEnabled() that changed the state.
  void enabledChanged(bool enabled);
};

}  // namespace emberpot
