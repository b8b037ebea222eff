// The real emberpot on a private session bus and X server, with a tray of the test's own: the
// item registers as a StatusNotifierItem and its menu, read and clicked over
// com.canonical.dbusmenu as a panel does, drives the application.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "MenuLayout.h"
#include "StatusWatcher.h"
#include "app/AppProcess.h"
#include "menubar/MenuBar.h"
#include "platform/linux/SettingsDefaults.h"
#include "support/PrivateXServer.h"
#include "support/TempHome.h"

using emberpot::SettingsDefaults;
using emberpot::test::home;
using emberpot::test::lexists;
using emberpot::test::makeFile;

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

// The ARGB pixels of one picture of an a(iiay) icon list, by size.
QMap<int, QImage> readPixmaps(const QDBusArgument& arg) {
  QMap<int, QImage> out;
  arg.beginArray();
  while (!arg.atEnd()) {
    int w = 0;
    int h = 0;
    QByteArray bytes;
    arg.beginStructure();
    arg >> w >> h >> bytes;
    arg.endStructure();
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + 4 * (y * w + x);
        image.setPixel(x, y, qRgba(p[1], p[2], p[3], p[0]));  // network order A R G B
      }
    }
    out.insert(w, image);
  }
  arg.endArray();
  return out;
}

class TrayBusTest : public AppProcess {
 protected:
  void SetUp() override {
    AppProcess::SetUp();
    if (IsSkipped()) return;
    if (admitsEveryone()) openBusToEveryone();
    display = x.start();
    if (display.isEmpty()) GTEST_SKIP() << "Xvfb did not start";
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    // A connection of its own per test, on that test's bus.
    static int tests = 0;
    busName = QStringLiteral("tray-test-%1").arg(++tests);
    bus = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromUtf8(address), busName));
    ASSERT_TRUE(bus->isConnected());
    conf = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf";
    // Every test starts from a fresh installation: the tests share one home.
    QFile::remove(conf);
  }
  void TearDown() override {
    for (QProcess* p : running) p->kill();
    watcher.reset();
    bus.reset();
    QDBusConnection::disconnectFromBus(busName);
    AppProcess::TearDown();
  }

  // Whether the test's session bus lets every user of the machine connect.
  virtual bool admitsEveryone() const { return false; }

  // Whether the app's own event loop has answered twice: the first answer comes only once the
  // launch that was queued before it is over, the second after the app has had the panel's
  // answers to what the launch asked. (Peer.Ping is answered by the bus library's thread and
  // proves neither.) The calls go out on the connection of the test's panel, so what the app
  // sent the panel before answering has been handled here too.
  bool answeredByItsEventLoop() {
    for (int round = 0; round < 2; ++round) {
      QDBusMessage call =
          QDBusMessage::createMethodCall("org.emberpot.Emberpot", "/org/emberpot/Emberpot",
                                         "org.freedesktop.Application", "ActivateAction");
      call << QString("no-such-action") << QVariantList() << QVariantMap();
      const QDBusMessage answer = bus->call(call, QDBus::BlockWithGui, 20000);
      QCoreApplication::processEvents();
      if (!answer.errorMessage().contains("Unknown action")) return false;
    }
    return true;
  }

  // Swaps the session bus for one whose policy admits every user, as a shared bus may.
  void openBusToEveryone() {
    QProcess& daemon = AppProcess::bus;
    daemon.kill();
    daemon.waitForFinished();
    ASSERT_TRUE(busConfig.isValid());
    const QString file = busConfig.filePath("bus.conf");
    ASSERT_TRUE(emberpot::test::writeFile(
        file,
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
        "<auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n"));
    daemon.start("dbus-daemon", {"--config-file=" + file, "--nofork", "--print-address=1"});
    ASSERT_TRUE(daemon.waitForStarted());
    ASSERT_TRUE(daemon.waitForReadyRead(10000));
    address = daemon.readLine().trimmed();
    env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(address));
  }

  // Keeps serving the bus while it waits: the app asks the watcher questions of its own.
  static bool waitUntil(const std::function<bool()>& condition, int ms = 15000) {
    return QTest::qWaitFor(condition, ms);
  }

  QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                    const QString& method, const QVariantList& args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
    m.setArguments(args);
    return bus->call(m, QDBus::BlockWithGui, 10000);
  }
  QVariant property(const QString& service, const QString& path, const QString& interface,
                    const QString& name) {
    const QDBusMessage reply =
        call(service, path, "org.freedesktop.DBus.Properties", "Get", {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    return reply.arguments().value(0).value<QDBusVariant>().variant();
  }

  // The menu as a panel reads it when it opens it.
  MenuEntry openMenu(const QString& item) {
    const QString path =
        property(item, kItemPath, kItemInterface, "Menu").value<QDBusObjectPath>().path();
    call(item, path, kMenuInterface, "AboutToShow", {0});
    const QDBusMessage reply =
        call(item, path, kMenuInterface, "GetLayout", {0, -1, QStringList()});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    if (reply.arguments().size() < 2) return {};
    return readMenuEntry(reply.arguments().at(1).value<QDBusArgument>());
  }
  void click(const QString& item, int id) {
    const QString path =
        property(item, kItemPath, kItemInterface, "Menu").value<QDBusObjectPath>().path();
    call(item, path, kMenuInterface, "Event",
         {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  }

  QString setting(const QString& key) {
    return SettingsDefaults(conf).string(key).value_or(QString());
  }
  std::optional<bool> flag(const QString& key) { return SettingsDefaults(conf).boolean(key); }

  // Whether a window of the app shows the red dissolve badge in its icon (the tile does).
  bool windowIconShowsBadge() {
    QProcess search;
    search.setProcessEnvironment(env);
    search.start("xdotool", {"search", "--name", "^Emberpot$"});
    search.waitForFinished(10000);
    for (const QByteArray& id : search.readAllStandardOutput().split('\n')) {
      if (id.trimmed().isEmpty()) continue;
      QProcess xprop;
      xprop.setProcessEnvironment(env);
      xprop.start("xprop", {"-id", QString::fromLatin1(id.trimmed()), "-f", "_NET_WM_ICON", "32c",
                            "_NET_WM_ICON"});
      xprop.waitForFinished(10000);
      const QByteArray out = xprop.readAllStandardOutput();
      const qsizetype eq = out.indexOf('=');
      if (eq < 0) continue;
      const QList<QByteArray> numbers = out.mid(eq + 1).split(',');
      for (qsizetype i = 2; i < numbers.size(); ++i) {
        const QRgb argb = QRgb(numbers[i].trimmed().toULongLong());
        if (qAlpha(argb) > 200 && qRed(argb) > 200 && qGreen(argb) < 90 && qBlue(argb) < 90)
          return true;
      }
    }
    return false;
  }

  QTemporaryDir busConfig;
  emberpot::test::PrivateXServer x;
  QString display;
  QString busName;
  std::unique_ptr<QDBusConnection> bus;
  std::unique_ptr<StatusWatcher> watcher;
  QString conf;
};

TEST_F(TrayBusTest, ThePanelsMenuDrivesTheApp) {
  watcher = std::make_unique<StatusWatcher>(*bus);
  ASSERT_TRUE(watcher->start());
  // Names with underscores, which dbusmenu would take for mnemonics.
  const QByteArray names[] = {"a.txt", "my_file_name.txt", "__init__.py"};
  for (const QByteArray& n : names) ASSERT_TRUE(makeFile(home() + "/" + n));
  QProcess* app = start({"a.txt", "my_file_name.txt", "__init__.py"}, env);
  ASSERT_TRUE(waitUntil([&] { return watcher->items().size() == 1; }))
      << app->readAllStandardError().constData();
  const QString item = watcher->items().first();

  // The picture: the installed icon by name, and for panels without it the pot in whole art
  // pixels at each size offered, every pixel one of its greys or empty (nothing blended); at 32
  // pixels the pot at its own 32 × 31 pixels, at the top of the square.
  EXPECT_EQ(property(item, kItemPath, kItemInterface, "IconName").toString(),
            "org.emberpot.Emberpot");
  const QMap<int, QImage> pixmaps =
      readPixmaps(property(item, kItemPath, kItemInterface, "IconPixmap").value<QDBusArgument>());
  EXPECT_EQ(pixmaps.keys(), (QList<int>{16, 22, 24, 32, 48, 64}));
  const QImage expected = emberpot::MenuBar::icon().convertToFormat(QImage::Format_ARGB32);
  QSet<QRgb> greys;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (qAlpha(expected.pixel(x, y)) != 0) greys.insert(expected.pixel(x, y));
  for (auto it = pixmaps.cbegin(); it != pixmaps.cend(); ++it) {
    ASSERT_EQ(it->size(), QSize(it.key(), it.key()));
    for (int y = 0; y < it->height(); ++y)
      for (int x = 0; x < it->width(); ++x)
        ASSERT_TRUE(qAlpha(it->pixel(x, y)) == 0 || greys.contains(it->pixel(x, y)))
            << it.key() << ": " << x << "," << y;
  }
  ASSERT_EQ(expected.size(), QSize(32, 31));
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(pixmaps[32].pixel(x, y), expected.pixel(x, y)) << x << "," << y;
  const QDBusArgument tip =
      property(item, kItemPath, kItemInterface, "ToolTip").value<QDBusArgument>();
  QString tipIcon, tipTitle, tipText;
  tip.beginStructure();
  tip >> tipIcon;
  readPixmaps(tip);
  tip >> tipTitle >> tipText;
  tip.endStructure();
  EXPECT_EQ(tipTitle, "Emberpot");

  // The three files are in the Bin; the menu offers them back.
  ASSERT_TRUE(waitUntil([&] {
    return lexists(home() + "/.local/share/Trash/files/__init__.py") &&
           findEntry(openMenu(item), "Put Back Sacrifice of 3 Items");
  }));
  MenuEntry menu = openMenu(item);
  ASSERT_GE(menu.children.size(), 2);
  EXPECT_TRUE(menu.children[0].label.startsWith("3 sacrifices · "))
      << menu.children[0].label.toStdString();
  EXPECT_FALSE(menu.children[0].enabled);
  EXPECT_TRUE(menu.children[1].label.startsWith("Today: 3 items, "))
      << menu.children[1].label.toStdString();
  EXPECT_TRUE(menu.children[1].label.contains(" of 19 achievements"));
  const QList<MenuRow> bin = menuRows(menu).mid(2);
  const QList<MenuRow> expectedBin = {
      {"-"},
      {"Quick Actions", false},
      {"Feed Copied Files"},
      {"Put Back Sacrifice of 3 Items"},
      {"Test the Flames"},
      {"Open the Bin"},
      {"Recent Sacrifices"},
      {"-"},
      {"Settings", false},
      {"Dissolve forever", true, 0},
      {"Sizzle sound", true, 1},
      {"Flames rise above the tile", true, 1},
      {"Delete in the file manager feeds the cauldron", true, 1},
      {"Cauldron"},
      {"Hide Tray Icon"},
      {"-"},
      {"Open Emberpot…"},
      {"Check for Updates…"},
      {"Quit Emberpot"},
  };
  EXPECT_EQ(bin, expectedBin);
  // Each underscore a character of its own: dbusmenu doubles them.
  const MenuEntry* recent = findEntry(menu, "Recent Sacrifices");
  ASSERT_TRUE(recent);
  EXPECT_TRUE(recent->submenu);
  EXPECT_EQ(menuRows(*recent),
            (QList<MenuRow>{{"____init____.py"}, {"my__file__name.txt"}, {"a.txt"}}));
  // The skins are one choice.
  const MenuEntry* skins = findEntry(menu, "Cauldron");
  ASSERT_TRUE(skins && skins->children.size() == 1);
  EXPECT_EQ(skins->children[0].properties.value("toggle-type"), "radio");
  EXPECT_EQ(skins->children[0].toggle, 1);

  // Put Back: the three files come home, and the item is disabled again.
  click(item, findEntry(menu, "Put Back Sacrifice of 3 Items")->id);
  ASSERT_TRUE(waitUntil([&] {
    for (const QByteArray& n : names)
      if (!lexists(home() + "/" + n)) return false;
    return true;
  }));
  EXPECT_EQ(menuRows(openMenu(item)).at(5), (MenuRow{"Put Back Last Sacrifice", false}));

  // Dissolve forever: the setting is stored, the tile shows the badge, and the menu offers the
  // confirmation right below.
  EXPECT_FALSE(windowIconShowsBadge());
  click(item, findEntry(openMenu(item), "Dissolve forever")->id);
  EXPECT_TRUE(waitUntil([&] { return setting("settings.mode") == "dissolve"; }));
  EXPECT_TRUE(waitUntil([&] { return windowIconShowsBadge(); }));
  const QList<MenuRow> dissolve = menuRows(openMenu(item));
  const qsizetype at = dissolve.indexOf(MenuRow{"Dissolve forever", true, 1});
  ASSERT_GE(at, 0);
  EXPECT_EQ(dissolve.value(at + 1), (MenuRow{"\u2003Ask before dissolving", true, 1}));
  EXPECT_EQ(dissolve.value(at + 2), (MenuRow{"Sizzle sound", true, 1}));

  // Hide Tray Icon: the item leaves the panel and stays away in the next run.
  click(item, findEntry(openMenu(item), "Hide Tray Icon")->id);
  EXPECT_TRUE(waitUntil([&] { return watcher->items().isEmpty(); }));
  EXPECT_EQ(flag("settings.showMenuBarIcon"), false);
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}), 0);
  EXPECT_TRUE(waitUntil([&] { return app->state() == QProcess::NotRunning; }));

  QProcess* again = start({}, env);
  ASSERT_TRUE(waitUntil([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  ASSERT_TRUE(answeredByItsEventLoop());  // it has launched, tray and all
  EXPECT_EQ(watcher->registrations(), 1);
  EXPECT_TRUE(watcher->items().isEmpty());
  EXPECT_EQ(again->state(), QProcess::Running);
}

TEST_F(TrayBusTest, WithoutATrayItWaitsQuietlyForOne) {
  QProcess* app = start({}, env);
  ASSERT_TRUE(waitUntil([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  ASSERT_TRUE(answeredByItsEventLoop());
  EXPECT_EQ(app->state(), QProcess::Running);

  // The panel starts after the app: the item shows up on it.
  watcher = std::make_unique<StatusWatcher>(*bus);
  ASSERT_TRUE(watcher->start());
  EXPECT_TRUE(waitUntil([&] { return watcher->items().size() == 1; }))
      << app->readAllStandardError().constData();
  ASSERT_TRUE(answeredByItsEventLoop());

  const QString err = QString::fromLocal8Bit(app->readAllStandardError());
  for (const char* word : {"tray", "StatusNotifier", "dbusmenu", "QDBus"})
    EXPECT_FALSE(err.contains(QLatin1String(word), Qt::CaseInsensitive)) << err.toStdString();
}

// A panel may read one property of one item at a time; every question gets an answer.
TEST_F(TrayBusTest, SinglePropertiesAreAnswered) {
  watcher = std::make_unique<StatusWatcher>(*bus);
  ASSERT_TRUE(watcher->start());
  QProcess* app = start({}, env);
  ASSERT_TRUE(waitUntil([&] { return watcher->items().size() == 1; }))
      << app->readAllStandardError().constData();
  const QString item = watcher->items().first();
  // The layout is kept: the entry found points into it.
  const MenuEntry layout = openMenu(item);
  const MenuEntry* dissolve = findEntry(layout, "Dissolve forever");
  ASSERT_TRUE(dissolve);

  const auto get = [&](int id, const QString& name) {
    QDBusMessage m =
        QDBusMessage::createMethodCall(item, "/MenuBar", kMenuInterface, "GetProperty");
    m << id << name;
    return bus->call(m, QDBus::BlockWithGui, 5000);
  };
  const struct {
    const char* name;
    QVariant value;
  } cases[] = {{"label", "Dissolve forever"},
               {"toggle-type", "checkmark"},
               {"toggle-state", 0},
               {"enabled", true},  // not sent with the layout: true unless said otherwise
               {"visible", true}};
  for (const auto& c : cases) {
    const QDBusMessage reply = get(dissolve->id, c.name);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << c.name << ": " << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.arguments().value(0).value<QDBusVariant>().variant(), c.value) << c.name;
  }
  const QDBusMessage noItem = get(1'000'000, "label");
  EXPECT_EQ(noItem.errorName(), "org.freedesktop.DBus.Error.InvalidArgs")
      << noItem.errorMessage().toStdString();
  const QDBusMessage noProperty = get(dissolve->id, "no-such-property");
  EXPECT_EQ(noProperty.errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
}

// The same tray on a bus that lets every user connect.
class SharedBusTrayTest : public TrayBusTest {
 protected:
  bool admitsEveryone() const override { return true; }

  struct Answer {
    bool ok = false;
    QString text;  // what gdbus printed
  };
  // Calls a method of the item with gdbus run as the unprivileged user 65534.
  Answer callAsNobody(const QString& path, const QString& method, const QStringList& args) {
    QTemporaryFile output;
    if (!output.open()) return {false, "no output file"};
    QList<QByteArray> words = {QStandardPaths::findExecutable("gdbus").toLocal8Bit(),
                               "call",
                               "--address",
                               address,
                               "--dest",
                               item.toUtf8(),
                               "--object-path",
                               path.toUtf8(),
                               "--method",
                               method.toUtf8()};
    for (const QString& a : args) words.append(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int fd = output.handle();
    // Everything is ready before the fork: the child only redirects its output and execs.
    const bool ok = emberpot::test::runUnprivileged([&] {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      execv(argv[0], argv.data());
      return false;
    });
    output.seek(0);
    return {ok, QString::fromUtf8(output.readAll())};
  }

  QString item;
};

TEST_F(SharedBusTrayTest, OnlyItsOwnUserCanUseTheTray) {
  if (geteuid() != 0) GTEST_SKIP() << "calling as another user needs root";
  watcher = std::make_unique<StatusWatcher>(*bus);
  ASSERT_TRUE(watcher->start());
  // A file on the clipboard, as after Copy in a file manager.
  const QByteArray copied = home() + "/keep.txt";
  ASSERT_TRUE(makeFile(copied));
  QProcess clipboard;
  clipboard.setProcessEnvironment(env);
  clipboard.start("xclip", {"-quiet", "-selection", "clipboard", "-t", "text/uri-list", "-i"});
  ASSERT_TRUE(clipboard.waitForStarted());
  clipboard.write("file://" + copied + "\r\n");
  clipboard.closeWriteChannel();
  ASSERT_TRUE(waitUntil([&] {
    QProcess out;
    out.setProcessEnvironment(env);
    out.start("xclip", {"-o", "-selection", "clipboard", "-t", "text/uri-list"});
    return out.waitForFinished(5000) && out.readAllStandardOutput().contains("keep.txt");
  }));

  QProcess* app = start({}, env);
  ASSERT_TRUE(waitUntil([&] { return watcher->items().size() == 1; }))
      << app->readAllStandardError().constData();
  item = watcher->items().first();
  const MenuEntry before = openMenu(item);
  const MenuEntry* dissolve = findEntry(before, "Dissolve forever");
  const MenuEntry* feed = findEntry(before, "Feed Copied Files");
  const MenuEntry* sound = findEntry(before, "Sizzle sound");
  ASSERT_TRUE(dissolve && feed && sound);
  const auto layout = [&] {
    return call(item, "/MenuBar", kMenuInterface, "GetLayout", {0, -1, QStringList()});
  };
  const uint revision = layout().arguments().value(0).toUInt();
  const QByteArray settingsBefore = emberpot::test::readFile(conf.toLocal8Bit());

  const QString properties = "org.freedesktop.DBus.Properties";
  const QString introspectable = "org.freedesktop.DBus.Introspectable";
  const QString dissolveId = QString::number(dissolve->id);
  const QString feedId = QString::number(feed->id);
  const QString soundId = QString::number(sound->id);
  const QVariant readOnly = QVariant::fromValue(QDBusVariant("x"));
  const QVariant root = QVariant::fromValue(QList<int>{0});
  // Each call as gdbus writes it for the other user, and as our own user makes it (none: a
  // click, made below).
  const struct {
    QString path;
    QString interface;
    QString method;
    QStringList text;
    std::optional<QVariantList> args;
  } calls[] = {
      // The clicks before the openings: an opening rebuilds the menu, and the ids with it.
      {"/MenuBar",
       kMenuInterface,
       "GetLayout",
       {"0", "int32 -1", "@as []"},
       QVariantList{0, -1, QStringList()}},
      {"/MenuBar",
       kMenuInterface,
       "GetGroupProperties",
       {"@ai [" + dissolveId + "]", "@as []"},
       QVariantList{root, QStringList()}},
      {"/MenuBar",
       kMenuInterface,
       "GetProperty",
       {dissolveId, "'label'"},
       QVariantList{0, "children-display"}},
      {"/MenuBar", kMenuInterface, "Event", {dissolveId, "'clicked'", "<0>", "uint32 0"}, {}},
      {"/MenuBar", kMenuInterface, "Event", {feedId, "'clicked'", "<0>", "uint32 0"}, {}},
      {"/MenuBar",
       kMenuInterface,
       "EventGroup",
       {"@a(isvu) [(" + soundId + ", 'clicked', <0>, 0)]"},
       {}},
      {"/MenuBar", kMenuInterface, "AboutToShow", {"0"}, QVariantList{0}},
      {"/MenuBar", kMenuInterface, "AboutToShowGroup", {"@ai [0]"}, QVariantList{root}},
      {"/MenuBar",
       properties,
       "Get",
       {"'com.canonical.dbusmenu'", "'Version'"},
       QVariantList{kMenuInterface, "Version"}},
      {"/MenuBar",
       properties,
       "GetAll",
       {"'com.canonical.dbusmenu'"},
       QVariantList{kMenuInterface}},
      {"/MenuBar",
       properties,
       "Set",
       {"'com.canonical.dbusmenu'", "'Status'", "<'normal'>"},
       QVariantList{kMenuInterface, "Status", readOnly}},
      {"/MenuBar", introspectable, "Introspect", {}, QVariantList{}},
      {kItemPath,
       properties,
       "Get",
       {"'org.kde.StatusNotifierItem'", "'Menu'"},
       QVariantList{kItemInterface, "Menu"}},
      {kItemPath,
       properties,
       "GetAll",
       {"'org.kde.StatusNotifierItem'"},
       QVariantList{kItemInterface}},
      {kItemPath,
       properties,
       "Set",
       {"'org.kde.StatusNotifierItem'", "'Status'", "<'Active'>"},
       QVariantList{kItemInterface, "Status", readOnly}},
      {kItemPath, kItemInterface, "Activate", {"0", "0"}, QVariantList{0, 0}},
      {kItemPath, kItemInterface, "ContextMenu", {"0", "0"}, QVariantList{0, 0}},
      {kItemPath, introspectable, "Introspect", {}, QVariantList{}},
  };
  for (const auto& c : calls) {
    const Answer answer = callAsNobody(c.path, c.interface + "." + c.method, c.text);
    EXPECT_FALSE(answer.ok) << c.method.toStdString();
    EXPECT_TRUE(answer.text.contains("org.freedesktop.DBus.Error.AccessDenied") &&
                answer.text.contains("Only the user running Emberpot may use it."))
        << c.method.toStdString() << ": " << answer.text.toStdString();
  }

  // Nothing changed: not the settings, not the copied file, not even the menu's layout.
  EXPECT_EQ(emberpot::test::readFile(conf.toLocal8Bit()), settingsBefore);
  EXPECT_TRUE(lexists(copied));
  EXPECT_EQ(layout().arguments().value(0).toUInt(), revision);
  EXPECT_EQ(menuRows(openMenu(item)), menuRows(before));

  // Our own user may do all of it; only the properties cannot be written.
  for (const auto& c : calls) {
    if (!c.args) continue;
    const QDBusMessage reply = call(item, c.path, c.interface, c.method, *c.args);
    if (c.method == "Set") {
      EXPECT_EQ(reply.errorName(), "org.freedesktop.DBus.Error.PropertyReadOnly");
    } else {
      EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
          << c.method.toStdString() << ": " << reply.errorMessage().toStdString();
    }
  }
  // Feeding the copied files puts them in the Bin; then dissolving is switched on.
  click(item, findEntry(openMenu(item), "Feed Copied Files")->id);
  EXPECT_TRUE(waitUntil([&] { return lexists(home() + "/.local/share/Trash/files/keep.txt"); }));
  click(item, findEntry(openMenu(item), "Dissolve forever")->id);
  EXPECT_TRUE(waitUntil([&] { return setting("settings.mode") == "dissolve"; }));
  clipboard.kill();
  clipboard.waitForFinished();
}

// Every label of the menu and its submenus, mnemonic marks removed.
QStringList labels(const MenuEntry& entry) {
  QStringList out;
  if (!entry.label.isEmpty()) out << QString(entry.label).remove(QLatin1Char('_'));
  for (const MenuEntry& child : entry.children) out << labels(child);
  return out;
}

// The panel reads the menu in the session's language, numbers and sizes included, and in
// English when the session's language has no translation.
TEST_F(TrayBusTest, ThePanelReadsTheMenuInTheSessionsLanguage) {
  const struct {
    const char* language;
    const char* lang;
    QStringList expected;
  } sessions[] = {
      {"de",
       "de_DE.UTF-8",
       {"Schnellaktionen", "Kopierte Dateien verfüttern", "Letzte Opfergabe zurücklegen",
        "Papierkorb öffnen", "Letzte Opfergaben", "Für immer auflösen", "Emberpot beenden",
        "0 Opfergaben · 0 Bytes verschlungen · 0 Tage in Folge"}},
      {"fr",
       "fr_FR.UTF-8",
       {"Actions rapides", "Jeter les fichiers copiés", "Remettre le dernier sacrifice",
        "Ouvrir la corbeille", "Sacrifices récents", "Dissoudre pour toujours", "Quitter Emberpot",
        "0 sacrifice · 0 octet dans le chaudron · 0 jour d’affilée"}},  // French 0 is singular
      {"",
       "ja_JP.UTF-8",
       {"Quick Actions", "Feed Copied Files", "Put Back Last Sacrifice", "Open the Bin",
        "Recent Sacrifices", "Dissolve forever", "Quit Emberpot",
        "0 sacrifices · 0 bytes consumed · 0 day streak"}},
  };
  watcher = std::make_unique<StatusWatcher>(*bus);
  ASSERT_TRUE(watcher->start());
  for (const auto& session : sessions) {
    SCOPED_TRACE(session.lang);
    QProcessEnvironment language = env;
    if (*session.language) language.insert("LANGUAGE", session.language);
    language.insert("LANG", session.lang);
    QProcess* app = start({}, language);
    ASSERT_TRUE(waitUntil([&] { return watcher->items().size() == 1; }))
        << app->readAllStandardError().constData();
    const QStringList shown = labels(openMenu(watcher->items().first()));
    for (const QString& text : session.expected)
      EXPECT_TRUE(shown.contains(text))
          << text.toStdString() << " in " << shown.join(" | ").toStdString();
    app->terminate();
    ASSERT_TRUE(app->waitForFinished(20000));
    ASSERT_TRUE(waitUntil([&] { return watcher->items().isEmpty(); }));
  }
}

}  // namespace
