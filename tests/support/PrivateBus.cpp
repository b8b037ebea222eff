/*
 * Writes a bus configuration into a temporary folder, runs dbus-daemon on it as a child process
 * and hands back the address that the daemon prints. With --nofork the child is the daemon itself,
 * so killing it in the destructor ends the bus.
 */
#include "support/PrivateBus.h"

#include <QFile>
#include <QStandardPaths>

namespace emberpot::test {

PrivateBus::~PrivateBus() {
  if (m_daemon.state() == QProcess::NotRunning) return;
  m_daemon.kill();
  m_daemon.waitForFinished();
}

bool PrivateBus::available() {
  return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
}

QString PrivateBus::start() {
  if (!m_configDir.isValid()) return {};
  QFile config(m_configDir.filePath(QStringLiteral("bus.conf")));
  if (!config.open(QIODevice::WriteOnly)) return {};
  config.write(
      "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
      "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
      "<auth>EXTERNAL</auth><policy context=\"default\">"
      "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
      "<allow own=\"*\"/></policy></busconfig>\n");
  // Closing flushes the buffered text, so the daemon finds the whole file when it reads it.
  config.close();
  m_daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1")});
  // --print-address=1 puts the address on stdout as a line, so the first output also tells that
  // the bus is up.
  if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000)) return {};
  return QString::fromUtf8(m_daemon.readLine().trimmed());
}

}  // namespace emberpot::test
