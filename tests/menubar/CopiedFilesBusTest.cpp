// "Feed Copied Files" in the real emberpot on a private session bus and X server, chosen from
// its tray menu over com.canonical.dbusmenu as a panel does, while another program holds the
// clipboard: one that answers is fed from; one that answers late, only with its list of
// formats, or never, is given up on with an alert, feeds nothing, and keeps the app waiting
// for nothing meanwhile.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <memory>
#include <optional>

#include "StatusWatcher.h"
#include "app/AppProcess.h"
#include "support/ClipboardOwner.h"
#include "support/PrivateXServer.h"
#include "support/TempHome.h"

using emberpot::test::ClipboardOwner;
using emberpot::test::lexists;
using emberpot::test::makeFile;
using Answers = ClipboardOwner::Answers;

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");

// The id of the item with `label` in a dbusmenu layout; -1 when there is none.
int findItem(const QDBusArgument& arg, const QString& label) {
  int id = 0;
  QVariantMap properties;
  arg.beginStructure();
  arg >> id >> properties;
  int found = properties.value("label").toString() == label ? id : -1;
  arg.beginArray();
  while (!arg.atEnd()) {
    QDBusVariant child;
    arg >> child;
    const int inChild = findItem(child.variant().value<QDBusArgument>(), label);
    if (found < 0) found = inChild;
  }
  arg.endArray();
  arg.endStructure();
  return found;
}

struct OwnerCase {
  const char* name;
  Answers answers;
  int requests;  // what the app asks before it waits: the list of formats, and the list of files
  int delayMilliseconds = 0;
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class CopiedFilesBus : public AppProcess {
 protected:
  void SetUp() override {
    AppProcess::SetUp();
    if (IsSkipped()) return;
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "xclip"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty())
        GTEST_SKIP() << tool << " is not installed";
    }
    display = x.start();
    if (display.isEmpty()) GTEST_SKIP() << "Xvfb did not start";
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    env.remove("XAUTHORITY");
    static int tests = 0;
    busName = QStringLiteral("copied-files-%1").arg(++tests);
    bus = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromUtf8(address), busName));
    ASSERT_TRUE(bus->isConnected());
    // Each test starts from an installation past its first run, with a file of its own.
    const QString conf =
        QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf";
    QDir().mkpath(QFileInfo(conf).absolutePath());
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nonboarded=true\n");
    f.close();
    file = home() + "/copied-" + QByteArray::number(tests) + ".txt";
    ASSERT_TRUE(makeFile(file));
    list = "copy\nfile://" + file;
    watcher = std::make_unique<StatusWatcher>(*bus);
    ASSERT_TRUE(watcher->start());
  }
  void TearDown() override {
    for (QProcess* p : running) p->kill();
    watcher.reset();
    bus.reset();
    if (!busName.isEmpty()) QDBusConnection::disconnectFromBus(busName);
    AppProcess::TearDown();
  }

  QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                    const QString& method, const QVariantList& args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
    m.setArguments(args);
    return bus->call(m, QDBus::BlockWithGui, 20000);
  }

  // The app with its tray item up; the item's bus name.
  QString startApp() {
    app = start({}, env);
    if (!QTest::qWaitFor([&] { return watcher->items().size() == 1; }, 15000)) return {};
    return watcher->items().first();
  }

  // Chooses the item as a panel does: the menu is opened, then its item clicked.
  void feedCopiedFiles(const QString& item) {
    const QDBusMessage menu = call(item, kItemPath, "org.freedesktop.DBus.Properties", "Get",
                                   {"org.kde.StatusNotifierItem", "Menu"});
    ASSERT_EQ(menu.type(), QDBusMessage::ReplyMessage) << menu.errorMessage().toStdString();
    const QString path =
        menu.arguments().value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    call(item, path, "com.canonical.dbusmenu", "AboutToShow", {0});
    const QDBusMessage layout =
        call(item, path, "com.canonical.dbusmenu", "GetLayout", {0, -1, QStringList()});
    ASSERT_GE(layout.arguments().size(), 2) << layout.errorMessage().toStdString();
    const int id = findItem(layout.arguments().at(1).value<QDBusArgument>(), "Feed Copied Files");
    ASSERT_GE(id, 0);
    call(item, path, "com.canonical.dbusmenu", "Event",
         {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  }

  // Whether the app's main thread answers a call on the bus: the item's properties are read
  // there (a ping would be answered by the bus library on a thread of its own).
  bool answers(const QString& item) {
    const QDBusMessage reply = call(item, kItemPath, "org.freedesktop.DBus.Properties", "Get",
                                    {"org.kde.StatusNotifierItem", "Id"});
    return reply.type() == QDBusMessage::ReplyMessage;
  }

  QByteArray xtool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(tool, args);
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
  }

  // The app's alerts on screen.
  int alerts() {
    const QByteArray found = xtool("xdotool", {"search", "--pid", QString::number(app->processId()),
                                               "--onlyvisible", "--name", "^Emberpot$"});
    int dialogs = 0;
    for (const QString& w : QString::fromLatin1(found).split('\n', Qt::SkipEmptyParts)) {
      if (xtool("xprop", {"-id", w, "_NET_WM_WINDOW_TYPE"}).contains("_NET_WM_WINDOW_TYPE_DIALOG"))
        ++dialogs;
    }
    return dialogs;
  }

  bool inTheBin() const {
    return lexists(home() + "/.local/share/Trash/files/" + QFileInfo(file).fileName().toUtf8());
  }

  emberpot::test::PrivateXServer x;
  QString display;
  QString busName;
  std::unique_ptr<QDBusConnection> bus;
  std::unique_ptr<StatusWatcher> watcher;
  QProcess* app = nullptr;
  QByteArray file;
  QByteArray list;
};

TEST_F(CopiedFilesBus, FilesCopiedInAFileManagerAreFed) {
  QProcess xclip;
  xclip.setProcessEnvironment(env);
  xclip.start("xclip",
              {"-quiet", "-selection", "clipboard", "-t", "x-special/gnome-copied-files", "-i"});
  ASSERT_TRUE(xclip.waitForStarted());
  xclip.write(list);
  xclip.closeWriteChannel();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !xtool("xclip", {"-o", "-selection", "clipboard", "-t", "TARGETS"}).isEmpty();
      },
      10000));

  const QString item = startApp();
  ASSERT_FALSE(item.isEmpty()) << app->readAllStandardError().constData();
  feedCopiedFiles(item);
  EXPECT_TRUE(QTest::qWaitFor([&] { return inTheBin(); }, 15000))
      << app->readAllStandardError().constData();
  EXPECT_FALSE(lexists(file));
  xclip.kill();
  xclip.waitForFinished();
}

class StubbornClipboard : public CopiedFilesBus, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(StubbornClipboard, IsGivenUpOnAndSaidSoWhileTheAppGoesOn) {
  ClipboardOwner owner;
  ASSERT_TRUE(owner.start(
      display, {{{"x-special/gnome-copied-files", list}, {"text/uri-list", "file://" + file}},
                GetParam().answers,
                std::chrono::milliseconds(GetParam().delayMilliseconds)}));
  const QString item = startApp();
  ASSERT_FALSE(item.isEmpty()) << app->readAllStandardError().constData();
  const int alertsBefore = alerts();

  feedCopiedFiles(item);
  ASSERT_TRUE(QTest::qWaitFor([&] { return owner.requests() == GetParam().requests; }, 15000))
      << owner.requests();
  EXPECT_TRUE(answers(item));
  EXPECT_EQ(owner.requests(), GetParam().requests)
      << "the app answered on the bus while its request waited, and did not ask again";

  ASSERT_TRUE(QTest::qWaitFor([&] { return alerts() == alertsBefore + 1; }, 15000))
      << "nothing said the clipboard did not answer";
  if (GetParam().answers == Answers::late) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.answered() == owner.requests(); }, 15000));
  }
  EXPECT_TRUE(answers(item));
  EXPECT_TRUE(lexists(file)) << "nothing was fed";
  EXPECT_FALSE(inTheBin());
  EXPECT_EQ(app->state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Owners, StubbornClipboard,
                         ::testing::Values(OwnerCase{"Never", Answers::never, 1},
                                           OwnerCase{"OnlyWithItsFormats", Answers::targetsOnly, 2},
                                           OwnerCase{"AfterFourAndAHalfSeconds", Answers::late, 1,
                                                     4500}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
