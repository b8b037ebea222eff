/*
 * Runs a headless sway in a temporary folder that serves as its home, its runtime directory and
 * the place of its configuration. start() must succeed first, since it stores the socket path that
 * copy() and offered() pass to wl-copy and wl-paste. One wl-copy process at a time holds the
 * clipboard, and copy() asks offered() whether the compositor shows the new type.
 */
#include "support/PrivateWaylandCompositor.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace emberpot::test {

namespace {

constexpr uid_t kNobody = 65534;

// WAYLAND_SOCKET has to go: libwayland prefers an inherited descriptor named there to
// WAYLAND_DISPLAY, and the client would talk to another compositor.
QProcessEnvironment clientEnvironment(const QByteArray& socket) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLocal8Bit(socket));
  environment.remove(QStringLiteral("WAYLAND_SOCKET"));
  return environment;
}

}  // namespace

// The clipboard holder goes before the compositor it is connected to. For a process that was never
// started both calls do nothing.
PrivateWaylandCompositor::~PrivateWaylandCompositor() {
  for (QProcess* process : {&m_copy, &m_sway}) {
    process->kill();
    process->waitForFinished();
  }
}

bool PrivateWaylandCompositor::available() {
  for (const char* tool : {"sway", "wl-copy", "wl-paste"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
  }
  // setpriv is needed only as root, where start() uses it to drop to another user.
  return geteuid() != 0 || !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

QByteArray PrivateWaylandCompositor::start() {
  if (!available() || !m_dir.isValid()) return {};
  const QString dir = m_dir.path();
  // Told by sway itself once it serves clients: the socket's name, which it picks.
  QFile script(dir + QStringLiteral("/ready.sh"));
  QFile config(dir + QStringLiteral("/config"));
  if (!script.open(QIODevice::WriteOnly) || !config.open(QIODevice::WriteOnly)) return {};
  // The name is written to a side file and then renamed, so whoever sees "ready" also finds the
  // full name in it.
  script.write(
      "printf %s \"$WAYLAND_DISPLAY\" > \"$XDG_RUNTIME_DIR/ready.new\"\n"
      "mv \"$XDG_RUNTIME_DIR/ready.new\" \"$XDG_RUNTIME_DIR/ready\"\n");
  config.write("xwayland disable\nexec sh " + QFile::encodeName(script.fileName()) + "\n");
  script.close();
  config.close();

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY", "SWAYSOCK"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
  environment.insert(QStringLiteral("HOME"), dir);
  environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
  environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
  environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
  m_sway.setProcessEnvironment(environment);
  m_sway.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_sway.setStandardOutputFile(QProcess::nullDevice());
  const QStringList swayArguments{QStringLiteral("-c"), config.fileName()};
  if (geteuid() == 0) {
    // A QTemporaryDir is open to its owner alone, so the folder is handed over too: sway must read
    // its files there and create the socket.
    for (const QString& path : {dir, script.fileName(), config.fileName()}) {
      if (::chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0) return {};
    }
    m_sway.start(QStringLiteral("setpriv"),
                 QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", "sway"} +
                     swayArguments);
  } else {
    m_sway.start(QStringLiteral("sway"), swayArguments);
  }
  if (!m_sway.waitForStarted()) return {};
  QFile ready(dir + QStringLiteral("/ready"));
  // The wait also ends when sway exits early, rather than lasting the full 20 s; the missing file
  // then makes the open below fail.
  if (!QTest::qWaitFor([&] { return ready.exists() || m_sway.state() == QProcess::NotRunning; },
                       20000))
    return {};
  if (!ready.open(QIODevice::ReadOnly)) return {};
  const QByteArray name = ready.readAll();
  if (name.isEmpty()) return {};
  // A Wayland client takes an absolute path as it is, without its own XDG_RUNTIME_DIR: "/tmp/x"
  // and "wayland-1" give "/tmp/x/wayland-1".
  m_socket = QFile::encodeName(dir) + '/' + name;
  return m_socket;
}

bool PrivateWaylandCompositor::copy(const QByteArray& type, const QByteArray& bytes) {
  // A QProcess cannot be started again while it runs, so the previous holder ends first.
  m_copy.kill();
  m_copy.waitForFinished();
  m_copy.setProcessEnvironment(clientEnvironment(m_socket));
  m_copy.setProcessChannelMode(QProcess::ForwardedChannels);
  m_copy.start(QStringLiteral("wl-copy"), {"--foreground", "--type", QString::fromLatin1(type)});
  if (!m_copy.waitForStarted()) return false;
  m_copy.write(bytes);
  // wl-copy reads its input to the end, which it sees only once this side is closed.
  m_copy.closeWriteChannel();
  return QTest::qWaitFor([&] { return offered().contains(type); }, 10000);
}

QList<QByteArray> PrivateWaylandCompositor::offered() {
  QProcess paste;
  paste.setProcessEnvironment(clientEnvironment(m_socket));
  paste.start(QStringLiteral("wl-paste"), {"--list-types"});
  if (!paste.waitForFinished(10000) || paste.exitCode() != 0) return {};
  QList<QByteArray> types = paste.readAllStandardOutput().split('\n');
  // Each line ends in a newline, so splitting "a\nb\n" leaves an empty last entry.
  types.removeAll(QByteArray());
  return types;
}

}  // namespace emberpot::test
