// The real emberpot binary, launched and handed files as a user would from a terminal.
#include "AppProcess.h"
#include "platform/linux/SettingsDefaults.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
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

class LaunchTest : public AppProcess {};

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


// A DISPLAY naming no server (a stale one, or a Wayland session without XWayland) is said in one
// line instead of Qt's abort; the files still reach a running instance over the bus.
TEST_F(LaunchTest, AnUnreachableDisplayIsSaidPlainlyAndFilesAreStillHandedOver) {
  QProcessEnvironment stale = env;
  stale.remove("QT_QPA_PLATFORM");
  stale.insert("DISPLAY", ":59000");  // no server there: private servers take the lowest free numbers
  stale.insert("WAYLAND_DISPLAY", "wayland-97");
  makeFile(home() + "/keep.txt");
  QByteArray err;
  EXPECT_EQ(run({"keep.txt"}, stale, &err), 1);
  EXPECT_TRUE(err.contains("Emberpot needs an X11 display; under Wayland it runs through XWayland."))
      << err.constData();
  EXPECT_FALSE(err.contains("platform plugin")) << err.constData();
  EXPECT_EQ(err.count('\n'), 1) << err.constData();  // that line and nothing else
  EXPECT_TRUE(lexists(home() + "/keep.txt"));

  QProcess* running = start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }))
      << running->readAllStandardError().constData();
  EXPECT_EQ(run({"keep.txt"}, stale, &err), 0) << err.constData();
  EXPECT_TRUE(waitFor([&] { return lexists(home() + "/.local/share/Trash/files/keep.txt"); }));
}

// No audio server means silence, and nothing said about it.
TEST_F(LaunchTest, SaysNothingWithoutAnAudioServer) {
  QProcessEnvironment silent = env;
  silent.insert("PULSE_SERVER", "unix:" + QString::fromLocal8Bit(home()) + "/no-such-socket");
  QProcess* app = start({}, silent);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  QThread::msleep(1500);  // the output device is looked for off the main thread
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}), 0);
  ASSERT_TRUE(app->waitForFinished(10000));
  EXPECT_FALSE(app->readAllStandardError().contains("PulseAudio"));
}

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
