// The real binary, in both modes (dissolving without a question, the worst case), disposes of the
// file a D-Bus URI or a command-line argument names byte for byte, never the file a reading
// through text would name: beside "bad\xFF.txt" lies "bad\uFFFD.txt", and beside what a URI
// refuses lies what a looser reading of it would choose.
#include <gtest/gtest.h>

#include <QFile>

#include "AppProcess.h"
#include "platform/linux/SettingsDefaults.h"
#include "support/TempHome.h"

using emberpot::SettingsDefaults;
using emberpot::test::home;
using emberpot::test::lexists;
using emberpot::test::makeFile;

namespace {

class ExactNameApp : public AppProcess, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    AppProcess::SetUp();
    if (IsSkipped()) return;
    const QString conf =
        QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf";
    QFile::remove(conf);
    SettingsDefaults settings(conf);
    settings.setString(QStringLiteral("settings.mode"), QString::fromLatin1(GetParam()));
    settings.setBoolean(QStringLiteral("settings.confirmDissolve"), false);
    static int tests = 0;
    dir = home() + "/exact" + QByteArray::number(++tests);
    app = start({}, env);
    ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  }

  // Runs `emberpot -- NAME` in `dir`, NAME given as raw bytes (a QProcess argument is text).
  int runWithName(const QByteArray& name) {
    QByteArray escaped;
    for (const char c : name) escaped += "\\0" + QByteArray::number(uchar(c), 8);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromLocal8Bit(dir));
    p.start("/bin/sh", {"-c", "exec \"$0\" -- \"$(printf '%b' \"$1\")\"", EMBERPOT_BINARY,
                        QString::fromLatin1(escaped)});
    EXPECT_TRUE(p.waitForFinished(20000));
    return p.exitCode();
  }

  QByteArray dir;
  QProcess* app = nullptr;
};

struct Named {
  QByteArray name;
  QByteArray decoy;  // what a reading through text, or a looser one, would name
};

}  // namespace

TEST_P(ExactNameApp, OverTheBus) {
  ASSERT_TRUE(makeFile(dir + "/bad\xFF.txt"));
  ASSERT_TRUE(makeFile(dir + "/bad\xEF\xBF\xBD.txt"));
  ASSERT_TRUE(makeFile(dir + "/a/b"));
  ASSERT_TRUE(makeFile(dir + "/report"));
  const QString d = QString::fromLocal8Bit(dir);
  // The refused ones first: read as a looser reading would, they would go before the last one.
  const QString list =
      "['file://" + d + "/a%2Fb', 'file://" + d + "/report%00.pdf', 'file://" + d + "/bad%FF.txt']";
  QByteArray err;
  ASSERT_EQ(callBus({"org.freedesktop.Application.Open", list, "{}"}, &err), 0) << err.constData();
  ASSERT_TRUE(waitFor([&] { return !lexists(dir + "/bad\xFF.txt"); }));
  EXPECT_TRUE(lexists(dir + "/bad\xEF\xBF\xBD.txt"));
  EXPECT_TRUE(lexists(dir + "/a/b"));
  EXPECT_TRUE(lexists(dir + "/report"));
  EXPECT_EQ(app->state(), QProcess::Running);
}

TEST_P(ExactNameApp, FromTheCommandLine) {
  const Named names[] = {
      {"bad\xFF.txt", "bad\xEF\xBF\xBD.txt"},
      {"a%2Fb", "a/b"},
      {"report%00.pdf", "report"},
      {"x?y", "x"},
      {"x#y", "x"},
      {"new\nline", "new"},
      {"caf%C3%A9", "caf\xC3\xA9"},
  };
  for (const Named& n : names) {
    SCOPED_TRACE(n.name.toPercentEncoding().constData());
    ASSERT_TRUE(makeFile(dir + "/" + n.name));
    ASSERT_TRUE(makeFile(dir + "/" + n.decoy));
    EXPECT_EQ(runWithName(n.name), 0);
    ASSERT_TRUE(waitFor([&] { return !lexists(dir + "/" + n.name); }));
    EXPECT_TRUE(lexists(dir + "/" + n.decoy));
  }
  EXPECT_EQ(app->state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ExactNameApp, ::testing::Values("bin", "dissolve"));
