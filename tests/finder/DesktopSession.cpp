/*
 * Builds a desktop from real processes and runs programs on it. start() brings up the X server,
 * then the bus, then openbox, and gathers in m_env what points a program at them; launch(),
 * launchHeard() and run() hand that environment on, so they come after it. Launched programs live
 * in m_programs until the destructor ends them, while run() waits for its own. The two functions
 * at the end take only a display name and ask its server over a connection of their own.
 */
#include "DesktopSession.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <iostream>

namespace emberpot::test {

// Newest first, so that an openbox launched by start() outlasts the programs it manages, and the
// bus outlasts them all. m_server is the first member and so the last destroyed: the display is
// there throughout.
DesktopSession::~DesktopSession() {
  for (auto it = m_programs.rbegin(); it != m_programs.rend(); ++it) {
    (*it)->terminate();
    if (!(*it)->waitForFinished(3000)) {
      (*it)->kill();
      (*it)->waitForFinished();
    }
  }
  m_bus.kill();
  m_bus.waitForFinished();
}

QString DesktopSession::start(const QStringList& programs, bool windowManager,
                              const QSize& screen) {
  for (const QString& program :
       programs + QStringList{"Xvfb", "dbus-daemon", "openbox", "xdotool"}) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return program + " is not installed";
  }
  m_display = m_server.start(screen);
  if (m_display.isEmpty()) return QStringLiteral("Xvfb did not start");

  m_env = QProcessEnvironment::systemEnvironment();
  m_env.insert("DISPLAY", m_display);
  m_env.insert("XDG_SESSION_TYPE", "x11");
  m_env.insert("QT_QPA_PLATFORM", "xcb");
  m_env.insert("NO_AT_BRIDGE", "1");
  m_env.remove("WAYLAND_DISPLAY");
  m_env.remove("DBUS_SESSION_BUS_ADDRESS");
  // What the bus starts (the accessibility bus and its registry) runs on this desktop's
  // display, not on the one the whole test run shares.
  m_bus.setProcessEnvironment(m_env);
  // --nofork keeps the daemon as this QProcess's own child, so that the destructor's kill()
  // reaches it; --print-address=1 writes the address to standard output, where it is read below.
  m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
  if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(10000))
    return QStringLiteral("dbus-daemon did not start");
  m_env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(m_bus.readLine().trimmed()));

  if (!windowManager) return {};
  QProcess& openbox = launch(QStringLiteral("openbox"), {});
  // The check window names itself once openbox manages the screen; a failed xprop says nothing.
  const bool managed = waitFor([&] {
    int code = 1;
    const QByteArray check =
        run(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}, &code);
    // xprop can end with 0 for a property that is not set, so its text counts too.
    return (code == 0 && check.contains("window id")) || openbox.state() == QProcess::NotRunning;
  });
  // Asked before `managed`, which the wait also makes true for an openbox that is not running.
  if (openbox.state() == QProcess::NotRunning) return QStringLiteral("openbox exited at start");
  return managed ? QString() : QStringLiteral("openbox did not start");
}

QProcess& DesktopSession::launch(const QString& program, const QStringList& args,
                                 const QProcessEnvironment* environment) {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(environment ? *environment : m_env);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->start(program, args);
  process->waitForStarted();
  // The vector may move its pointers as it grows but not the QProcess itself, so the references
  // handed out, and the addresses said() uses as keys, stay valid.
  m_programs.push_back(std::move(process));
  return *m_programs.back();
}

QProcess& DesktopSession::launchHeard(const QString& program, const QStringList& args,
                                      const QProcessEnvironment* environment) {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(environment ? *environment : m_env);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setReadChannel(QProcess::StandardError);
  process->start(program, args);
  process->waitForStarted();
  m_programs.push_back(std::move(process));
  return *m_programs.back();
}

QByteArray DesktopSession::said(QProcess& program) {
  // The pipe is read as the event loop sees data come; the tests' waits run none of their own.
  QCoreApplication::processEvents();
  const QByteArray more = program.readAllStandardError();
  std::cerr << more.constData() << std::flush;  // still in the test's log
  // Adds to what earlier calls read and returns the whole: after "a" and then "b" the second call
  // gives "ab", so callers can compare counts between calls.
  return m_said[&program] += more;
}

QByteArray DesktopSession::run(const QString& program, const QStringList& args, int* exitCode) {
  QProcess process;
  process.setProcessEnvironment(m_env);
  process.start(program, args);
  const bool finished = process.waitForFinished(20000);
  if (!finished) {
    process.kill();
    process.waitForFinished();
  }
  if (exitCode) {
    *exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
  return process.readAllStandardOutput().trimmed();
}

QByteArray DesktopSession::windowClass(const QByteArray& window) {
  return run(QStringLiteral("xprop"), {"-id", QString::fromLatin1(window), "WM_CLASS"});
}

// Counts only the sleeps: 10000 ms is 200 of them, and a slow condition makes the wait longer. The
// check after the loop catches what came true during the last sleep, and makes a wait of 0 ms a
// single check.
bool DesktopSession::waitFor(const std::function<bool()>& condition, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 50) {
    if (condition()) return true;
    QThread::msleep(50);
  }
  return condition();
}

namespace {

// The first keycode of Delete on the server `c` talks to; XCB_NO_SYMBOL when there is none.
xcb_keycode_t deleteKeyCodeOn(xcb_connection_t* c) {
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, XK_Delete);
  const xcb_keycode_t code = codes ? codes[0] : xcb_keycode_t(XCB_NO_SYMBOL);
  std::free(codes);
  xcb_key_symbols_free(symbols);
  return code;
}

}  // namespace

bool deleteKeyGrabbed(const QString& display) {
  xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return false;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_keycode_t code = deleteKeyCodeOn(c);
  bool refused = false;
  // Keycode 0 in a grab stands for any key, so without this test a keyboard with no Delete would
  // have the request ask for them all.
  if (code != XCB_NO_SYMBOL) {
    // The checked request waits for the server's answer. No error means that our own grab was
    // granted, and it lasts until the disconnect.
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_grab_key_checked(c, 0, root, 0, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    refused = error != nullptr;
    std::free(error);
  }
  xcb_disconnect(c);  // takes our own grab with it
  return refused;
}

int deleteKeyCode(const QString& display) {
  xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
  // 0 stands for a failed connection as well as a keyboard without Delete, since XCB_NO_SYMBOL is
  // 0.
  const int code = xcb_connection_has_error(c) ? 0 : deleteKeyCodeOn(c);
  xcb_disconnect(c);
  return code;
}

}  // namespace emberpot::test
