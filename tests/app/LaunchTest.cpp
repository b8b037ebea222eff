// Runs the real emberpot binary on a private session bus, as a user would from a terminal.
#include "platform/SettingsDefaults.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using emberpot::test::home;
using emberpot::test::makeFile;
using emberpot::test::lexists;
using emberpot::SettingsDefaults;

namespace {

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(bus.waitForStarted());
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    address = bus.readLine().trimmed();
    env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(address));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
  }
  void TearDown() override {
    for (QProcess* p : running) {
      p->kill();
      p->waitForFinished();
      delete p;
    }
    bus.kill();
    bus.waitForFinished();
  }

  QProcess* start(const QStringList& args, const QProcessEnvironment& environment) {
    auto* p = new QProcess;
    p->setProcessEnvironment(environment);
    p->setWorkingDirectory(QString::fromLocal8Bit(home()));
    p->start(EMBERPOT_BINARY, args);
    EXPECT_TRUE(p->waitForStarted());
    running.append(p);
    return p;
  }

  // Runs emberpot to the end and returns its exit code.
  int run(const QStringList& args, const QProcessEnvironment& environment, QByteArray* err = nullptr) {
    QProcess* p = start(args, environment);
    EXPECT_TRUE(p->waitForFinished(20000));
    if (err) *err = p->readAllStandardError();
    return p->exitCode();
  }

  // Calls a method of the running instance with gdbus; returns gdbus's exit code.
  int callBus(const QStringList& methodAndArgs, QByteArray* err = nullptr) {
    QProcess call;
    call.setProcessEnvironment(env);
    call.start("gdbus", QStringList{"call", "--session", "--dest", "org.emberpot.Emberpot",
                                    "--object-path", "/org/emberpot/Emberpot", "--method"} +
                            methodAndArgs);
    EXPECT_TRUE(call.waitForFinished(20000));
    if (err) *err = call.readAllStandardError();
    return call.exitCode();
  }

  bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
      if (condition()) return true;
      QThread::msleep(50);
    }
    return false;
  }

  QProcess bus;
  QByteArray address;
  QProcessEnvironment env;
  QList<QProcess*> running;
};

}  // namespace

TEST_F(LaunchTest, FeedsFilesAndLaterRunsHandTheirsOver) {
  const QByteArray names[] = {"a.txt", "we ird.txt", "new\nline.txt", "per%cent.txt"};
  QStringList args;
  for (const QByteArray& n : names) {
    makeFile(home() + "/" + n);
    args << QString::fromUtf8(n);  // relative to the working directory
  }
  QProcess* first = start(args, env);
  const QByteArray files = home() + "/.local/share/Trash/files/";
  ASSERT_TRUE(waitFor([&] {
    for (const QByteArray& n : names) {
      if (!lexists(files + n)) return false;
    }
    return true;
  })) << first->readAllStandardError().constData();
  for (const QByteArray& n : names) EXPECT_FALSE(lexists(home() + "/" + n));

  // A second run hands its (relative) file to the first and exits 0.
  QDir().mkpath(QString::fromLocal8Bit(home() + "/sub"));
  makeFile(home() + "/sub/b.txt");
  QProcessEnvironment second = env;
  EXPECT_EQ(run({"sub/b.txt"}, second), 0);
  EXPECT_TRUE(waitFor([&] { return lexists(files + "b.txt"); }));
  EXPECT_EQ(first->state(), QProcess::Running);

  // It quits through its D-Bus action, and the caller hears that it was done.
  QByteArray err;
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}, &err), 0)
      << err.constData();
  EXPECT_TRUE(first->waitForFinished(10000));
  EXPECT_EQ(first->exitCode(), 0);
}

// Handing files over means the running instance has them: a later run does not wait for the
// questions the batch raises there, so it never reports as refused what is then fed.
TEST_F(LaunchTest, HandOverReturnsWhileTheRunningOneAsks) {
  const QString conf = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf";
  SettingsDefaults(conf).setString(QStringLiteral("settings.mode"), QStringLiteral("dissolve"));
  QProcess* first = start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));

  makeFile(home() + "/melt.txt");
  QElapsedTimer timer;
  timer.start();
  QByteArray err;
  EXPECT_EQ(run({"melt.txt"}, env, &err), 0) << err.constData();
  EXPECT_LT(timer.elapsed(), 5000);
  EXPECT_TRUE(lexists(home() + "/melt.txt")) << "nobody has answered the dissolve question yet";
  EXPECT_EQ(first->state(), QProcess::Running);
}

// A file URI that names another machine never feeds the local file of the same path.
TEST_F(LaunchTest, FileUrisOfOtherHostsAreRefused) {
  QProcess* first = start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  makeFile(home() + "/mine.txt");
  const QString uri = "file://elsewhere.example" + QString::fromLocal8Bit(home()) + "/mine.txt";
  QByteArray err;
  EXPECT_NE(callBus({"org.freedesktop.Application.Open", "['" + uri + "']", "{}"}, &err), 0);
  EXPECT_TRUE(err.contains("Only local file URIs")) << err.constData();
  const QString local = "file://localhost" + QString::fromLocal8Bit(home()) + "/mine.txt";
  EXPECT_EQ(callBus({"org.freedesktop.Application.Open", "['" + local + "']", "{}"}), 0);
  EXPECT_TRUE(waitFor([&] { return !lexists(home() + "/mine.txt"); }));
  EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(LaunchTest, CommandLineWithoutADisplay) {
  QProcessEnvironment bare = env;
  bare.remove("QT_QPA_PLATFORM");
  QByteArray err;
  EXPECT_EQ(run({"--help"}, bare), 0);
  EXPECT_EQ(run({"--version"}, bare), 0);
  EXPECT_EQ(run({"--bogus"}, bare, &err), 2);
  EXPECT_TRUE(err.contains("unknown option --bogus"));
  makeFile(home() + "/stay.txt");
  EXPECT_EQ(run({"stay.txt"}, bare, &err), 1);
  EXPECT_TRUE(err.contains("no display")) << err.constData();
  EXPECT_TRUE(lexists(home() + "/stay.txt"));
}

#include <QCryptographicHash>

// A FIFO named like a picture is fed like any other file, and a FIFO where a file manager keeps
// a thumbnail is never read: making thumbnails never holds up quitting, however long a writer
// keeps them waiting.
TEST_F(LaunchTest, FifosNeverHoldUpQuitting) {
  const QByteArray fifo = home() + "/photo.png";
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
  const QByteArray notes = home() + "/notes.txt";
  ASSERT_TRUE(makeFile(notes));
  const QByteArray uri = "file://" + notes;  // the temporary home needs no escaping
  const QByteArray cacheFolder = qgetenv("XDG_CACHE_HOME") + "/thumbnails/normal";
  ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(cacheFolder)));
  const QByteArray entry =
      cacheFolder + '/' + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
  ASSERT_EQ(mkfifo(entry.constData(), 0600), 0);

  QProcess* first = start({"photo.png", "notes.txt"}, env);
  const QByteArray files = home() + "/.local/share/Trash/files/";
  ASSERT_TRUE(waitFor([&] { return lexists(files + "photo.png") && lexists(files + "notes.txt"); }))
      << first->readAllStandardError().constData();
  struct stat st {};
  ASSERT_EQ(lstat((files + "photo.png").constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  QByteArray err;
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}, &err), 0)
      << err.constData();
  EXPECT_TRUE(first->waitForFinished(3000));
  EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first->exitCode(), 0);
}
