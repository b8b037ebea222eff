#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace emberpot::test {

// A D-Bus daemon of one test's own with no service directories, so that nothing installed on
// the machine is started by activation behind a stand-in's back. Stopped when it goes.
class PrivateBus {
 public:
  PrivateBus() = default;
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Starts the daemon; returns its address, or empty when it did not start (or dbus-daemon
  // is not installed: see available()).
  QString start();
  static bool available();

 private:
  QTemporaryDir m_configDir;
  QProcess m_daemon;
};

}  // namespace emberpot::test
