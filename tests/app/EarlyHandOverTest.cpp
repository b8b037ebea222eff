// A later run hands its files to the running instance before it loads anything of the GUI: the
// file managers' actions and the command line start one for every call.
#include <gtest/gtest.h>

#include <QDir>

#include "AppProcess.h"
#include "support/TempHome.h"

using emberpot::test::home;
using emberpot::test::lexists;
using emberpot::test::makeFile;

class EarlyHandOver : public AppProcess {
 protected:
  // What the dynamic loader said it loaded for the runs made with `traced`, read from its files.
  static QByteArray loaded(const QString& folder) {
    QByteArray said;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
      QFile file(folder + "/" + name);
      if (file.open(QIODevice::ReadOnly)) said += file.readAll();
    }
    return said;
  }
};

TEST_F(EarlyHandOver, FilesAndAnActionReachTheRunningOneWithoutTheGuiLibraries) {
  QProcess* first = start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }))
      << first->readAllStandardError().constData();

  const QString trace = QString::fromLocal8Bit(home()) + "/loader";
  ASSERT_TRUE(QDir().mkpath(trace));
  QProcessEnvironment traced = env;
  traced.insert("LD_DEBUG", "files");
  traced.insert("LD_DEBUG_OUTPUT", trace + "/ld");
  makeFile(home() + "/one.txt");
  makeFile(home() + "/two.txt");
  QByteArray err;
  EXPECT_EQ(run({"one.txt", "--action=test-flames", "--", "two.txt"}, traced, &err), 0)
      << err.constData();
  const QByteArray files = home() + "/.local/share/Trash/files/";
  EXPECT_TRUE(waitFor([&] { return lexists(files + "one.txt") && lexists(files + "two.txt"); }));

  const QByteArray said = loaded(trace);
  ASSERT_TRUE(said.contains("libQt6DBus")) << "the loader said nothing";
  for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6Multimedia", "libxcb"}) {
    EXPECT_FALSE(said.contains(library)) << library;
  }
  EXPECT_EQ(first->state(), QProcess::Running);
}
