// The menu as a panel reads it over com.canonical.dbusmenu, on a private bus with the panel's
// side on a second connection: the layout, the clicks, the openings, and what many openings
// leave behind.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidgetAction>
#include <atomic>
#include <memory>
#include <optional>

#include "MenuLayout.h"
#include "StatusWatcher.h"
#include "app/UndoHistory.h"
#include "common/FileUrl.h"
#include "menubar/MenuBar.h"
#include "menubar/MenuStores.h"
#include "platform/Clock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/DBusMenuExporter.h"
#include "platform/linux/PanelTrayHost.h"
#include "platform/linux/StatusNotifierItem.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "support/BusMatchRules.h"
#include "support/PrivateBus.h"
#include "window/Symbols.h"

// QtCore's hooks for tools that follow every QObject (GammaRay uses them). The objects Qt makes
// behind a menu's back are nobody's children, so only a count of all objects sees them.
extern quintptr qtHookData[];

using namespace emberpot;

namespace {

const QString kPath = QStringLiteral("/MenuBar");

std::atomic<qint64> g_liveObjects{0};
void objectAdded(QObject*) { ++g_liveObjects; }
void objectRemoved(QObject*) { --g_liveObjects; }

// Counts the QObjects made and deleted while it exists.
class LiveObjects {
 public:
  LiveObjects() {
    enum { kHookDataSize = 1, kAddQObject = 3, kRemoveQObject = 4 };
    m_usable = qtHookData[kHookDataSize] > kRemoveQObject;
    if (!m_usable) return;
    m_add = &qtHookData[kAddQObject];
    m_remove = &qtHookData[kRemoveQObject];
    m_oldAdd = *m_add;
    m_oldRemove = *m_remove;
    *m_add = reinterpret_cast<quintptr>(&objectAdded);
    *m_remove = reinterpret_cast<quintptr>(&objectRemoved);
  }
  ~LiveObjects() {
    if (!m_usable) return;
    *m_add = m_oldAdd;
    *m_remove = m_oldRemove;
  }
  bool usable() const { return m_usable; }
  // Made minus deleted since the count began, once pending deletions have happened.
  qint64 now() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return g_liveObjects.load();
  }

 private:
  bool m_usable = false;
  quintptr* m_add = nullptr;
  quintptr* m_remove = nullptr;
  quintptr m_oldAdd = 0;
  quintptr m_oldRemove = 0;
};

// One event of an EventGroup call, (isvu).
struct MenuEvent {
  int id = 0;
  QString eventId;
  QDBusVariant data;
  uint timestamp = 0;
};

}  // namespace

Q_DECLARE_METATYPE(MenuEvent)

namespace {

QDBusArgument& operator<<(QDBusArgument& out, const MenuEvent& e) {
  out.beginStructure();
  out << e.id << e.eventId << e.data << e.timestamp;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, MenuEvent& e) {
  in.beginStructure();
  in >> e.id >> e.eventId >> e.data >> e.timestamp;
  in.endStructure();
  return in;
}

// Receives the menu's LayoutUpdated signals; QtDBus delivers bus signals to slots by name.
class LayoutSignals : public QObject {
  Q_OBJECT

 public:
  QList<uint> revisions;

 public slots:
  void layoutUpdated(uint revision, int parent) {
    if (parent == 0) revisions.append(revision);
  }
};

class TrayExport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivateBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
    const QString address = daemon.start();
    ASSERT_FALSE(address.isEmpty());
    static int n = 0;
    ++n;
    appName = QStringLiteral("export-app-%1").arg(n);
    panelName = QStringLiteral("export-panel-%1").arg(n);
    app = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, appName));
    panel = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, panelName));
    ASSERT_TRUE(app->isConnected());
    ASSERT_TRUE(panel->isConnected());
    qDBusRegisterMetaType<MenuEvent>();
    qDBusRegisterMetaType<QList<MenuEvent>>();
  }
  void TearDown() override {
    exporter.reset();
    app.reset();
    panel.reset();
    QDBusConnection::disconnectFromBus(appName);
    QDBusConnection::disconnectFromBus(panelName);
  }

  void exportMenu() {
    exporter = std::make_unique<DBusMenuExporter>(*app, kPath, menu);
    ASSERT_TRUE(exporter->isRegistered());
  }
  // The panel's call, answered while the test's event loop runs (both sides live here).
  QDBusMessage call(const QString& method, const QVariantList& args,
                    const QString& interface = DBusMenuExporter::kInterface,
                    const QString& service = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(
        service.isEmpty() ? app->baseService() : service, kPath, interface, method);
    m.setArguments(args);
    return panel->call(m, QDBus::BlockWithGui, 5000);
  }
  MenuEntry layout(int parent = 0, int depth = -1, const QStringList& names = {}) {
    const QDBusMessage reply = call("GetLayout", {parent, depth, names});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    if (reply.arguments().size() < 2) return {};
    return readMenuEntry(reply.arguments().at(1).value<QDBusArgument>());
  }
  QDBusMessage click(int id, const QString& eventId = QStringLiteral("clicked")) {
    return call("Event", {id, eventId, QVariant::fromValue(QDBusVariant(0)), 0u});
  }

  test::PrivateBus daemon;
  QString appName, panelName;
  std::unique_ptr<QDBusConnection> app, panel;
  QMenu menu;
  std::unique_ptr<DBusMenuExporter> exporter;
};

QImage drawnIcon() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter(&image).fillRect(4, 4, 8, 8, Qt::red);
  return image;
}

// Each kind of item comes out with the properties a panel draws it from, and no more.
TEST_F(TrayExport, TheLayoutFollowsTheMenu) {
  menu.addAction("Plain");
  menu.addAction("Salt && Pepper");
  menu.addAction("snake_case.txt");
  menu.addAction("&Mnemonic");
  menu.addAction("Off")->setEnabled(false);
  QAction* on = menu.addAction("On");
  on->setCheckable(true);
  on->setChecked(true);
  menu.addAction("Unchecked")->setCheckable(true);
  menu.addSeparator();
  menu.addAction("Hidden")->setVisible(false);
  QMenu* more = menu.addMenu("More");
  more->addAction("Inner");
  auto* group = new QActionGroup(&menu);
  QAction* radio = menu.addAction("Choice");
  radio->setCheckable(true);
  group->addAction(radio);
  menu.addAction(Symbols::edged(u"trash", Qt::black, Qt::white), "Named");
  menu.addAction(QIcon(QPixmap::fromImage(drawnIcon())), "Pictured");
  exportMenu();

  const MenuEntry root = layout();
  EXPECT_EQ(root.properties, (QVariantMap{{"children-display", "submenu"}}));
  const QList<QVariantMap> expected = {
      {{"label", "Plain"}},
      {{"label", "Salt & Pepper"}},
      {{"label", "snake__case.txt"}},
      {{"label", "_Mnemonic"}},
      {{"label", "Off"}, {"enabled", false}},
      {{"label", "On"}, {"toggle-type", "checkmark"}, {"toggle-state", 1}},
      {{"label", "Unchecked"}, {"toggle-type", "checkmark"}, {"toggle-state", 0}},
      {{"type", "separator"}},
      {{"label", "Hidden"}, {"enabled", false}, {"visible", false}},  // Qt disables hidden items
      {{"label", "More"}, {"children-display", "submenu"}},
      {{"label", "Choice"}, {"toggle-type", "radio"}, {"toggle-state", 0}},
  };
  ASSERT_EQ(root.children.size(), expected.size() + 2);
  for (qsizetype i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(root.children[i].properties, expected[i]) << i;
  }
  // An icon with a name goes by name, for the panel's theme, and as a picture for a panel
  // whose theme does not have it.
  const MenuEntry& named = root.children[expected.size()];
  EXPECT_EQ(named.properties.value("icon-name"), "user-trash");
  QImage namedPicture;
  EXPECT_TRUE(namedPicture.loadFromData(named.properties.value("icon-data").toByteArray(), "PNG"));
  EXPECT_EQ(namedPicture.size(), QSize(16, 16));
  const MenuEntry& pictured = root.children.last();
  EXPECT_EQ(pictured.label, "Pictured");
  QImage icon;
  ASSERT_TRUE(icon.loadFromData(pictured.properties.value("icon-data").toByteArray(), "PNG"));
  EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32), drawnIcon());

  // Every id differs, the submenu's items come along, and a panel can ask for less.
  QList<int> ids;
  for (const MenuEntry& e : root.children) ids.append(e.id);
  const MenuEntry* inner = findEntry(root, "More");
  ASSERT_EQ(inner->children.size(), 1);
  ids.append(inner->children[0].id);
  EXPECT_EQ(QSet<int>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_FALSE(ids.contains(0));
  EXPECT_TRUE(layout(0, 0).children.isEmpty());
  EXPECT_EQ(layout(inner->id).children.value(0).label, "Inner");
  EXPECT_EQ(layout(0, 1, {"enabled"}).children.value(4).properties,
            (QVariantMap{{"enabled", false}}));

  const QDBusMessage groupReply =
      call("GetGroupProperties",
           {QVariant::fromValue(QList<int>{ids[0], 999'999}), QStringList{"label"}});
  ASSERT_EQ(groupReply.type(), QDBusMessage::ReplyMessage)
      << groupReply.errorMessage().toStdString();
  const QDBusArgument items = groupReply.arguments().value(0).value<QDBusArgument>();
  QList<int> answered;
  items.beginArray();
  while (!items.atEnd()) {
    int id = 0;
    QVariantMap properties;
    items.beginStructure();
    items >> id >> properties;
    items.endStructure();
    answered.append(id);
    EXPECT_EQ(properties, (QVariantMap{{"label", "Plain"}}));
  }
  items.endArray();
  EXPECT_EQ(answered, QList<int>{ids[0]});

  // The menu object's own properties.
  const QDBusMessage all =
      call("GetAll", {DBusMenuExporter::kInterface}, "org.freedesktop.DBus.Properties");
  ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage);
  const QVariantMap properties = qdbus_cast<QVariantMap>(all.arguments().value(0));
  EXPECT_EQ(properties.value("Version").toUInt(), 3u);
  EXPECT_EQ(properties.value("Status").toString(), "normal");
  EXPECT_EQ(properties.value("TextDirection").toString(), "ltr");
}

// A click runs the item once the panel has its answer; items that cannot be chosen, and ids
// that name nothing (or no longer), do nothing.
TEST_F(TrayExport, ClicksReachOnlyItemsThatCanBeChosen) {
  int plain = 0;
  int disabled = 0;
  bool answeredFirst = false;
  QDBusPendingCall pending = QDBusPendingCall::fromCompletedCall(QDBusMessage());
  QAction* choose = menu.addAction("Choose");
  QObject::connect(choose, &QAction::triggered, [&] {
    ++plain;
    // What the item does may wait (a question, a dialog): the panel's call is answered by then.
    answeredFirst = QTest::qWaitFor([&] { return pending.isFinished(); }, 5000);
  });
  QAction* off = menu.addAction("Off");
  off->setEnabled(false);
  QObject::connect(off, &QAction::triggered, [&] { ++disabled; });
  QAction* gone = menu.addAction("Gone");
  menu.addMenu("Sub");
  exportMenu();
  const MenuEntry root = layout();
  const int chooseId = findEntry(root, "Choose")->id;
  const int goneId = findEntry(root, "Gone")->id;

  QDBusMessage event = QDBusMessage::createMethodCall(app->baseService(), kPath,
                                                      DBusMenuExporter::kInterface, "Event");
  event << chooseId << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
  pending = panel->asyncCall(event, 5000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return plain == 1; }, 5000));
  EXPECT_TRUE(answeredFirst);
  EXPECT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage);

  EXPECT_EQ(click(findEntry(root, "Off")->id).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(click(findEntry(root, "Sub")->id).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(click(chooseId, "hovered").type(), QDBusMessage::ReplyMessage);
  delete gone;
  const QDBusMessage stale = click(goneId);
  EXPECT_EQ(stale.errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
  EXPECT_EQ(click(123'456).errorName(), "org.freedesktop.DBus.Error.InvalidArgs");

  // A new item never takes an old one's id.
  menu.addAction("New");
  EXPECT_NE(findEntry(layout(), "New")->id, goneId);

  // A group of events: the ids that name nothing come back, the others are taken.
  const auto group = [&](const QList<int>& ids) {
    QList<MenuEvent> events;
    for (const int id : ids) events.append({id, "clicked", QDBusVariant(0), 0});
    return call("EventGroup", {QVariant::fromValue(events)});
  };
  const QDBusMessage some = group({chooseId, 999'999});
  ASSERT_EQ(some.type(), QDBusMessage::ReplyMessage) << some.errorMessage().toStdString();
  EXPECT_EQ(qdbus_cast<QList<int>>(some.arguments().value(0)), QList<int>{999'999});
  EXPECT_TRUE(QTest::qWaitFor([&] { return plain == 2; }, 5000));
  EXPECT_EQ(group({999'999, goneId}).errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
  QCoreApplication::processEvents();
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(disabled, 0);
}

// Opening the menu lets its owner fill it first; every change is announced with its revision.
TEST_F(TrayExport, OpeningLetsTheOwnerFillTheMenu) {
  int fills = 0;
  QPointer<QMenu> sub = menu.addMenu("Sub");
  QObject::connect(&menu, &QMenu::aboutToShow, [&] {
    // As the tray menu does: everything goes, submenus too.
    ++fills;
    menu.clear();
    delete sub;
    menu.addAction(QStringLiteral("Opened %1").arg(fills));
  });
  int subFills = 0;
  QObject::connect(sub, &QMenu::aboutToShow, [&] { ++subFills; });
  exportMenu();
  LayoutSignals heard;
  ASSERT_TRUE(panel->connect(app->baseService(), kPath, DBusMenuExporter::kInterface,
                             "LayoutUpdated", &heard, SLOT(layoutUpdated(uint, int))));
  const int subId = findEntry(layout(), "Sub")->id;

  const QDBusMessage opened = call("AboutToShow", {subId});
  ASSERT_EQ(opened.type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(opened.arguments().value(0).toBool(), false);
  EXPECT_EQ(subFills, 1);

  const QDBusMessage reply = call("AboutToShow", {0});
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(reply.arguments().value(0).toBool());
  EXPECT_EQ(menuRows(layout()), (QList<MenuRow>{{"Opened 1"}}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.revisions.isEmpty(); }, 5000));
  // One announcement for the whole refill. Whatever the menu sent before this answer has
  // arrived with it: messages from one sender keep their order.
  const QDBusMessage current = call("GetLayout", {0, 0, QStringList()});
  QCoreApplication::processEvents();
  EXPECT_EQ(heard.revisions, QList<uint>{current.arguments().value(0).toUInt()});

  const QDBusMessage groupReply =
      call("AboutToShowGroup", {QVariant::fromValue(QList<int>{0, subId})});
  ASSERT_EQ(groupReply.type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(qdbus_cast<QList<int>>(groupReply.arguments().value(0)), QList<int>{0});
  // The submenu went with the refill: its id names nothing now.
  EXPECT_EQ(qdbus_cast<QList<int>>(groupReply.arguments().value(1)), QList<int>{subId});
  EXPECT_EQ(fills, 2);
  EXPECT_EQ(call("AboutToShow", {subId}).errorName(), "org.freedesktop.DBus.Error.InvalidArgs");
}

// The status item's menu opened again and again, as a panel does each time the user clicks:
// every opening rebuilds it, and nothing of the earlier ones may stay behind.
TEST_F(TrayExport, RebuildingTheTrayMenuLeavesNothingBehind) {
  LiveObjects live;
  if (!live.usable()) GTEST_SKIP() << "this QtCore has no object hooks";
  test::MenuStores stores;
  stores.ledger.record({Sacrifice::make(QUrl("file:///home/u/a.txt"), 10, DisposeMode::bin,
                                        stores.clock.now(), QUrl("file:///t/files/a.txt"))});
  StatusWatcher watcher(*panel);
  ASSERT_TRUE(watcher.start());
  PanelTrayHost host(*app);
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.available(); }, 5000));
  MenuBar bar(stores.sources(), {}, &host);
  bar.setVisible(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.items().size() == 1; }, 5000));
  ASSERT_EQ(bar.form(), TrayMenuForm::exported);
  const QString item = watcher.items().first();
  const auto open = [&] {
    EXPECT_EQ(call("AboutToShow", {0}, DBusMenuExporter::kInterface, item).type(),
              QDBusMessage::ReplyMessage);
    return call("GetLayout", {0, -1, QStringList()}, DBusMenuExporter::kInterface, item);
  };
  const auto* exported = qobject_cast<StatusNotifierItem*>(bar.item());
  ASSERT_TRUE(exported);

  for (int i = 0; i < 20; ++i) open();
  const qint64 objects = live.now();
  const qsizetype children = bar.menu()->findChildren<QObject*>().size();
  const qsizetype ids = exported->menuExporter().knownItems();
  for (int i = 0; i < 300; ++i) open();
  // QtDBus lets go of a blocking call's helper object on its own thread, at times only after
  // the call has returned: each count may or may not still hold the last call's. Anything an
  // opening left behind would come to hundreds.
  const qint64 left = live.now() - objects;
  EXPECT_LE(left, 1) << "objects left behind by the openings";
  EXPECT_GE(left, -1);
  EXPECT_EQ(bar.menu()->findChildren<QObject*>().size(), children);
  EXPECT_EQ(exported->menuExporter().knownItems(), ids);
  EXPECT_EQ(menuRows(readMenuEntry(open().arguments().at(1).value<QDBusArgument>())).value(2),
            (MenuRow{"-"}));
}

// Made at start-up, the host subscribes to nothing (each subscription waits for the bus) until
// someone asks it for a tray; then it finds the panel's.
TEST_F(TrayExport, TheHostAsksNothingOfTheBusUntilItIsUsed) {
  StatusWatcher watcher(*panel);
  ASSERT_TRUE(watcher.start());
  const std::optional<uint> before = test::busMatchRules(*app);
  if (!before) GTEST_SKIP() << "the bus keeps no statistics";
  PanelTrayHost host(*app);
  EXPECT_EQ(test::busMatchRules(*app), before);
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.available(); }, 5000));
  EXPECT_GT(test::busMatchRules(*app).value_or(0), *before);
}

// The status item of the application on the panel's bus, as MenuBar makes it.
struct TrayApp : test::MenuStores {
  std::optional<PanelTrayHost> host;
  std::optional<MenuBar> bar;

  void record(const QByteArray& name) {
    ledger.record({Sacrifice::make(FileUrl::fromPath("/home/u/" + name), 10, DisposeMode::bin,
                                   clock.now(), FileUrl::fromPath("/t/files/" + name))});
  }
  void show(const QDBusConnection& bus) {
    host.emplace(bus);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->available(); }, 5000));
    bar.emplace(sources(), TrayMenuActions{}, &*host);
    bar->setVisible(true);
  }
};

// The names and choices as the panel shows them: every underscore of a name is a character
// (dbusmenu takes a single one for a mnemonic), and the skins are radio items.
TEST_F(TrayExport, ThePanelShowsNamesAsTheyAreAndSkinsAsOneChoice) {
  StatusWatcher watcher(*panel);
  ASSERT_TRUE(watcher.start());
  TrayApp tray;
  tray.record("my_file_name.txt");
  tray.record("__init__.py");
  tray.show(*app);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.items().size() == 1; }, 5000));
  const QString item = watcher.items().first();
  call("AboutToShow", {0}, DBusMenuExporter::kInterface, item);
  const QDBusMessage reply =
      call("GetLayout", {0, -1, QStringList()}, DBusMenuExporter::kInterface, item);
  ASSERT_EQ(reply.arguments().size(), 2) << reply.errorMessage().toStdString();
  const MenuEntry root = readMenuEntry(reply.arguments().at(1).value<QDBusArgument>());

  const MenuEntry* recent = findEntry(root, "Recent Sacrifices");
  ASSERT_TRUE(recent);
  QStringList names;
  for (const MenuEntry& e : recent->children) names.append(e.label);
  EXPECT_EQ(names, (QStringList{"____init____.py", "my__file__name.txt"}));
  for (const MenuEntry& e : recent->children) {
    EXPECT_EQ(e.properties.value("icon-name"), "user-trash") << e.label.toStdString();
  }

  const MenuEntry* skins = findEntry(root, "Cauldron");
  ASSERT_TRUE(skins);
  ASSERT_EQ(skins->children.size(), 1);
  EXPECT_EQ(skins->children[0].label, "Iron");
  EXPECT_EQ(skins->children[0].properties.value("toggle-type"), "radio");
  EXPECT_EQ(skins->children[0].properties.value("toggle-state"), 1);
}

// A panel that calls Activate on a click draws no menu for it: our popup opens, with the
// figures, whole inside the screen and beside the point the panel gives (or the pointer, where
// it gives none), above it at the bottom of the screen. The panel's copy stays as it was.
TEST_F(TrayExport, ActivateOpensOurMenuBesideTheClick) {
  StatusWatcher watcher(*panel);
  ASSERT_TRUE(watcher.start());
  TrayApp tray;
  tray.record("my_file_name.txt");
  tray.show(*app);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.items().size() == 1; }, 5000));
  const QString item = watcher.items().first();
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();

  const QPoint pointer = free.topLeft() + QPoint(40, 20);
  const struct {
    const char* name;
    QPoint given;
    QPoint corner;  // where the menu's nearest corner is
    bool leftOf;
    bool above;
  } clicks[] = {
      {"bottom right", free.bottomRight() - QPoint(4, 2), free.bottomRight() - QPoint(4, 2), true,
       true},
      {"top left", free.topLeft() + QPoint(6, 3), free.topLeft() + QPoint(6, 3), false, false},
      {"not given", {0, 0}, pointer, false, false},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.name);
    QCursor::setPos(pointer);
    QDBusMessage activate = QDBusMessage::createMethodCall(
        item, StatusNotifierItem::kItemPath, StatusNotifierItem::kInterface, "Activate");
    activate << c.given.x() << c.given.y();
    const QDBusMessage answer = panel->call(activate, QDBus::BlockWithGui, 5000);
    EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup, tray.bar->popupMenu());
    EXPECT_NE(popup, tray.bar->menu());
    EXPECT_TRUE(qobject_cast<QWidgetAction*>(popup->actions().value(0)));
    const QRect shown = popup->geometry();
    EXPECT_TRUE(free.contains(shown)) << shown.x() << "," << shown.y();
    EXPECT_EQ(c.leftOf ? shown.right() + 1 : shown.left(), c.corner.x());
    EXPECT_EQ(c.above ? shown.bottom() + 1 : shown.top(), c.corner.y());
    popup->hide();
  }
  // The panel's own copy is still text only.
  EXPECT_FALSE(qobject_cast<QWidgetAction*>(tray.bar->menu()->actions().value(0)));
}

}  // namespace

#include "TrayExportTest.moc"
