// The real emberpot on a private session bus and X server, with a tray of the test's own: the
// item registers as a StatusNotifierItem and its menu, read and clicked over
// com.canonical.dbusmenu as a panel does, drives the application.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <memory>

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

// One entry of an exported menu, with the properties a panel draws it from.
struct Entry {
  int id = 0;
  QString label;
  bool enabled = true;
  bool separator = false;
  int toggle = -1;  // -1: not a toggle, else its state
  bool submenu = false;
  QList<Entry> children;
};

Entry readEntry(const QDBusArgument& arg) {
  Entry entry;
  QVariantMap properties;
  arg.beginStructure();
  arg >> entry.id >> properties;
  arg.beginArray();
  while (!arg.atEnd()) {
    QDBusVariant child;
    arg >> child;
    entry.children.append(readEntry(child.variant().value<QDBusArgument>()));
  }
  arg.endArray();
  arg.endStructure();
  entry.label = properties.value("label").toString();
  entry.enabled = properties.value("enabled", true).toBool();
  entry.separator = properties.value("type").toString() == "separator";
  if (properties.contains("toggle-type")) entry.toggle = properties.value("toggle-state").toInt();
  entry.submenu = properties.value("children-display").toString() == "submenu";
  return entry;
}

// What a row of the menu should be: its label ("-" for a separator), whether it can be chosen
// and its check mark (-1 for none).
struct Row {
  QString label;
  bool enabled = true;
  int toggle = -1;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << "{" << row.label.toStdString() << (row.enabled ? "" : ", disabled")
      << (row.toggle < 0 ? ""
          : row.toggle   ? ", checked"
                         : ", unchecked")
      << "}";
}

QList<Row> rows(const Entry& menu) {
  QList<Row> out;
  for (const Entry& e : menu.children) {
    out.append(e.separator ? Row{"-", true, -1} : Row{e.label, e.enabled, e.toggle});
  }
  return out;
}

const Entry* find(const Entry& menu, const QString& label) {
  for (const Entry& e : menu.children)
    if (e.label == label) return &e;
  return nullptr;
}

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
  Entry openMenu(const QString& item) {
    const QString path =
        property(item, kItemPath, kItemInterface, "Menu").value<QDBusObjectPath>().path();
    call(item, path, kMenuInterface, "AboutToShow", {0});
    const QDBusMessage reply =
        call(item, path, kMenuInterface, "GetLayout", {0, -1, QStringList()});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    if (reply.arguments().size() < 2) return {};
    return readEntry(reply.arguments().at(1).value<QDBusArgument>());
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
  const QByteArray names[] = {"a.txt", "b.txt", "c.txt"};
  for (const QByteArray& n : names) ASSERT_TRUE(makeFile(home() + "/" + n));
  QProcess* app = start({"a.txt", "b.txt", "c.txt"}, env);
  ASSERT_TRUE(waitUntil([&] { return watcher->items().size() == 1; }))
      << app->readAllStandardError().constData();
  const QString item = watcher->items().first();

  // The picture: the pot at its own 32 × 31 pixels (letterboxed square, as the protocol wants)
  // and a 16-pixel one for 1× panels.
  const QMap<int, QImage> pixmaps =
      readPixmaps(property(item, kItemPath, kItemInterface, "IconPixmap").value<QDBusArgument>());
  ASSERT_TRUE(pixmaps.contains(32)) << pixmaps.keys().size();
  EXPECT_TRUE(pixmaps.contains(16));
  const QImage expected = emberpot::MenuBar::icon().convertToFormat(QImage::Format_ARGB32);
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
    return lexists(home() + "/.local/share/Trash/files/c.txt") &&
           find(openMenu(item), "Put Back Sacrifice of 3 Items");
  }));
  Entry menu = openMenu(item);
  ASSERT_GE(menu.children.size(), 2);
  EXPECT_TRUE(menu.children[0].label.startsWith("3 sacrifices · "))
      << menu.children[0].label.toStdString();
  EXPECT_FALSE(menu.children[0].enabled);
  EXPECT_TRUE(menu.children[1].label.startsWith("Today: 3 items, "))
      << menu.children[1].label.toStdString();
  EXPECT_TRUE(menu.children[1].label.contains(" of 19 achievements"));
  const QList<Row> bin = rows(menu).mid(2);
  const QList<Row> expectedBin = {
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
  const Entry* recent = find(menu, "Recent Sacrifices");
  ASSERT_TRUE(recent);
  EXPECT_TRUE(recent->submenu);
  EXPECT_EQ(recent->children.size(), 3);

  // Put Back: the three files come home, and the item is disabled again.
  click(item, find(menu, "Put Back Sacrifice of 3 Items")->id);
  ASSERT_TRUE(waitUntil([&] {
    for (const QByteArray& n : names)
      if (!lexists(home() + "/" + n)) return false;
    return true;
  }));
  EXPECT_EQ(rows(openMenu(item)).at(5), (Row{"Put Back Last Sacrifice", false}));

  // Dissolve forever: the setting is stored, the tile shows the badge, and the menu offers the
  // confirmation right below.
  EXPECT_FALSE(windowIconShowsBadge());
  click(item, find(openMenu(item), "Dissolve forever")->id);
  EXPECT_TRUE(waitUntil([&] { return setting("settings.mode") == "dissolve"; }));
  EXPECT_TRUE(waitUntil([&] { return windowIconShowsBadge(); }));
  const QList<Row> dissolve = rows(openMenu(item));
  const qsizetype at = dissolve.indexOf(Row{"Dissolve forever", true, 1});
  ASSERT_GE(at, 0);
  EXPECT_EQ(dissolve.value(at + 1), (Row{"\u2003Ask before dissolving", true, 1}));
  EXPECT_EQ(dissolve.value(at + 2), (Row{"Sizzle sound", true, 1}));

  // Hide Tray Icon: the item leaves the panel and stays away in the next run.
  click(item, find(openMenu(item), "Hide Tray Icon")->id);
  EXPECT_TRUE(waitUntil([&] { return watcher->items().isEmpty(); }));
  EXPECT_EQ(flag("settings.showMenuBarIcon"), false);
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}), 0);
  EXPECT_TRUE(waitUntil([&] { return app->state() == QProcess::NotRunning; }));

  QProcess* again = start({}, env);
  ASSERT_TRUE(waitUntil([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  QTest::qWait(1500);
  EXPECT_EQ(watcher->registrations(), 1);
  EXPECT_TRUE(watcher->items().isEmpty());
  EXPECT_EQ(again->state(), QProcess::Running);
}

TEST_F(TrayBusTest, WithoutATrayItWaitsQuietlyForOne) {
  QProcess* app = start({}, env);
  ASSERT_TRUE(waitUntil([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  QTest::qWait(1000);
  EXPECT_EQ(app->state(), QProcess::Running);

  // The panel starts after the app: the item shows up on it.
  watcher = std::make_unique<StatusWatcher>(*bus);
  ASSERT_TRUE(watcher->start());
  EXPECT_TRUE(waitUntil([&] { return watcher->items().size() == 1; }))
      << app->readAllStandardError().constData();
  QTest::qWait(500);

  const QString err = QString::fromLocal8Bit(app->readAllStandardError());
  for (const char* word : {"tray", "StatusNotifier", "dbusmenu", "QDBus"})
    EXPECT_FALSE(err.contains(QLatin1String(word), Qt::CaseInsensitive)) << err.toStdString();
}

}  // namespace
