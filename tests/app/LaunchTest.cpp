// The real emberpot binary, launched and handed files as a user would from a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "AppProcess.h"
#include "platform/linux/SettingsDefaults.h"
#include "support/PrivateBus.h"
#include "support/TempHome.h"

using emberpot::SettingsDefaults;
using emberpot::test::home;
using emberpot::test::lexists;
using emberpot::test::makeFile;

class LaunchTest : public AppProcess {
 protected:
  static QString settingsFile() {
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf";
  }
};

namespace {

// What the desktop would show; records each Notify call.
class NotificationRecorder : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  QStringList summaries;
  QStringList bodies;

 public slots:
  uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
              const QStringList&, const QVariantMap&, int) {
    summaries << summary;
    bodies << body;
    return uint(summaries.size());
  }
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
  const QString conf =
      QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf";
  SettingsDefaults(conf).setString(QStringLiteral("settings.mode"), QStringLiteral("dissolve"));
  QProcess* first = start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));

  makeFile(home() + "/melt.txt");
  QByteArray err;
  // The question is never answered here: a run that waited for it would not end at all.
  EXPECT_EQ(run({"melt.txt"}, env, &err), 0) << err.constData();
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
  stale.insert("DISPLAY",
               ":59000");  // no server there: private servers take the lowest free numbers
  stale.insert("WAYLAND_DISPLAY", "wayland-97");
  makeFile(home() + "/keep.txt");
  QByteArray err;
  EXPECT_EQ(run({"keep.txt"}, stale, &err), 1);
  EXPECT_TRUE(
      err.contains("Emberpot needs an X11 display; under Wayland it runs through XWayland."))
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
  // The output device is looked for off the main thread; the app's debug line tells when
  // that search (and whatever the audio backend says during it) is over.
  silent.insert("QT_LOGGING_RULES", "org.emberpot.Emberpot.sound.debug=true");
  QProcess* app = start({}, silent);
  QByteArray said;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        said += app->readAllStandardError();
        return said.contains("output device: \"none\"");
      },
      20000))
      << said.constData();
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}), 0);
  ASSERT_TRUE(app->waitForFinished(10000));
  said += app->readAllStandardError();
  EXPECT_FALSE(said.contains("PulseAudio")) << said.constData();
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

// Something other than a regular file where the settings are kept (a FIFO, a link to one; a FIFO
// where QSettings-style writers take their lock) used to hold the start for good, after the bus
// name was taken, so that every later run waited too. The app starts, says what it cannot read,
// feeds what later runs hand it, quits, and leaves what was there as it was.
TEST_F(LaunchTest, WhatIsNotARegularFileWhereTheSettingsAreNeverHoldsItUp) {
  const QByteArray conf = QFile::encodeName(settingsFile());
  const QByteArray folder = conf.left(conf.lastIndexOf('/'));
  const QByteArray fifo = folder + "/pipe";
  const struct {
    const char* what;
    QByteArray place;
    bool link;
    const char* said;  // on standard error
  } cases[] = {
      {"a FIFO as the settings", conf, false, "cannot be read (it is not a regular file)"},
      {"a link to a FIFO as the settings", conf, true, "cannot be read (it is not a regular file)"},
      {"a FIFO as the settings' lock", conf + ".lock", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    ASSERT_EQ(c.link ? symlink(fifo.constData(), c.place.constData())
                     : rename(fifo.constData(), c.place.constData()),
              0);

    QProcess* app = start({}, env);
    ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
    QByteArray err;
    ASSERT_EQ(callBus({"org.freedesktop.Application.Activate", "{}"}, &err), 0) << err.constData();
    const QByteArray name = QByteArray("fed-") + QByteArray::number(&c - cases) + ".txt";
    makeFile(home() + "/" + name);
    EXPECT_EQ(run({QString::fromUtf8(name)}, env, &err), 0) << err.constData();
    EXPECT_TRUE(waitFor([&] { return lexists(home() + "/.local/share/Trash/files/" + name); }));

    EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}, &err), 0)
        << err.constData();
    EXPECT_TRUE(app->waitForFinished(10000));
    if (app->state() != QProcess::NotRunning) {
      app->kill();
      app->waitForFinished();
    }
    const QByteArray said = app->readAllStandardError();
    if (*c.said) {
      EXPECT_TRUE(said.contains(c.said)) << said.constData();
    }
    struct stat st {};
    ASSERT_EQ(lstat(c.place.constData(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), c.link);
    ASSERT_EQ(stat(c.place.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left as it was";
    QDir(QString::fromLocal8Bit(folder)).removeRecursively();
  }
}

// Two logins (or two buses) with one home: each instance would write the history it holds over
// the other's. The second one refuses, where it is seen from the terminal and from the desktop;
// the first keeps every record, and once it has quit another can start.
TEST_F(LaunchTest, ASecondInstanceOnAnotherBusRefusesAndTheFirstKeepsItsRecords) {
  emberpot::test::PrivateBus otherBus;
  const QString otherAddress = otherBus.start();
  ASSERT_FALSE(otherAddress.isEmpty());
  QDBusConnection desktop = QDBusConnection::connectToBus(otherAddress, "other desktop");
  NotificationRecorder notifications;
  ASSERT_TRUE(desktop.registerObject("/org/freedesktop/Notifications", &notifications,
                                     QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(desktop.registerService("org.freedesktop.Notifications"));
  QProcessEnvironment other = env;
  other.insert("DBUS_SESSION_BUS_ADDRESS", otherAddress);

  makeFile(home() + "/first.txt");
  QProcess* first = start({"first.txt"}, env);
  const QByteArray files = home() + "/.local/share/Trash/files/";
  ASSERT_TRUE(waitFor([&] { return lexists(files + "first.txt"); }))
      << first->readAllStandardError().constData();

  makeFile(home() + "/second.txt");
  QProcess* second = start({"second.txt"}, other);
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(second->exitCode(), 1);
  EXPECT_EQ(second->readAllStandardError(),
            "emberpot: another Emberpot (on another session bus or login) is using " +
                QFile::encodeName(settingsFile()) + "; quit it first.\n");
  EXPECT_EQ(notifications.summaries, QStringList{"Emberpot is already running"});
  EXPECT_EQ(notifications.bodies,
            QStringList{"Another Emberpot (on another session bus or login) is using " +
                        settingsFile() + ". Quit it first."});
  EXPECT_TRUE(lexists(home() + "/second.txt")) << "not fed by the one that refused";

  // The first goes on, and what it stores holds both of its batches.
  makeFile(home() + "/third.txt");
  QByteArray err;
  EXPECT_EQ(run({"third.txt"}, env, &err), 0) << err.constData();
  EXPECT_TRUE(waitFor(
      [&] { return emberpot::SettingsDefaults(settingsFile()).integer("ledger.count") == 2; }));
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}, &err), 0)
      << err.constData();
  ASSERT_TRUE(first->waitForFinished(10000));

  QProcess* later = start({"second.txt"}, other);
  EXPECT_TRUE(waitFor([&] { return lexists(files + "second.txt"); }))
      << later->readAllStandardError().constData();
  EXPECT_EQ(later->state(), QProcess::Running);
  desktop.unregisterService("org.freedesktop.Notifications");
  QDBusConnection::disconnectFromBus("other desktop");
}

// A key another program adds while the app runs is still in the file after the app's next
// write, which used to store the whole file from what was read at the start.
TEST_F(LaunchTest, AKeyAnotherProgramAddsMeanwhileSurvivesTheNextWrite) {
  QProcess* app = start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  QByteArray err;
  ASSERT_EQ(callBus({"org.freedesktop.Application.Activate", "{}"}, &err), 0) << err.constData();
  {
    QSettings theirs(settingsFile(), QSettings::IniFormat);
    theirs.setValue("otherTool/option", "on");
    theirs.sync();
    ASSERT_EQ(theirs.status(), QSettings::NoError);
  }
  makeFile(home() + "/fed.txt");
  EXPECT_EQ(run({"fed.txt"}, env, &err), 0) << err.constData();
  ASSERT_TRUE(waitFor([&] {
    return emberpot::SettingsDefaults(settingsFile()).integer("ledger.count") == 1;
  })) << app->readAllStandardError().constData();
  EXPECT_EQ(emberpot::SettingsDefaults(settingsFile()).string("otherTool/option"), QString("on"));
}

#include "LaunchTest.moc"
