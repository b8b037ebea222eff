// The real binary refuses what a user never named, from the command line and from D-Bus Open,
// in both modes (dissolving without a question, the worst case), and says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>

#include "AppProcess.h"
#include "platform/linux/SettingsDefaults.h"
#include "support/TempHome.h"

using emberpot::SettingsDefaults;
using emberpot::test::home;
using emberpot::test::lexists;
using emberpot::test::makeFile;

namespace {

class Refusal : public AppProcess, public ::testing::WithParamInterface<const char*> {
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

    // A fresh $HOME/workN is the working directory; workN/jump is a link to workN/real/deep.
    static int tests = 0;
    work = home() + "/work" + QByteArray::number(++tests);
    QDir().mkpath(QString::fromLocal8Bit(work + "/real/deep"));
    QDir().mkpath(QString::fromLocal8Bit(work + "/sub"));
    ASSERT_EQ(symlink((work + "/real/deep").constData(), (work + "/jump").constData()), 0);
    for (const char* f : {"/file.txt", "/real/file.txt", "/real/deep/keep.txt", "/sub/keep.txt",
                          "/report", "/notes"}) {
      makeFile(work + QByteArray(f));
    }
    app = start({}, env);
    ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  }

  // A file fed after the others in the same request: once it is gone, the request is done.
  QByteArray sentinel() {
    const QByteArray path = work + "/sentinel" + QByteArray::number(++sentinels);
    makeFile(path);
    return path;
  }

  // Everything the test made is still there, but what `gone` names.
  void expectUntouched(const QList<QByteArray>& gone = {}) {
    for (const char* f : {"", "/real", "/real/deep", "/sub", "/file.txt", "/real/file.txt",
                          "/real/deep/keep.txt", "/sub/keep.txt", "/report", "/notes", "/jump"}) {
      if (gone.contains(QByteArray(f))) {
        EXPECT_FALSE(lexists(work + f)) << f;
      } else {
        EXPECT_TRUE(lexists(work + f)) << f << " was disposed of";
      }
    }
    EXPECT_TRUE(lexists(home())) << "the home folder";
  }

  QByteArray work;
  QProcess* app = nullptr;
  int sentinels = 0;
};

}  // namespace

TEST_P(Refusal, DotAndDotDotOnTheCommandLine) {
  QProcessEnvironment inWork = env;
  for (const char* arg : {".", "..", "sub/.", "sub/..", "sub/./", "./.", "real/deep/.."}) {
    SCOPED_TRACE(arg);
    QProcess* p = new QProcess;
    p->setProcessEnvironment(inWork);
    p->setWorkingDirectory(QString::fromLocal8Bit(work));
    const QByteArray last = sentinel();
    p->start(EMBERPOT_BINARY, {QString::fromLatin1(arg), QString::fromLocal8Bit(last)});
    ASSERT_TRUE(p->waitForFinished(20000));
    EXPECT_EQ(p->exitCode(), 1);
    EXPECT_TRUE(p->readAllStandardError().contains("refusing to feed")) << arg;
    delete p;
    ASSERT_TRUE(waitFor([&] { return !lexists(last); }));
    expectUntouched();
  }
  EXPECT_EQ(app->state(), QProcess::Running);
}

TEST_P(Refusal, DotDotAfterALinkMeansWhatTheKernelMeans) {
  QProcess* p = new QProcess;
  p->setProcessEnvironment(env);
  p->setWorkingDirectory(QString::fromLocal8Bit(work));
  p->start(EMBERPOT_BINARY, {"jump/../file.txt"});
  ASSERT_TRUE(p->waitForFinished(20000));
  EXPECT_EQ(p->exitCode(), 0);
  delete p;
  // jump/.. is real/, so real/file.txt goes and work/file.txt stays.
  ASSERT_TRUE(waitFor([&] { return !lexists(work + "/real/file.txt"); }));
  expectUntouched({"/real/file.txt"});
}

TEST_P(Refusal, BadUrisOverTheBus) {
  const QString w = QString::fromLocal8Bit(work);
  const QStringList bad = {
      "file://" + w + "/report%00.pdf",       // the kernel would read "report"
      "file://" + w + "/notes.trashinfo%00",  // and "notes.trashinfo"
      "file://" + w + "/sub/.",
      "file://" + w + "/sub/..",
      "file://" + w + "/.",
      "file://" + w + "/real/deep/./..",
  };
  for (const QString& uri : bad) {
    SCOPED_TRACE(uri.toStdString());
    const QByteArray last = sentinel();
    QByteArray err;
    const QString list = "['" + uri + "', 'file://" + QString::fromLocal8Bit(last) + "']";
    ASSERT_EQ(callBus({"org.freedesktop.Application.Open", list, "{}"}, &err), 0)
        << err.constData();
    ASSERT_TRUE(waitFor([&] { return !lexists(last); }));
    expectUntouched();
  }
  EXPECT_EQ(app->state(), QProcess::Running);
}

TEST_P(Refusal, AUriLongerThanAnyPathIsRefusedAtOnce) {
  const QString huge = "file://" + QString::fromLocal8Bit(work) + "/" +
                       QString(100000, QLatin1Char('a'));  // one argument can carry 128 KiB;
  QByteArray err;
  EXPECT_NE(callBus({"org.freedesktop.Application.Open", "['" + huge + "']", "{}"}, &err), 0);
  EXPECT_TRUE(err.contains("longer than any file path")) << err.left(300).constData();
  // Still answering.
  EXPECT_EQ(callBus({"org.freedesktop.DBus.Peer.Ping"}), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Refusal, ::testing::Values("bin", "dissolve"));

// The home folder, its base folders and the Bin never go, through the real binary, in either
// mode (the root folder is checked below the binary, where a fault cannot reach the machine).
TEST_P(Refusal, GuardedFoldersStayWhereTheyAre) {
  const QByteArray h = home();
  ASSERT_TRUE(makeFile(h + "/.local/share/Trash/files/old.txt"));
  ASSERT_TRUE(makeFile(h + "/.local/share/Trash/info/old.txt.trashinfo",
                       "[Trash Info]\nPath=/x/old.txt\n"));
  ASSERT_TRUE(makeFile(h + "/.config/guard"));
  ASSERT_TRUE(makeFile(h + "/.cache/guard"));
  const QByteArray guarded[] = {h,
                                h + "/.local",
                                h + "/.local/share",
                                h + "/.config",
                                h + "/.cache",
                                h + "/.local/share/Trash",
                                h + "/.local/share/Trash/files",
                                h + "/.local/share/Trash/files/old.txt",
                                h + "/.local/share/Trash/info/old.txt.trashinfo"};
  for (const QByteArray& path : guarded) {
    SCOPED_TRACE(path.constData());
    const QByteArray last = sentinel();
    const QString list = "['file://" + QString::fromLocal8Bit(path) + "', 'file://" +
                         QString::fromLocal8Bit(last) + "']";
    ASSERT_EQ(callBus({"org.freedesktop.Application.Open", list, "{}"}), 0);
    ASSERT_TRUE(waitFor([&] { return !lexists(last); }));
    for (const QByteArray& p : guarded)
      EXPECT_TRUE(lexists(p)) << p.constData() << " was disposed of";
    EXPECT_TRUE(lexists(h + "/.config/guard"));
    EXPECT_TRUE(lexists(h + "/.cache/guard"));
  }
  EXPECT_EQ(app->state(), QProcess::Running);
}
