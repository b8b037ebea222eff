#pragma once

// Runs the real emberpot binary on a private session bus, as a user would from a terminal.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <functional>

#include "platform/linux/SettingsDefaults.h"
#include "support/TempHome.h"

using emberpot::test::home;

class AppProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
      GTEST_SKIP() << "dbus-daemon is not installed";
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

  // The fixture keeps ownership: TearDown deletes the returned process, so callers must not.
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
  int run(const QStringList& args, const QProcessEnvironment& environment,
          QByteArray* err = nullptr) {
    QProcess* p = start(args, environment);
    EXPECT_TRUE(p->waitForFinished(20000));
    if (err) *err = p->readAllStandardError();
    return p->exitCode();
  }

  // Calls a method of the running instance with gdbus; returns gdbus's exit code.
  int callBus(const QStringList& methodAndArgs, QByteArray* err = nullptr) {
    QProcess call;
    call.setProcessEnvironment(env);
    // The first element of methodAndArgs must be the method name, as it lands right after
    // --method.
    call.start("gdbus", QStringList{"call", "--session", "--dest", "org.emberpot.Emberpot",
                                    "--object-path", "/org/emberpot/Emberpot", "--method"} +
                            methodAndArgs);
    EXPECT_TRUE(call.waitForFinished(20000));
    if (err) *err = call.readAllStandardError();
    return call.exitCode();
  }

  bool waitFor(const std::function<bool()>& condition) {
    // Checks first and sleeps afterwards, up to 200 times 50 ms, so about ten seconds plus the
    // time spent in condition.
    for (int i = 0; i < 200; ++i) {
      if (condition()) return true;
      QThread::msleep(50);
    }
    return false;
  }

  // A settings file of the test's own, fresh, in which the app feeds to the Bin without a
  // sound; returns its path.
  static QByteArray quietBinSettings() {
    const QByteArray conf = qgetenv("XDG_CONFIG_HOME") + "/Emberpot/Emberpot.conf";
    QFile::remove(QString::fromUtf8(conf));
    emberpot::SettingsDefaults settings(QString::fromUtf8(conf));
    settings.setString(QStringLiteral("settings.mode"), QStringLiteral("bin"));
    settings.setBoolean(QStringLiteral("settings.sound"), false);
    return conf;
  }

  QProcess bus;
  QByteArray address;
  QProcessEnvironment env;
  QList<QProcess*> running;
};
