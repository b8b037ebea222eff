#include "platform/linux/WaylandClipboardReader.h"

#include <signal.h>
#include <unistd.h>

#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "platform/linux/WaylandClipboardAccess.h"

namespace emberpot {

namespace {

// What wl-paste says when the clipboard is empty: wl-clipboard 2.1 (Debian 12), then 2.2.
bool nothingCopied(const QByteArray& diagnostic) {
  return diagnostic.contains("No selection") || diagnostic.contains("Nothing is copied");
}

}  // namespace

// One read: whether the compositor allows it, the formats on offer, then each one wanted.
class WaylandClipboardReader::Read final : public QObject {
 public:
  Read(WaylandClipboardReader& reader, const QStringList& formats, QObject* context, Done done)
      : QObject(&reader.m_reads),
        m_socket(reader.m_socket),
        m_tool(reader.m_tool),
        m_asked(formats),
        m_context(context),
        m_done(std::move(done)) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Read::timedOut);
    m_timer.start(reader.m_bound);
    m_access = new WaylandClipboardAccess(
        m_socket, [this](WaylandClipboardAccess::Answer answer) { accessAnswered(answer); }, this);
  }

  ~Read() override {
    // The reader is going: the process object goes with this one, and waits for the end.
    if (m_process && m_process->state() != QProcess::NotRunning) killGroup(*m_process);
  }

 private:
  using Outcome = ClipboardContents::Outcome;
  using Then = void (Read::*)(int exitCode, const QByteArray& out, const QByteArray& err);

  void accessAnswered(WaylandClipboardAccess::Answer answer) {
    m_access->deleteLater();
    m_access = nullptr;
    if (answer != WaylandClipboardAccess::Answer::allowed) return fail(false);
    m_path = QStandardPaths::findExecutable(m_tool);
    if (m_path.isEmpty()) return fail(true);
    run({QStringLiteral("--list-types")}, &Read::listed);
  }

  void listed(int exitCode, const QByteArray& out, const QByteArray& err) {
    if (exitCode != 0) {
      if (nothingCopied(err)) return finish({Outcome::noOwner, {}});
      return fail(false);
    }
    QStringList offered;
    for (const QByteArray& line : out.split('\n')) {
      if (!line.isEmpty()) offered.append(QString::fromUtf8(line));
    }
    if (m_asked.isEmpty()) {
      m_wanted = offered;
    } else {
      for (const QString& format : m_asked) {
        if (offered.contains(format)) m_wanted.append(format);
      }
    }
    next();
  }

  void next() {
    if (m_wanted.isEmpty()) return finish({Outcome::complete, m_got});
    // Raw bytes: no newline added, whatever the type.
    run({QStringLiteral("--no-newline"), QStringLiteral("--type"), m_wanted.first()},
        &Read::gotOne);
  }

  void gotOne(int exitCode, const QByteArray& out, const QByteArray& /*err*/) {
    const QString format = m_wanted.takeFirst();
    // A format the owner would not give (or no longer offers) is left out, as an X11 owner's
    // refusal is.
    if (exitCode == 0) m_got.append({format, out});
    next();
  }

  void run(const QStringList& arguments, Then then) {
    m_process = new QProcess(this);
    m_process->setProgram(m_path);
    m_process->setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The compositor just asked, by its path; never a socket handed to Emberpot itself.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLocal8Bit(m_socket));
    environment.remove(QStringLiteral("WAYLAND_SOCKET"));
    m_process->setProcessEnvironment(environment);
    m_process->setStandardInputFile(QProcess::nullDevice());
    // wl-paste copies through a child of its own (cat): a group of their own is killed whole.
    m_process->setChildProcessModifier([] { ::setpgid(0, 0); });
    QProcess* process = m_process;
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart && process == m_process) fail(true);
    });
    connect(process, &QProcess::finished, this,
            [this, process, then](int exitCode, QProcess::ExitStatus status) {
              if (process != m_process) return;
              m_process = nullptr;
              process->deleteLater();
              if (status != QProcess::NormalExit) return fail(false);
              (this->*then)(exitCode, process->readAllStandardOutput(),
                            process->readAllStandardError());
            });
    m_process->start();
  }

  void timedOut() {
    // A compositor that has not even listed its globals is as good as gone.
    if (m_access) return fail(false);
    finish({Outcome::noAnswer, m_got});
  }

  void fail(bool toolMissing) {
    ClipboardContents contents;
    contents.outcome = Outcome::failed;
    contents.toolMissing = toolMissing;
    finish(contents);
  }

  void finish(const ClipboardContents& contents) {
    if (m_finished) return;
    m_finished = true;
    m_timer.stop();
    stopTool();
    // Through the reader, so that an answer posted just before it goes is dropped with it.
    QMetaObject::invokeMethod(
        parent(),
        [context = m_context, done = std::move(m_done), contents] {
          if (context && done) done(contents);
        },
        Qt::QueuedConnection);
    deleteLater();
  }

  // Kills wl-paste, and keeps its process object until it has gone (on the reader, which
  // outlives this read).
  void stopTool() {
    QProcess* process = std::exchange(m_process, nullptr);
    if (!process) return;
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) return process->deleteLater();
    killGroup(*process);
    process->setParent(parent());
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
  }

  static void killGroup(QProcess& process) {
    if (process.processId() > 0) ::kill(-pid_t(process.processId()), SIGKILL);
    // In case it had not made its group yet.
    process.kill();
  }

  QByteArray m_socket;
  QString m_tool;
  QString m_path;
  QStringList m_asked;
  QStringList m_wanted;  // offered and asked for, not read yet
  QList<std::pair<QString, QByteArray>> m_got;
  QPointer<QObject> m_context;
  Done m_done;
  QTimer m_timer;
  WaylandClipboardAccess* m_access = nullptr;
  QProcess* m_process = nullptr;
  bool m_finished = false;
};

bool WaylandClipboardReader::waylandSession() {
  return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         qEnvironmentVariable("XDG_SESSION_TYPE")
                 .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<ClipboardReader> WaylandClipboardReader::forSession() {
  if (!waylandSession()) return nullptr;
  return std::make_unique<WaylandClipboardReader>();
}

QByteArray WaylandClipboardReader::socketPath(const QByteArray& display,
                                              const QByteArray& runtimeDir) {
  const QByteArray name = display.isEmpty() ? QByteArray("wayland-0") : display;
  if (name.startsWith('/')) return name;
  if (runtimeDir.isEmpty()) return {};
  return runtimeDir + '/' + name;
}

WaylandClipboardReader::WaylandClipboardReader(const QByteArray& display, QString tool,
                                               std::chrono::milliseconds bound)
    : m_socket(socketPath(display, qgetenv("XDG_RUNTIME_DIR"))),
      m_tool(std::move(tool)),
      m_bound(bound) {}

// The reads go with m_reads, their processes killed; answers posted to it are dropped.
WaylandClipboardReader::~WaylandClipboardReader() = default;

void WaylandClipboardReader::read(const QStringList& formats, QObject* context, Done done) {
  new Read(*this, formats, context, std::move(done));
}

}  // namespace emberpot
