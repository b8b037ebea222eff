#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <optional>

#include "platform/TextFocusWatch.h"

class QDBusServiceWatcher;

namespace emberpot {

// The text-focus watch on the accessibility bus (AT-SPI). GTK and Qt programs that expose
// themselves there announce every focus change ("object:state-changed:focused"); for each
// object that gains the focus its state set is asked, and whether it holds "editable" is
// reported. Without an accessibility bus nothing is reported.
//
// Events are taken from every program on the bus: the capture only acts while a file manager
// has the focus, and the key tap forgets what it was told whenever the active window changes.
// Accessibility is not switched on here: GTK 3 programs take part whenever the bus runs, Qt
// ones once the session has it on (org.a11y.Status).
//
// Everything a peer sends is checked before use, and every call is asynchronous with a short
// timeout; an answer that comes after the focus has moved on again is dropped.
class AtspiTextFocus final : public QObject, public TextFocusWatch {
  Q_OBJECT

 public:
  static constexpr int kCallTimeoutMs = 1000;
  // Asking the registry for focus events: it may be starting when we first ask.
  static constexpr int kRegisterTimeoutMs = 5000;
  static constexpr int kRegisterAttempts = 5;
  static constexpr int kRegisterRetryMs = 500;
  // AT-SPI's state enumeration: ATSPI_STATE_EDITABLE, a bit of the first word of GetState.
  static constexpr unsigned kStateEditable = 7;

  explicit AtspiTextFocus(QObject* parent = nullptr);
  // Asks the given session bus, not the process's, where the accessibility bus is.
  explicit AtspiTextFocus(const QDBusConnection& session, QObject* parent = nullptr);
  ~AtspiTextFocus() override;

  void start(Handler handler) override;
  void stop() override;

  // Connected to the accessibility bus and listening.
  bool listening() const { return m_listening; }

 private slots:
  void stateChanged(const QDBusMessage& message);

 private:
  void connectTo(const QString& address);
  void askForFocusEvents(int attempt);
  void report(bool editable);

  std::optional<QDBusConnection> m_session;  // none: the process's session bus
  Handler m_handler;
  QString m_connectionName;
  QDBusServiceWatcher* m_registryWatch = nullptr;  // new registries on the accessibility bus
  bool m_listening = false;
  quint64 m_generation = 0;  // bumped by start and stop: answers to older calls are dropped
  quint64 m_query = 0;       // bumped by every focus change: older state answers are dropped
  QString m_focusService;    // the object that has the focus, as far as we know
  QString m_focusPath;
};

}  // namespace emberpot
