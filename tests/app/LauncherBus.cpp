/*
 * Runs a private D-Bus daemon for a test and drives it through short-lived command-line programs
 * instead of a connection of its own. start() writes the service file and the bus configuration
 * into a temporary folder, launches the daemon and keeps the address it prints; the calls pass
 * that address on, so start() has to succeed first. Questions about who owns a name go to the bus
 * through gdbus, and the answers are read from its printed text. The waits are polling loops over
 * those questions.
 */
#include "LauncherBus.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <vector>

#include "support/TempHome.h"

namespace emberpot::test {

namespace {

// Runs `program` with `args` to its end, as the unprivileged user when `asNobody`; its exit
// status 0, and what it printed.
std::pair<bool, QByteArray> runProgram(const QString& program, const QStringList& args,
                                       bool asNobody) {
  if (!asNobody) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool done = p.waitForFinished(20000);
    return {done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll()};
  }
  QTemporaryFile output;
  if (!output.open()) return {false, "no output file"};
  // execv() does not search PATH, so the program is looked up here; if nothing is found, the name
  // is tried as given.
  QList<QByteArray> words = {QStandardPaths::findExecutable(program).toLocal8Bit()};
  if (words[0].isEmpty()) words[0] = program.toLocal8Bit();
  for (const QString& a : args) words.append(a.toUtf8());
  std::vector<char*> argv;
  // These pointers lead into the byte arrays in `words`, which must stay alive and unchanged until
  // the exec.
  for (QByteArray& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int fd = output.handle();
  // Everything is ready before the fork: the child only redirects its output and execs.
  const bool ok = runUnprivileged([&] {
    // The copies on descriptors 1 and 2 stay open across the exec, even if `fd` itself is marked
    // close-on-exec.
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only if execv() failed, as a successful one does not return.
    return false;
  });
  // The child writes through the same open file and so moves the shared offset; reading starts
  // again from the beginning.
  output.seek(0);
  return {ok, output.readAll()};
}

}  // namespace

LauncherBus::~LauncherBus() {
  // Has to come before the daemon is killed, because the pid is asked of the bus.
  stopEmberpot();
  if (m_daemon.state() == QProcess::NotRunning) return;
  m_daemon.kill();
  m_daemon.waitForFinished();
}

QString LauncherBus::start(Reach reach, const QProcessEnvironment& environment) {
  if (!m_dir.isValid()) return {};
  const QString services = m_dir.filePath(QStringLiteral("services"));
  const QString run = m_dir.filePath(QStringLiteral("run"));
  QDir().mkpath(services);
  QDir().mkpath(run);
  // Done before the daemon starts, so the socket is created in a folder already closed to others.
  QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (!writeFile(services + "/org.emberpot.Emberpot.service",
                 "[D-BUS Service]\nName=org.emberpot.Emberpot\nExec=" EMBERPOT_BINARY
                 " --dbus-service\n")) {
    return {};
  }
  // Both forms let the daemon choose the socket's name, so the address to connect to is known only
  // once it is printed.
  const QByteArray listen =
      reach == Reach::ourUserOnly ? "unix:dir=" + QFile::encodeName(run) : "unix:tmpdir=/tmp";
  // Without this rule dbus-daemon turns away ordinary users other than the one it runs as.
  const QByteArray everyone = reach == Reach::everyone ? "<allow user=\"*\"/>" : "";
  const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
  if (!writeFile(
          config,
          "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
          "<busconfig><type>session</type><listen>" +
              listen +
              "</listen><auth>EXTERNAL</auth>"
              "<servicedir>" +
              QFile::encodeName(services) +
              "</servicedir>"
              "<policy context=\"default\">" +
              everyone +
              "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
              "<allow own=\"*\"/></policy></busconfig>\n")) {
    return {};
  }
  m_daemon.setProcessEnvironment(environment);
  // With --nofork the daemon stays the process that m_daemon holds, so its state can be checked
  // and it can be killed; the address comes on standard output.
  m_daemon.start(QStringLiteral("dbus-daemon"),
                 {"--config-file=" + config, "--nofork", "--print-address=1"});
  if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000)) return {};
  m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
  return m_address;
}

bool LauncherBus::sendAndLeave(const QStringList& call, bool asNobody) {
  const auto [ok, out] =
      runProgram(QStringLiteral(SEND_AND_LEAVE), QStringList{m_address} + call, asNobody);
  const QString caller = QString::fromUtf8(out.trimmed());
  // The helper's output is taken as its unique bus name, which begins with a colon.
  if (!ok || !caller.startsWith(u':')) return false;
  // Up to 200 checks with 50 ms between them: at least 10 seconds before giving up.
  for (int i = 0; i < 200 && owned(caller); ++i) QThread::msleep(50);
  return !owned(caller);
}

LauncherBus::Answer LauncherBus::sendAndWait(const QStringList& call) {
  const auto [ok, text] =
      runProgram(QStringLiteral(SEND_AND_LEAVE), QStringList{"--wait", m_address} + call, false);
  return {ok, text};
}

bool LauncherBus::owned(const QString& name) {
  const auto [ok, out] =
      runProgram(QStringLiteral("gdbus"),
                 {"call", "--address", m_address, "--dest", "org.freedesktop.DBus", "--object-path",
                  "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner", name},
                 false);
  return ok && out.contains("true");
}

LauncherBus::Freeze::Freeze(uint pid) : m_pid(pid) {
  // Zero means no process was found, and kill() with pid 0 would stop the test's own process
  // group.
  if (m_pid != 0) kill(pid_t(m_pid), SIGSTOP);
}

LauncherBus::Freeze::~Freeze() {
  if (m_pid != 0) kill(pid_t(m_pid), SIGCONT);
}

LauncherBus::Answer LauncherBus::callAndWait(const QStringList& methodAndArgs, bool asNobody) {
  const auto [ok, text] =
      runProgram(QStringLiteral("gdbus"),
                 QStringList{"call", "--address", m_address, "--dest", "org.emberpot.Emberpot",
                             "--object-path", "/org/emberpot/Emberpot", "--method"} +
                     methodAndArgs,
                 asNobody);
  return {ok, text};
}

uint LauncherBus::emberpotPid() {
  const auto [ok, out] =
      runProgram(QStringLiteral("gdbus"),
                 {"call", "--address", m_address, "--dest", "org.freedesktop.DBus", "--object-path",
                  "/org/freedesktop/DBus", "--method",
                  "org.freedesktop.DBus.GetConnectionUnixProcessID", "org.emberpot.Emberpot"},
                 false);
  // The bus answers with an error when the name has no owner.
  if (!ok) return 0;
  // "(uint32 1234,)"
  const qsizetype space = out.indexOf(' ');
  const qsizetype comma = out.indexOf(',');
  // In the example the space is at 7 and the comma at 12, so 4 characters from 8 give 1234. A
  // missing space or comma gives 0.
  return space < 0 || comma < space ? 0 : out.mid(space + 1, comma - space - 1).toUInt();
}

void LauncherBus::stopEmberpot() {
  if (m_address.isEmpty() || m_daemon.state() == QProcess::NotRunning) return;
  const uint pid = emberpotPid();
  if (pid == 0) return;
  kill(pid_t(pid), SIGTERM);
  // Also ends if another process has taken the name by then, since only the signalled pid is
  // waited for.
  for (int i = 0; i < 200 && emberpotPid() == pid; ++i) QThread::msleep(50);
}

QList<quint32> visibleMainWindows(const QProcessEnvironment& environment) {
  const auto run = [&environment](const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(program, args);
    p.waitForFinished(20000);
    return p.readAllStandardOutput();
  };
  QList<quint32> out;
  for (const QByteArray& id :
       run("xdotool", {"search", "--onlyvisible", "--name", "^Emberpot$"}).split('\n')) {
    // The output ends in a newline, so the split leaves an empty last piece.
    if (id.trimmed().isEmpty()) continue;
    // The tile bears the same name, as a dock.
    if (run("xprop", {"-id", QString::fromLatin1(id.trimmed()), "_NET_WM_WINDOW_TYPE"})
            .contains("_DOCK"))
      continue;
    out.append(id.trimmed().toUInt());
  }
  return out;
}

}  // namespace emberpot::test
