#pragma once

// A session bus of a test's own that starts the built emberpot through its service file, and
// the launchers that call it: ones that wait for the answer and ones that send and leave.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

namespace emberpot::test {

class LauncherBus {
 public:
  enum class Reach {
    // Its socket is in a folder only we may enter, as a login's /run/user/UID/bus is.
    ourUserOnly,
    // Its socket is in /tmp and its policy lets every user connect.
    everyone,
  };

  LauncherBus() = default;
  ~LauncherBus();
  LauncherBus(const LauncherBus&) = delete;
  LauncherBus& operator=(const LauncherBus&) = delete;

  // Starts the daemon in `environment`, which the programs it starts inherit; its address, or
  // empty when it did not start.
  QString start(Reach reach, const QProcessEnvironment& environment);
  QString address() const { return m_address; }

  // A call that leaves the bus at once: "Activate", "Open URI", "ActivateAction NAME", each
  // with an optional startup id last ("token:…" for a Wayland activation token). True when
  // the bus took it and has seen the caller go. As the unprivileged user 65534 when `asNobody`
  // (root only).
  bool sendAndLeave(const QStringList& call, bool asNobody = false);

  struct Answer {
    bool ok = false;
    QByteArray text;  // what gdbus printed
  };
  // A call that waits for its answer, made with gdbus: METHOD and its arguments as gdbus takes
  // them. gdbus reads the object's description first.
  Answer callAndWait(const QStringList& methodAndArgs, bool asNobody = false);
  // The same call as sendAndLeave(), sent at once and waiting for its answer, as a desktop shell
  // makes it.
  Answer sendAndWait(const QStringList& call);

  // The pid of the owner of Emberpot's name, or 0.
  uint emberpotPid();
  // Ends the Emberpot that owns the name, if one does, and waits until it is gone.
  void stopEmberpot();

  // Holds the process `pid` still while it lives: calls to it wait in its socket, so that a
  // caller is surely gone by the time it can ask who that was.
  class Freeze {
   public:
    explicit Freeze(uint pid);
    ~Freeze();
    Freeze(const Freeze&) = delete;
    Freeze& operator=(const Freeze&) = delete;

   private:
    uint m_pid;
  };

 private:
  QTemporaryDir m_dir;
  QProcess m_daemon;
  // Whether `name` has an owner on the bus.
  bool owned(const QString& name);

  QString m_address;
};

// The main windows (not the tile) that are on screen on the display of `environment`.
QList<quint32> visibleMainWindows(const QProcessEnvironment& environment);

}  // namespace emberpot::test
