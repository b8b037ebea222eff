// The status item's menu as it is built at each opening, read back from the QMenu.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QWidgetAction>
#include <cmath>
#include <optional>

#include "app/UndoHistory.h"
#include "common/FileUrl.h"
#include "menubar/Contrast.h"
#include "menubar/MenuStats.h"
#include "menubar/TrayMenu.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "progression/Achievement.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "window/Symbols.h"

using namespace emberpot;

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to live in the
// namespace of QString. That is the global one unless Qt was built with its own namespace, and
// these macros cover both.
QT_BEGIN_NAMESPACE
// Readable failures: the texts, not their bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const Date kNow = 7.4e8;

// The stores over in-memory defaults, seeded before they load, and a record of what the items
// asked the rest of the application to do.
struct World {
  // The members below are built over these three, so they stay first: members are destroyed in
  // reverse order, and the stores must go before what they were given.
  MemoryDefaults defaults;
  FakeClock clock{kNow};
  ScriptedAlerts alerts;
  // Empty until the constructor body runs, which lets the defaults be seeded before any store
  // reads them.
  std::optional<Ledger> ledger;
  std::optional<Settings> settings;
  std::optional<Progression> progression;
  QList<QList<Sacrifice>> putBack;
  // The callback captures this and writes to this World's list, so a World must stay where it was
  // built; a copy would still report to the old one.
  UndoHistory undo{alerts,
                   [this](const RestorableRecords& records) { putBack.append(records.toList()); }};
  QList<QList<QUrl>> consumed;
  QList<QUrl> clipboard;

  explicit World(const std::optional<Progress>& stored = std::nullopt) {
    // Has to come before progression.emplace below, since the stored progress is expected to be
    // there when the Progression is built.
    if (stored) defaults.setData(Progression::kDefaultsKey, stored->encode());
    ledger.emplace(defaults, clock);
    settings.emplace(defaults);
    // Progression receives a pointer into the ledger's optional, so the ledger is filled first and
    // must not be emplaced again while progression lives.
    progression.emplace(defaults, clock, nullptr, &*ledger);
  }

  TrayMenuSources sources() { return {*ledger, *settings, *progression, undo, clock, alerts}; }
  TrayMenuActions actions() {
    TrayMenuActions a;
    // Answers at once, within the trigger, so a test can check the outcome on the next line. The
    // clipboard is read when the item is chosen, not when the menu is built.
    a.copiedFiles = [this](const auto& done) { done(clipboard); };
    a.consume = [this](const QList<QUrl>& urls, bool fromFinder) {
      // Files fed from the menu must be reported as not coming from the Finder, whichever test
      // triggers the item.
      EXPECT_FALSE(fromFinder);
      consumed.append(urls);
    };
    // Shares its list with the undo callback above: a recent item and the Put Back item both show
    // up in putBack, one entry per request.
    a.restore = [this](const QList<Sacrifice>& records) { putBack.append(records); };
    return a;
  }
  void build(QMenu& menu, TrayMenuForm form = TrayMenuForm::popup) {
    TrayMenu::build(menu, sources(), actions(), form);
  }

  // Records `count` items, oldest first, "file0.txt" onwards; restorable unless `bin` is false.
  QList<Sacrifice> feed(int count, bool bin = true) {
    QList<Sacrifice> batch;
    for (int i = 0; i < count; ++i) {
      const QByteArray path = "/home/u/docs/file" + QByteArray::number(i) + ".txt";
      const QUrl url = FileUrl::fromPath(path);
      // Each item weighs 100 bytes, which the figures test relies on for its "100 bytes consumed".
      batch.append(Sacrifice::make(
          url, 100, bin ? DisposeMode::bin : DisposeMode::dissolve, clock.now(),
          bin ? std::optional(FileUrl::fromPath("/t/files/x" + QByteArray::number(i)))
              : std::nullopt));
    }
    // One call records the whole batch, and its last item counts as the newest: after feed(25) the
    // recent menu is expected to start with file24.txt. The batch is returned so that a test can
    // also register it for undo; feeding alone leaves the undo stack as it was.
    ledger->record(batch);
    return batch;
  }
};

// One line per item: "-" a separator, "#figures" the stats widget, "(title)" a disabled item,
// "[x] title" / "[ ] title" a check item, "> title" a submenu.
QStringList lines(const QMenu& menu) {
  QStringList out;
  for (const QAction* a : menu.actions()) {
    QString line = a->text();
    // Tested first because the widget carries the content here, not the action's text.
    if (qobject_cast<const QWidgetAction*>(a)) {
      line = "#figures";
    } else if (a->isSeparator()) {
      line = a->text().isEmpty() ? "-" : "## " + a->text();
    } else if (a->menu()) {
      line = "> " + line;
    } else if (a->isCheckable()) {
      line = (a->isChecked() ? "[x] " : "[ ] ") + line;
    }
    // Applied last, so the parentheses go round any mark: a disabled checked item reads "([x]
    // title)".
    if (!a->isEnabled()) line = "(" + line + ")";
    out.append(line);
  }
  return out;
}

// Returns null when no submenu has that title. The pointer belongs to the menu's current contents,
// so look it up again after each build.
QMenu* submenu(const QMenu& menu, const QString& title) {
  for (const QAction* a : menu.actions())
    if (a->menu() && a->text() == title) return a->menu();
  return nullptr;
}

QAction* item(const QMenu& menu, const QString& title) {
  for (QAction* a : menu.actions())
    if (a->text() == title) return a;
  return nullptr;
}

// How a section title shows in a popup: as a section where the style draws them, else as a
// disabled item.
QString header(const QString& title) {
  QMenu probe;
  // Asks the style in use rather than assuming one, so the expectations hold under styles of
  // either kind.
  return probe.style()->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, &probe)
             ? "## " + title
             : "(" + title + ")";
}

// The part of the menu between two titles, both left out.
QStringList between(const QStringList& all, const QString& from, const QString& to) {
  const qsizetype start = all.indexOf(from);
  const qsizetype end = all.indexOf(to);
  // A missing title gives an empty list: indexOf returns -1, which fails one test or the other.
  // With "Settings" at 9 and "> Cauldron" at 14, mid(10, 4) returns the four toggles between them.
  return start < 0 || end < start ? QStringList{} : all.mid(start + 1, end - start - 1);
}

// The skin is stored as given, without a check that it exists, so a test can also store a name
// that matches no skin.
Progress everythingUnlocked(const QString& skin) {
  Progress p;
  for (const Achievement& a : Achievement::all()) p.unlocked.append(a.id);
  p.skin = skin;
  return p;
}

// The defaults describe a fresh installation, and a case names only what differs. Designated
// initializers must follow the declaration order, so moving a field here means reordering the
// cases below.
struct MenuCase {
  const char* name;
  DisposeMode mode = DisposeMode::bin;
  bool confirmDissolve = true;
  bool sound = true;
  bool escapeDock = true;
  bool capture = true;
  int undoBatch = 0;   // restorable records of the one batch on the undo stack; 0: empty stack
  int ledgerSize = 0;  // records in the history
  std::optional<Progress> stored = {};
  QStringList settingsSection = {};  // from "Dissolve forever" up to the "Cauldron" submenu
  QString putBack = {};
  // Zero stands for the disabled placeholder, not for an empty submenu.
  int recentShown = 0;
  QString newest = {};  // first title of the recent menu
  int skins = 1;
  // Also expected when the stored skin matches none, as in StoredSkinNamesNoSkin.
  QString checkedSkin = "[x] Iron";
};

class TrayMenuContents : public ::testing::TestWithParam<MenuCase> {};

TEST_P(TrayMenuContents, ShowsTheLiveState) {
  const MenuCase& c = GetParam();
  World world(c.stored);
  world.settings->setMode(c.mode);
  world.settings->setConfirmDissolve(c.confirmDissolve);
  world.settings->setSound(c.sound);
  world.settings->setEscapeDock(c.escapeDock);
  world.settings->setCaptureFinderDelete(c.capture);
  // Fills the history without registering a batch, so Put Back stays disabled even with 25
  // records.
  if (c.ledgerSize > 0) world.feed(c.ledgerSize);
  // feed also writes to the ledger, which is why a case with undoBatch = 3 expects three recent
  // items as well.
  if (c.undoBatch > 0) world.undo.registerBatch(world.feed(c.undoBatch));

  QMenu menu;
  world.build(menu);
  const QStringList all = lines(menu);
  const QStringList fixedTail = {"> Cauldron",     "Hide Tray Icon",     "-",
                                 "Open Emberpot…", "Check for Updates…", "Quit Emberpot"};
  // The head and tail of the menu are the same in every case; only the Put Back title and the
  // settings section between them vary.
  EXPECT_EQ(all.mid(all.size() - fixedTail.size()), fixedTail);
  EXPECT_EQ(all.mid(0, 4),
            (QStringList{"#figures", "-", header("Quick Actions"), "Feed Copied Files"}));
  // value() yields an empty string past the end, so a menu that is too short fails the comparison
  // instead of crashing.
  EXPECT_EQ(all.value(4), c.putBack);
  EXPECT_EQ(all.mid(5, 5), (QStringList{"Test the Flames", "Open the Bin", "> Recent Sacrifices",
                                        "-", header("Settings")}));
  EXPECT_EQ(between(all, header("Settings"), "> Cauldron"), c.settingsSection);

  const QMenu* recent = submenu(menu, "Recent Sacrifices");
  ASSERT_TRUE(recent);
  if (c.recentShown == 0) {
    EXPECT_EQ(lines(*recent), QStringList{"(Nothing has been sacrificed yet)"});
  } else {
    EXPECT_EQ(recent->actions().size(), c.recentShown);
    EXPECT_EQ(recent->actions().first()->text(), c.newest);
  }

  const QMenu* skins = submenu(menu, "Cauldron");
  ASSERT_TRUE(skins);
  const QStringList skinLines = lines(*skins);
  EXPECT_EQ(skinLines.size(), c.skins);
  // Comparing with a list of one checks both that the right skin is ticked and that no second one
  // is.
  EXPECT_EQ(skinLines.filter("[x] "), QStringList{c.checkedSkin});
}

// In bin mode the "Ask before dissolving" line is absent altogether, whatever confirmDissolve
// says; the dissolve cases expect it as a fifth line.
const QStringList kBinToggles = {"[ ] Dissolve forever", "[x] Sizzle sound",
                                 "[x] Flames rise above the tile",
                                 "[x] Delete in the file manager feeds the cauldron"};

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrayMenuContents,
    ::testing::Values(
        MenuCase{.name = "Fresh",
                 .settingsSection = kBinToggles,
                 .putBack = "(Put Back Last Sacrifice)"},
        MenuCase{.name = "DissolveAsks",
                 .mode = DisposeMode::dissolve,
                 .sound = false,
                 .settingsSection = {"[x] Dissolve forever", "[x] \u2003Ask before dissolving",
                                     "[ ] Sizzle sound", "[x] Flames rise above the tile",
                                     "[x] Delete in the file manager feeds the cauldron"},
                 .putBack = "(Put Back Last Sacrifice)"},
        MenuCase{.name = "DissolveWithoutAskingOrExtras",
                 .mode = DisposeMode::dissolve,
                 .confirmDissolve = false,
                 .escapeDock = false,
                 .capture = false,
                 .settingsSection = {"[x] Dissolve forever", "[ ] \u2003Ask before dissolving",
                                     "[x] Sizzle sound", "[ ] Flames rise above the tile",
                                     "[ ] Delete in the file manager feeds the cauldron"},
                 .putBack = "(Put Back Last Sacrifice)"},
        MenuCase{.name = "BinIgnoresTheConfirmation",
                 .confirmDissolve = false,
                 .settingsSection = kBinToggles,
                 .putBack = "(Put Back Last Sacrifice)"},
        MenuCase{.name = "ThreeToPutBack",
                 .undoBatch = 3,
                 .settingsSection = kBinToggles,
                 .putBack = "Put Back Sacrifice of 3 Items",
                 .recentShown = 3,
                 .newest = "file2.txt"},
        MenuCase{.name = "OneToPutBack",
                 .undoBatch = 1,
                 .settingsSection = kBinToggles,
                 .putBack = "Put Back Sacrifice",
                 .recentShown = 1,
                 .newest = "file0.txt"},
        MenuCase{.name = "FullHistoryShowsTheNewestTen",
                 .ledgerSize = 25,
                 .settingsSection = kBinToggles,
                 .putBack = "(Put Back Last Sacrifice)",
                 .recentShown = TrayMenu::kRecentShown,
                 .newest = "file24.txt"},
        MenuCase{.name = "EverySkinUnlocked",
                 .stored = everythingUnlocked("lava"),
                 .settingsSection = kBinToggles,
                 .putBack = "(Put Back Last Sacrifice)",
                 .skins = 15,
                 .checkedSkin = "[x] Lava"},
        MenuCase{.name = "StoredSkinNamesNoSkin",
                 .stored = everythingUnlocked("no-such-skin"),
                 .settingsSection = kBinToggles,
                 .putBack = "(Put Back Last Sacrifice)",
                 .skins = 15}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the panel draws the menu, the figures and section titles are text, with the same words.
TEST(TrayMenu, ThePanelsMenuCarriesTheFiguresAsText) {
  World world;
  world.feed(1);
  QMenu popup;
  world.build(popup, TrayMenuForm::popup);
  auto* figures = qobject_cast<QWidgetAction*>(popup.actions().first());
  ASSERT_TRUE(figures);
  // The widget supplies the expected words for the exported form below, so popup has to outlive
  // those comparisons.
  const auto* stats = qobject_cast<MenuStats*>(figures->defaultWidget());
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->width(), MenuStats::kWidth);

  QMenu exported;
  world.build(exported, TrayMenuForm::exported);
  const QStringList all = lines(exported);
  // The one widget becomes two disabled items, figures and caption. The section title is a
  // disabled item here under any style, hence the literal "(Quick Actions)" instead of header().
  EXPECT_EQ(all.mid(0, 4),
            (QStringList{"(" + stats->shown().figures() + ")", "(" + stats->shown().caption + ")",
                         "-", "(Quick Actions)"}));
  EXPECT_EQ(all.filter("Settings"), QStringList{"(Settings)"});
  // Pins the actual wording for one record of 100 bytes; the comparison above would hold even if
  // both forms were wrong in the same way.
  EXPECT_TRUE(all.first().startsWith("(1 sacrifice · 100 bytes consumed · "))
      << all.first().toStdString();
}

// Rebuilding replaces everything: no item or submenu of an earlier opening is left behind.
TEST(TrayMenu, EachOpeningStartsAfresh) {
  World world;
  QMenu menu;
  world.build(menu);
  const QStringList first = lines(menu);
  world.settings->setMode(DisposeMode::dissolve);
  world.build(menu);
  world.build(menu);
  // The one extra line is "Ask before dissolving", which dissolve mode adds. Building twice would
  // reveal items that pile up.
  EXPECT_EQ(lines(menu).size(), first.size() + 1);
  // The two are "Recent Sacrifices" and "Cauldron". Clearing a menu's actions does not by itself
  // delete child menus, so leftovers would be counted here, three builds giving six.
  EXPECT_EQ(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 2);
}

struct RecentCase {
  const char* name;
  DisposeMode mode;
  bool inBin;
  bool restored;
  const char* symbol;
  bool enabled;
  // Only whether this is empty matters: non-empty means that the "Put Back to" tooltip is
  // expected, whose full text is in the test.
  QString tooltip;
};

class RecentItems : public ::testing::TestWithParam<RecentCase> {};

TEST_P(RecentItems, ShowWhatBecameOfTheRecord) {
  const RecentCase& c = GetParam();
  World world;
  Sacrifice record = Sacrifice::make(
      FileUrl::fromPath("/home/u/Pictures/cat & dog.png"), 10, c.mode, kNow,
      c.inBin ? std::optional(FileUrl::fromPath("/t/files/cat.png")) : std::nullopt);
  world.ledger->record({record});
  // The first list holds the ids of records that have been put back; the record stays in the
  // history and its item is then disabled.
  if (c.restored) world.ledger->mark({record.id}, {}, {});
  QMenu menu;
  world.build(menu);
  QMenu* recent = submenu(menu, "Recent Sacrifices");
  ASSERT_TRUE(recent);
  ASSERT_EQ(recent->actions().size(), 1);
  QAction* entry = recent->actions().first();
  EXPECT_EQ(entry->text(), "cat && dog.png");  // one ampersand on screen
  EXPECT_EQ(entry->property(TrayMenu::kSymbolProperty).toString(), c.symbol);
  EXPECT_FALSE(entry->icon().isNull());
  EXPECT_EQ(entry->isEnabled(), c.enabled);
  EXPECT_EQ(entry->toolTip() == "Put Back to /home/u/Pictures", !c.tooltip.isEmpty());

  // Choosing it puts back that record alone; a disabled one cannot be chosen.
  entry->trigger();
  // Stops the test on a wrong count, so first() below is never called on an empty list.
  ASSERT_EQ(world.putBack.size(), c.enabled ? 1 : 0);
  if (c.enabled) {
    EXPECT_EQ(world.putBack.first(), QList<Sacrifice>{record});
  }
}

// An item can be chosen only if its record went to the bin, has a known location there and has not
// been put back; each of the last three cases breaks one of these conditions.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentItems,
    ::testing::Values(
        RecentCase{"InTheBin", DisposeMode::bin, true, false, "trash", true, "folder"},
        RecentCase{"PutBack", DisposeMode::bin, true, true, "arrow.uturn.backward", false, ""},
        RecentCase{"Dissolved", DisposeMode::dissolve, false, false, "flame", false, ""},
        RecentCase{"BinWithoutLocation", DisposeMode::bin, false, false, "trash", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrayMenu, ItemTitlesStayOnOneLine) {
  EXPECT_EQ(TrayMenu::itemTitle("two\nlines\tand\rmore"), "two lines and more");
  // A single ampersand in a menu title marks a shortcut key, so it is doubled to be shown as
  // itself.
  EXPECT_EQ(TrayMenu::itemTitle("Salt & Pepper"), "Salt && Pepper");
  const QString longName = QString(100, 'a') + ".pdf";
  const QString shown = TrayMenu::itemTitle(longName);
  // The name has 104 characters, so it must be shortened, and in a way that keeps the extension at
  // the end.
  EXPECT_LE(shown.size(), 60);
  EXPECT_TRUE(shown.endsWith(".pdf"));
}

// Each item does what it says; the settings toggles store the opposite of what they show.
TEST(TrayMenu, ItemsActOnTheLiveObjects) {
  World world;
  QMenu menu;
  // Rebuilds before each choice, as an opening would, so the title must match the state left by
  // the previous step. The ASSERT leaves only this lambda; the test itself goes on.
  const auto choose = [&](const QString& title) {
    world.build(menu);
    QAction* action = item(menu, title);
    ASSERT_TRUE(action) << title.toStdString();
    action->trigger();
  };

  choose("Dissolve forever");
  EXPECT_EQ(world.settings->mode(), DisposeMode::dissolve);
  // Works only between the two "Dissolve forever" choices, since the item exists only in dissolve
  // mode.
  choose("\u2003Ask before dissolving");
  EXPECT_FALSE(world.settings->confirmDissolve());
  choose("Dissolve forever");
  EXPECT_EQ(world.settings->mode(), DisposeMode::bin);
  choose("Sizzle sound");
  EXPECT_FALSE(world.settings->sound());
  choose("Flames rise above the tile");
  EXPECT_FALSE(world.settings->escapeDock());
  choose("Delete in the file manager feeds the cauldron");
  EXPECT_FALSE(world.settings->captureFinderDelete());
  choose("Hide Tray Icon");
  EXPECT_FALSE(world.settings->showMenuBarIcon());

  // Nothing on the clipboard, then two files.
  choose("Feed Copied Files");
  EXPECT_EQ(world.alerts.beeps(), 1);
  EXPECT_TRUE(world.consumed.isEmpty());
  world.clipboard = {FileUrl::fromPath("/home/u/a"), FileUrl::fromPath("/home/u/b")};
  choose("Feed Copied Files");
  EXPECT_EQ(world.consumed, QList<QList<QUrl>>{world.clipboard});

  // Put Back undoes the last batch, all of it.
  world.undo.registerBatch(world.feed(3));
  choose("Put Back Sacrifice of 3 Items");
  ASSERT_EQ(world.putBack.size(), 1);
  EXPECT_EQ(world.putBack.first().size(), 3);
  // Undone elsewhere while the menu was open: the item it still shows only beeps.
  world.undo.registerBatch(world.feed(2));
  world.build(menu);
  // Takes the last batch off the stack and adds the second entry to putBack, while the built menu
  // still offers it.
  world.undo.undo();
  item(menu, "Put Back Sacrifice of 2 Items")->trigger();
  EXPECT_EQ(world.putBack.size(), 2);
  // One beep from the empty clipboard and one from the outdated item; putBack staying at 2 shows
  // that nothing was restored twice.
  EXPECT_EQ(world.alerts.beeps(), 2);
}

// The skins are one choice: radio items of one exclusive group.
TEST(TrayMenu, ChoosingASkinSelectsIt) {
  // All skins must be unlocked, as a fresh World offers Iron alone and there would be nothing to
  // switch to.
  World world(everythingUnlocked("iron"));
  QMenu menu;
  world.build(menu);
  QMenu* skins = submenu(menu, "Cauldron");
  ASSERT_TRUE(skins);
  const QActionGroup* group = skins->actions().first()->actionGroup();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
  EXPECT_EQ(group->actions(), skins->actions());
  item(*skins, "Lava")->trigger();
  // Read without a rebuild: the exclusive group itself has to untick Iron in the open menu. The
  // rebuild further down checks that the choice also comes back from the stored progress.
  EXPECT_EQ(lines(*skins).filter("[x] "), QStringList{"[x] Lava"});
  EXPECT_EQ(world.progression->progress().skin, "lava");
  world.build(menu);
  EXPECT_EQ(lines(*submenu(menu, "Cauldron")).filter("[x] "), QStringList{"[x] Lava"});
}

using test::contrast;

// How many pixels of `icon` at 16 pixels, drawn on `background`, stand out from it at 3:1.
int standingOut(const QIcon& icon, const QColor& background) {
  QImage shown(16, 16, QImage::Format_RGB32);
  shown.fill(background);
  // The painter is a temporary, so painting has ended by the end of this statement, before the
  // pixels are read.
  QPainter(&shown).drawPixmap(0, 0, icon.pixmap(QSize(16, 16)));
  int count = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (contrast(shown.pixel(x, y), background.rgb()) >= 3.0) ++count;
  return count;
}

// The recent items' symbols, where no icon theme has them, read on the menu they are in: our
// popup draws them in its own text colour, dark menus included; the panel's menu, whose colours
// we do not know, gets them edged, and by name for its own theme.
TEST(TrayMenu, RecentSymbolsReadOnTheirMenu) {
  // With a theme icon the drawing would be the theme's, and its contrast is not for this test to
  // judge.
  if (QIcon::hasThemeIcon(Symbols::themeName(u"trash"))) GTEST_SKIP() << "the theme draws it";
  QPalette dark = QApplication::palette("QMenu");
  dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
  dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
  const QColor darkMenu(0x2B, 0x2B, 0x2B), lightMenu(0xF2, 0xF2, 0xF2);
  World world;
  world.feed(1);
  for (const bool darkPalette : {false, true}) {
    SCOPED_TRACE(darkPalette ? "dark palette" : "light palette");
    // Set before the menus are created, so that they are built under the dark palette.
    if (darkPalette) QApplication::setPalette(dark, "QMenu");
    QMenu popup;
    world.build(popup, TrayMenuForm::popup);
    const QIcon shown = submenu(popup, "Recent Sacrifices")->actions().first()->icon();
    // More than 20 of the 256 pixels must stand out, enough for a visible shape and not just a few
    // stray dots.
    EXPECT_GT(standingOut(shown, darkPalette ? darkMenu : lightMenu), 20);

    QMenu exported;
    world.build(exported, TrayMenuForm::exported);
    const QIcon sent = submenu(exported, "Recent Sacrifices")->actions().first()->icon();
    EXPECT_EQ(sent.name(), "user-trash");
    // The same exported icon is tried on both backgrounds, under either palette, because the menu
    // it ends up in may be dark or light.
    EXPECT_GT(standingOut(sent, darkMenu), 20);
    EXPECT_GT(standingOut(sent, lightMenu), 20);
    // The palette is application-wide and would otherwise carry over into later tests. The checks
    // in this loop are EXPECTs, so a failed one does not skip the reset.
    if (darkPalette) QApplication::setPalette(QPalette(), "QMenu");
  }
}

}  // namespace
