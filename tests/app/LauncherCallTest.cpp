// Launchers that send their call and leave at once (gtk-launch, dbus-send without
// --print-reply), on the real binary: they reach Emberpot, stopped or running, on a bus no other
// user can reach, and another user is refused whether it waits or not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <functional>

#include "LauncherBus.h"
#include "platform/linux/SettingsDefaults.h"
#include "support/PrivateXServer.h"
#include "support/TempHome.h"

using emberpot::SettingsDefaults;
using emberpot::test::home;
using emberpot::test::LauncherBus;
using emberpot::test::lexists;
using emberpot::test::makeFile;
using emberpot::test::visibleMainWindows;

namespace {

bool waitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 300; ++i) {
    if (condition()) return true;
    QThread::msleep(50);
  }
  return condition();
}

class LauncherCall : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"dbus-daemon", "gdbus", "xdotool", "xprop"}) {
      if (QStandardPaths::findExecutable(program).isEmpty())
        GTEST_SKIP() << program << " is not installed";
    }
    display = x.start();
    if (display.isEmpty()) GTEST_SKIP() << "Xvfb did not start";
    env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_SESSION_TYPE", "x11");
    env.insert("NO_AT_BRIDGE", "1");
    env.remove("WAYLAND_DISPLAY");
    // The tests share one home: each starts from a user who has been through onboarding.
    const QString conf = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Emberpot/Emberpot.conf";
    QFile::remove(conf);
    SettingsDefaults(conf).setBoolean(QStringLiteral("onboarded"), true);
  }
  void TearDown() override {
    bus.stopEmberpot();
    if (running) {
      running->kill();
      running->waitForFinished();
    }
  }

  // Starts the bus; then env names it.
  void startBus(LauncherBus::Reach reach) {
    ASSERT_FALSE(bus.start(reach, env).isEmpty());
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
  }
  // Emberpot started at login: the tile only.
  void startAtLogin() {
    running = std::make_unique<QProcess>();
    running->setProcessEnvironment(env);
    running->setProcessChannelMode(QProcess::ForwardedChannels);
    running->start(EMBERPOT_BINARY, {"--autostart"});
    ASSERT_TRUE(running->waitForStarted());
    ASSERT_TRUE(waitFor([&] { return bus.emberpotPid() != 0; }));
  }
  static QString uri(const QByteArray& path) { return "file://" + QString::fromUtf8(path); }
  static bool inBin(const QByteArray& name) {
    return lexists(home() + "/.local/share/Trash/files/" + name);
  }

  emberpot::test::PrivateXServer x;
  QString display;
  QProcessEnvironment env;
  LauncherBus bus;
  std::unique_ptr<QProcess> running;
};

TEST_F(LauncherCall, AStoppedEmberpotStartedByALauncherThatLeftOpensItsWindow) {
  startBus(LauncherBus::Reach::ourUserOnly);
  ASSERT_EQ(bus.emberpotPid(), 0u);
  ASSERT_TRUE(bus.sendAndLeave({"Activate"}));
  // The bus drops a held call whose caller has gone: the start itself is the activation.
  EXPECT_TRUE(waitFor([&] { return !visibleMainWindows(env).isEmpty(); }));
  EXPECT_NE(bus.emberpotPid(), 0u);
}

// Launchers that wait: the call the bus held while it started Emberpot is what is done, and no
// more: files fed at the start open no window.
TEST_F(LauncherCall, AStoppedEmberpotStartedByALauncherThatWaitsDoesWhatItAsked) {
  startBus(LauncherBus::Reach::ourUserOnly);
  const struct {
    const char* who;
    std::function<LauncherBus::Answer(const QString& uri)> open;
  } launchers[] = {
      {"a desktop shell",
       [this](const QString& uri) {
         return bus.sendAndWait({"Open", uri});
       }},
      {"gdbus, which reads the object's description first",
       [this](const QString& uri) {
         return bus.callAndWait({"org.freedesktop.Application.Open", "['" + uri + "']", "{}"});
       }},
  };
  for (const auto& launcher : launchers) {
    SCOPED_TRACE(launcher.who);
    ASSERT_EQ(bus.emberpotPid(), 0u);
    const QByteArray fed = home() + "/fed-at-start.txt";
    ASSERT_TRUE(makeFile(fed));
    const LauncherBus::Answer answer = launcher.open(uri(fed));
    ASSERT_TRUE(answer.ok) << answer.text.constData();
    EXPECT_TRUE(waitFor([&] { return inBin("fed-at-start.txt"); }));
    EXPECT_TRUE(visibleMainWindows(env).isEmpty());
    bus.stopEmberpot();
    QFile::remove(QString::fromUtf8(home()) + "/.local/share/Trash/files/fed-at-start.txt");
    QFile::remove(QString::fromUtf8(home()) +
                  "/.local/share/Trash/info/fed-at-start.txt.trashinfo");
  }
}

TEST_F(LauncherCall, ARunningEmberpotTakesCallsWhoseCallerHasLeft) {
  startBus(LauncherBus::Reach::ourUserOnly);
  startAtLogin();
  ASSERT_TRUE(visibleMainWindows(env).isEmpty());
  const QByteArray fed = home() + "/left-behind.txt";
  ASSERT_TRUE(makeFile(fed));
  {
    const LauncherBus::Freeze still(bus.emberpotPid());
    ASSERT_TRUE(bus.sendAndLeave({"Open", uri(fed)}));
    ASSERT_TRUE(bus.sendAndLeave({"Activate", "launcher_TIME1234"}));
  }
  EXPECT_TRUE(waitFor([&] { return inBin("left-behind.txt"); }));
  EXPECT_TRUE(waitFor([&] { return !visibleMainWindows(env).isEmpty(); }));
}

// On a bus every user can reach, another user's calls are refused, and so is a call whose caller
// left before it could be asked who it was: that one may have been anybody's.
TEST_F(LauncherCall, ABusEveryoneCanReachTakesOnlyCallersItCanVouchFor) {
  if (geteuid() != 0) GTEST_SKIP() << "calling as another user needs root";
  startBus(LauncherBus::Reach::everyone);
  startAtLogin();
  const auto file = [](const char* name) {
    const QByteArray path = home() + "/" + name;
    EXPECT_TRUE(makeFile(path));
    return path;
  };
  const QByteArray waited = file("theirs-waited.txt");
  const LauncherBus::Answer answer =
      bus.callAndWait({"org.freedesktop.Application.Open", "['" + uri(waited) + "']", "{}"}, true);
  EXPECT_FALSE(answer.ok);
  EXPECT_TRUE(answer.text.contains("Only the user running Emberpot may use it."))
      << answer.text.constData();

  const QByteArray theirs = file("theirs-left.txt");
  const QByteArray ours = file("ours-left.txt");
  const struct {
    const char* who;
    QStringList call;
    bool asNobody;
  } refused[] = {
      {"another user, gone", {"Open", uri(theirs)}, true},
      {"another user's activation", {"Activate", "theirs_TIME1"}, true},
      {"another user's action", {"ActivateAction", "show"}, true},
      {"our own user, gone before it could be asked", {"Open", uri(ours)}, false},
  };
  {
    const LauncherBus::Freeze still(bus.emberpotPid());
    for (const auto& c : refused) EXPECT_TRUE(bus.sendAndLeave(c.call, c.asNobody)) << c.who;
  }

  // Calls are taken in order: once ours that waits is fed, the ones before have been answered.
  const QByteArray last = file("ours-waited.txt");
  const LauncherBus::Answer taken =
      bus.callAndWait({"org.freedesktop.Application.Open", "['" + uri(last) + "']", "{}"});
  EXPECT_TRUE(taken.ok) << taken.text.constData();
  EXPECT_TRUE(waitFor([&] { return inBin("ours-waited.txt"); }));
  for (const QByteArray& path : {waited, theirs, ours})
    EXPECT_TRUE(lexists(path)) << path.constData();
  EXPECT_TRUE(visibleMainWindows(env).isEmpty());
}

}  // namespace
