#pragma once

// A small desktop of a test's own: a private X server, a private session bus and openbox, on
// which real programs (a file manager, Emberpot) run and are driven with xdotool.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "support/PrivateXServer.h"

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
  // The same, with what the program writes to its standard error kept for said().
  QProcess& launchHeard(const QString& program, const QStringList& args,
                        const QProcessEnvironment* environment = nullptr);
  // All that a program started with launchHeard() has written to its standard error so far
  // (passed on to the test's own as it comes).
  QByteArray said(QProcess& program);
  // Runs a program to its end; its standard output, trimmed. The exit code is -1 for one that
  // did not start, crashed or did not end within 20 s.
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
  std::map<QProcess*, QByteArray> m_said;
};

// Whether some client holds a grab of Delete (with no modifiers) on the root window: our own
// attempt to grab it is then refused.
bool deleteKeyGrabbed(const QString& display);
// The keycode Delete has on `display` (0 when there is none): what the key tap's debug lines name.
int deleteKeyCode(const QString& display);

}  // namespace emberpot::test
