#pragma once

// A small desktop of a test's own: a private X server, a private session bus and openbox, on
// which real programs (a file manager, Emberpot) run and are driven with xdotool.
#include "support/PrivateXServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace emberpot::test {

class DesktopSession {
 public:
  ~DesktopSession();

  // Empty when the desktop is up; else why it cannot be (a missing program, a server that
  // did not start), for the test to skip with. Without a window manager, windows take the
  // focus as the pointer gives it.
  QString start(const QStringList& programs, bool windowManager = true,
                const QSize& screen = QSize(1280, 800));

  QProcessEnvironment& environment() { return m_env; }
  QString display() const { return m_display; }

  // A program that keeps running until the session ends.
  QProcess& launch(const QString& program, const QStringList& args,
                   const QProcessEnvironment* environment = nullptr);
  // Runs a program to its end; its standard output, trimmed.
  QByteArray run(const QString& program, const QStringList& args, int* exitCode = nullptr);
  QByteArray xdotool(const QStringList& args) { return run(QStringLiteral("xdotool"), args); }

  // The window that has the focus, as the window manager says.
  QByteArray activeWindow() { return xdotool({"getactivewindow"}); }
  QByteArray windowClass(const QByteArray& window);

  // Polls `condition` every 50 ms for up to `milliseconds`.
  static bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000);

 private:
  PrivateXServer m_server;
  QProcess m_bus;
  QString m_display;
  QProcessEnvironment m_env;
  std::vector<std::unique_ptr<QProcess>> m_programs;
};

// Whether some client holds a grab of Delete (with no modifiers) on the root window: our own
// attempt to grab it is then refused.
bool deleteKeyGrabbed(const QString& display);

}  // namespace emberpot::test
