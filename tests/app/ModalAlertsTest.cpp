// The real binary under X, where its alerts can be seen and answered (xdotool).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "AppProcess.h"
#include "support/PrivateXServer.h"
#include "support/TempHome.h"

using emberpot::test::home;
using emberpot::test::lexists;
using emberpot::test::makeFile;

namespace {

class AppUnderX : public AppProcess {
 protected:
  void SetUp() override {
    AppProcess::SetUp();
    if (IsSkipped()) return;
    for (const char* tool : {"Xvfb", "xdotool", "xprop"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty())
        GTEST_SKIP() << tool << " is not installed";
    }
    display = xserver.start();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    env.remove("XAUTHORITY");
  }
  // Runs an X tool against this test's server.
  QByteArray x(const QString& tool, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(tool, args);
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
  }

  // The app's dialogs on screen: its alerts (other tests may run their own app on this display).
  QStringList questions() {
    if (running.isEmpty()) return {};
    const QByteArray found =
        x("xdotool", {"search", "--pid", QString::number(running.last()->processId()),
                      "--onlyvisible", "--name", "^Emberpot$"});
    QStringList dialogs;
    for (const QString& w : QString::fromLatin1(found).split('\n', Qt::SkipEmptyParts)) {
      if (x("xprop", {"-id", w, "_NET_WM_WINDOW_TYPE"}).contains("_NET_WM_WINDOW_TYPE_DIALOG"))
        dialogs << w;
    }
    return dialogs;
  }

  // Presses Return, the default button ("Dissolve"), in the one question open, until that
  // question has closed (it may not have the keyboard the moment it maps).
  bool answer() {
    const QStringList open = questions();
    if (open.size() != 1) return false;
    return waitFor([&] {
      x("xdotool", {"key", "--window", open.first(), "Return"});
      QThread::msleep(100);
      return !questions().contains(open.first());
    });
  }

  emberpot::test::PrivateXServer xserver;  // outlives the app, which TearDown stops
  QString display;
};

}  // namespace

// Thousands of requests arrive while the dissolve question is open. They wait for its answer and
// are asked about in one more question; nothing is lost, and the questions never pile up (each
// used to open inside the last until the stack overflowed).
TEST_F(AppUnderX, TwoThousandRequestsDuringAQuestionAreAskedAboutOnce) {
  const QString conf =
      QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf";
  QDir().mkpath(QFileInfo(conf).absolutePath());
  QFile f(conf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[General]\nsettings.mode=dissolve\n");
  f.close();

  const QByteArray dir = home() + "/stack";
  constexpr int kLater = 2000;
  for (int i = 0; i <= kLater; ++i) ASSERT_TRUE(makeFile(dir + "/" + QByteArray::number(i)));
  QProcess* app = start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));

  QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(address), "modal-alerts");
  ASSERT_TRUE(bus.isConnected());
  auto open = [&](int i) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.emberpot.Emberpot", "/org/emberpot/Emberpot", "org.freedesktop.Application", "Open");
    call << QStringList{"file://" + QString::fromLocal8Bit(dir) + "/" + QString::number(i)}
         << QVariantMap();
    return bus.asyncCall(call, 20000);
  };
  const int before = int(questions().size());
  QDBusPendingCall first = open(0);
  first.waitForFinished();
  ASSERT_FALSE(first.isError()) << first.error().message().toStdString();
  ASSERT_TRUE(waitFor([&] { return questions().size() > before; }))
      << "the first question never showed";

  QList<QDBusPendingCall> calls;
  for (int i = 1; i <= kLater; ++i) calls.append(open(i));
  calls.append(open(0));  // the file being asked about, once more
  for (QDBusPendingCall& c : calls) {
    c.waitForFinished();
    ASSERT_FALSE(c.isError()) << c.error().message().toStdString();
  }
  EXPECT_EQ(questions().size(), before + 1) << "a question opened inside the question";

  ASSERT_TRUE(answer());
  ASSERT_TRUE(waitFor([&] { return !lexists(dir + "/0"); }))
      << "the first answer dissolved nothing";
  EXPECT_TRUE(lexists(dir + "/1")) << "the waiting requests went ahead without being asked about";
  ASSERT_TRUE(waitFor([&] { return questions().size() == before + 1; }))
      << "no question for the rest";
  ASSERT_TRUE(answer());
  ASSERT_TRUE(waitFor([&] { return QDir(QString::fromLocal8Bit(dir)).isEmpty(); }))
      << QDir(QString::fromLocal8Bit(dir)).count() - 2 << " files left";
  EXPECT_EQ(app->state(), QProcess::Running);
  QTest::qWait(500);
  EXPECT_EQ(questions().size(), before) << "asked again about what was already dissolved";
  QDBusConnection::disconnectFromBus("modal-alerts");
}

// The cauldron's refusal is on screen when a launcher asks for put-back-last and that Put Back
// fails: its alert waits for the refusal to be answered instead of opening over it.
TEST_F(AppUnderX, APutBackDuringARefusalAlertWaitsForIt) {
  const QString conf =
      QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf";
  QDir().mkpath(QFileInfo(conf).absolutePath());
  {
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[General]\nonboarded=true\nsettings.sound=false\n");
  }
  const QByteArray item = home() + "/emptied-later.txt";
  ASSERT_TRUE(makeFile(item));
  QProcess* app = start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  ASSERT_TRUE(questions().isEmpty()) << "the main window is no dialog";
  ASSERT_EQ(callBus({"org.freedesktop.Application.Open",
                     "['file://" + QString::fromLocal8Bit(item) + "']", "{}"}),
            0);
  ASSERT_TRUE(waitFor([&] { return !lexists(item); }));
  // Emptied from the Bin behind the app's back, so putting it back fails.
  const QByteArray bin = qgetenv("XDG_DATA_HOME") + "/Trash";
  ASSERT_TRUE(QFile::remove(QString::fromLocal8Bit(bin + "/files/emptied-later.txt")));
  ASSERT_TRUE(QFile::remove(QString::fromLocal8Bit(bin + "/info/emptied-later.txt.trashinfo")));

  ASSERT_EQ(callBus({"org.freedesktop.Application.Open",
                     "['file://" + QString::fromLocal8Bit(home()) + "']", "{}"}),
            0);
  ASSERT_TRUE(waitFor([&] { return questions().size() == 1; })) << "the refusal never showed";
  const QString refusal = questions().first();
  const auto marks = [&] { return emberpot::test::readFile(conf.toLocal8Bit()).count("lost"); };
  const qsizetype marked = marks();
  ASSERT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "put-back-last", "[]", "{}"}),
            0);
  // The Put Back is done once its record is marked lost in the settings file; a round trip then
  // lets an alert it opened reach the screen.
  ASSERT_TRUE(waitFor([&] { return marks() > marked; })) << "the Put Back never finished";
  ASSERT_EQ(callBus({"org.freedesktop.DBus.Peer.Ping"}), 0);
  EXPECT_EQ(questions().size(), 1) << "an alert opened over the refusal";

  ASSERT_TRUE(answer());
  ASSERT_TRUE(waitFor([&] { return questions().size() == 1 && !questions().contains(refusal); }))
      << "the Put Back's alert never showed";
  ASSERT_TRUE(answer());
  EXPECT_TRUE(waitFor([&] { return questions().isEmpty(); }));
  EXPECT_EQ(app->state(), QProcess::Running);
}

// A settings file on a full disk: the file keeps its previous bytes, feeding goes on, and one
// alert says so (not one per batch).
TEST_F(AppUnderX, AFullDiskIsToldOnceAndTheSettingsFileKeepsItsBytes) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small volume needs root";
  const QByteArray volume = home() + "/config-volume";
  QDir().mkpath(QString::fromLocal8Bit(volume));
  if (mount("emberpot-full", volume.constData(), "tmpfs", 0, "size=256k,mode=0755") != 0) {
    GTEST_SKIP() << "this machine does not allow mounting a tmpfs";
  }
  const QString conf = QString::fromLocal8Bit(volume) + "/Emberpot/Emberpot.conf";
  QDir().mkpath(QFileInfo(conf).absolutePath());
  const QByteArray before = "[General]\nonboarded=true\nsettings.sound=false\n";
  {
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
  }
  // Fill the volume to the last block.
  {
    QFile filler(QString::fromLocal8Bit(volume) + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  env.insert("XDG_CONFIG_HOME", QString::fromLocal8Bit(volume));
  QProcess* app = start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  const int before_alerts = int(questions().size());

  for (int i = 0; i < 3; ++i) {
    const QByteArray item = home() + "/fed" + QByteArray::number(i);
    ASSERT_TRUE(makeFile(item));
    ASSERT_EQ(callBus({"org.freedesktop.Application.Open",
                       "['file://" + QString::fromLocal8Bit(item) + "']", "{}"}),
              0);
    ASSERT_TRUE(waitFor([&] { return !lexists(item); })) << "feeding stopped";
  }
  EXPECT_TRUE(waitFor([&] { return questions().size() == before_alerts + 1; }))
      << "nothing said the history is not saved";
  QTest::qWait(500);
  EXPECT_EQ(questions().size(), before_alerts + 1) << "told more than once";
  EXPECT_EQ(emberpot::test::readFile(conf.toLocal8Bit()), before);
  EXPECT_EQ(app->state(), QProcess::Running);
  app->kill();
  app->waitForFinished();
  umount2(volume.constData(), MNT_DETACH);
}
