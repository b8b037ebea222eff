// How the desktop starts Emberpot: D-Bus activation through the service file, launcher
// actions, the login entry's --autostart, and the per-user file-manager actions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AppProcess.h"
#include "support/TempHome.h"

using emberpot::test::lexists;
using emberpot::test::makeFile;
using emberpot::test::readFile;

// Tells instances apart by the process that owns the bus name: the same pid before and after a
// call means that no other process has taken over.
class DesktopLaunch : public AppProcess {
 protected:
  // The pid of the bus name's owner, or 0 when nobody owns it.
  uint ownerPid() {
    QProcess call;
    call.setProcessEnvironment(env);
    call.start("gdbus",
               {"call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                "/org/freedesktop/DBus", "--method",
                "org.freedesktop.DBus.GetConnectionUnixProcessID", "org.emberpot.Emberpot"});
    // A call that fails or times out also counts as no owner, so callers that expect a start or an
    // end poll this through waitFor().
    if (!call.waitForFinished(20000) || call.exitCode() != 0) return 0;
    const QByteArray out = call.readAllStandardOutput();  // "(uint32 1234,)"
    // For "(uint32 1234,)" the part after the space is "1234,)". The comma is at index 12 of 15
    // characters with the line end, so the last three are cut and "1234" is left.
    return out.mid(out.indexOf(' ') + 1).chopped(out.size() - out.indexOf(',')).toUInt();
  }
};

TEST_F(DesktopLaunch, TheBusStartsOneInstanceAndLaterActivationsReachIt) {
  // The session bus looks for activatable services below the user's data folder, so this file is
  // what lets it start the binary by name.
  const QString services = qEnvironmentVariable("XDG_DATA_HOME") + "/dbus-1/services";
  ASSERT_TRUE(emberpot::test::writeFile(
      services + "/org.emberpot.Emberpot.service",
      "[D-BUS Service]\nName=org.emberpot.Emberpot\nExec=" EMBERPOT_BINARY " --dbus-service\n"));
  // Asking for the owner's pid doesn't start the service, so the activation below is what brings
  // up the first instance.
  ASSERT_EQ(ownerPid(), 0u);
  QByteArray err;
  ASSERT_EQ(callBus({"org.freedesktop.Application.Activate", "{}"}, &err), 0) << err.constData();
  const uint first = ownerPid();
  ASSERT_NE(first, 0u);

  // A launcher's second activation, an action and an Open all reach the same process.
  makeFile(home() + "/fed.txt");
  EXPECT_EQ(callBus({"org.freedesktop.Application.Activate", "{}"}), 0);
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "test-flames", "[]", "{}"}), 0);
  EXPECT_EQ(callBus({"org.freedesktop.Application.Open",
                     "['file://" + QString::fromUtf8(home()) + "/fed.txt']", "{}"}),
            0);
  // The file's arrival in the home trash shows that the Open was carried out, not just accepted.
  EXPECT_TRUE(waitFor([&] { return lexists(home() + "/.local/share/Trash/files/fed.txt"); }));
  EXPECT_EQ(ownerPid(), first);

  // The reply to the call may come before the process has ended, so the name is polled until
  // nobody owns it.
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}), 0);
  EXPECT_TRUE(waitFor([&] { return ownerPid() == 0; }));
}

TEST_F(DesktopLaunch, LaterRunsHandActionsToTheRunningOne) {
  QProcess* first = start({}, env);
  // The later runs must not begin before the first one owns the name, or one of them could become
  // the running instance itself.
  ASSERT_TRUE(waitFor([&] { return ownerPid() != 0; }));

  QByteArray err;
  EXPECT_EQ(run({"--action", "test-flames"}, env, &err), 0) << err.constData();
  // Started at login while already running: nothing more to do.
  EXPECT_EQ(run({"--autostart"}, env, &err), 0) << err.constData();
  // An unknown action and a missing one both end with 2, the status for a wrong command line, and
  // leave the running instance alone.
  EXPECT_EQ(run({"--action", "dance"}, env, &err), 2);
  EXPECT_TRUE(
      err.contains("unknown action “dance” (one of show, put-back-last, test-flames, quit)"))
      << err.constData();
  EXPECT_EQ(run({"--action"}, env, &err), 2);
  EXPECT_EQ(first->state(), QProcess::Running);

  EXPECT_EQ(run({"--action=quit"}, env, &err), 0) << err.constData();
  EXPECT_TRUE(first->waitForFinished(10000));
  EXPECT_EQ(first->exitCode(), 0);
}

TEST_F(DesktopLaunch, AStartByTheBusWithoutADisplayFailsRatherThanCallingTheBusAgain) {
  // A copy, so that only this run loses the platform setting.
  QProcessEnvironment bare = env;
  bare.remove("QT_QPA_PLATFORM");
  QByteArray err;
  // The status is 1, a start that failed, as opposed to the 2 of a wrong command line.
  EXPECT_EQ(run({"--dbus-service"}, bare, &err), 1);
  EXPECT_TRUE(err.contains("without an X11 display")) << err.constData();
}

TEST_F(DesktopLaunch, FileManagerActionsAreInstalledAndACorruptThunarFileRefused) {
  const QByteArray uca = qgetenv("XDG_CONFIG_HOME") + "/Thunar/uca.xml";
  // Neither the second action element nor the list around it is closed, so an XML reader has to
  // reject the file.
  const QByteArray corrupt = "<?xml version=\"1.0\"?>\n<actions>\n<action><name>Mine</name>\n";
  ASSERT_TRUE(makeFile(uca, corrupt));
  QProcess* p = start({"--install-file-manager-actions"}, env);
  ASSERT_TRUE(p->waitForFinished(20000));
  // One file manager's failure is enough for a failing status, even though the Nautilus script
  // below is still installed.
  EXPECT_EQ(p->exitCode(), 1);
  const QByteArray err = p->readAllStandardError();
  EXPECT_TRUE(err.contains("emberpot: Thunar: " + uca +
                           " was left as it is, because it is not well-formed XML"))
      << err.constData();
  EXPECT_EQ(readFile(uca), corrupt);
  // Nautilus is independent of Thunar's file.
  const QByteArray script = qgetenv("XDG_DATA_HOME") + "/nautilus/scripts/Feed to Emberpot";
  EXPECT_TRUE(lexists(script));

  // With the corrupt file out of the way, the same command succeeds and writes a Thunar file of
  // its own, which the removal then has to clear of the entry.
  ASSERT_TRUE(QFile::remove(QString::fromLocal8Bit(uca)));
  EXPECT_EQ(run({"--install-file-manager-actions"}, env), 0);
  EXPECT_TRUE(readFile(uca).contains("<unique-id>org.emberpot.Emberpot.feed</unique-id>"));
  EXPECT_EQ(run({"--remove-file-manager-actions"}, env), 0);
  EXPECT_FALSE(readFile(uca).contains("org.emberpot.Emberpot.feed"));
  EXPECT_FALSE(lexists(script));
}
