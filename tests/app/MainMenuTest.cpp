/*
 * Builds the application's menu bar on real Qt windows and checks what a user meets there: titles,
 * shortcuts, Alt-letters, the list of open windows, and what an item does when triggered. Most
 * tests go through Fixture, which hands the bar counting callbacks and a real UndoHistory whose
 * put-back batches land in a list. Menus are reached by position (Edit second, Window last) and
 * items by their title without the "&", so moving a menu or renaming an item breaks tests here.
 * Tests that need focus or an active window wait for the activation first, since it arrives
 * asynchronously. The last tests call MainMenu without a bar, for hiding windows and for the About
 * panel.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "app/MainMenu.h"
#include "app/UndoHistory.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "window/AboutBox.h"

using namespace emberpot;

namespace {

// A title as shown and read: the Alt-letter's "&" gone, "&&" a plain "&".
QString plain(const QString& title) {
  QString out;
  for (qsizetype i = 0; i < title.size(); ++i) {
    // Steps over the marker and lets the next line take whatever follows it: "&Edit" gives "Edit"
    // and "A && B" gives "A & B". An "&" that ends the title has nothing after it and is kept.
    if (title[i] == QLatin1Char('&') && i + 1 < title.size()) ++i;
    out.append(title[i]);
  }
  return out;
}

// A menu as the user sees it: each item's title and keys, "-" for a separator.
using Items = std::vector<std::pair<std::string, std::string>>;
using Menus = std::vector<std::pair<std::string, Items>>;

// Keeps the bar's order and each menu's order, so comparing two results also compares positions.
// Every entry on the bar must have a submenu, because it is followed without a check.
Menus menusOf(const QMenuBar& bar) {
  Menus out;
  for (QAction* top : bar.actions()) {
    Items items;
    for (QAction* a : top->menu()->actions()) {
      if (a->isSeparator()) {
        items.emplace_back("-", "");
      } else {
        // Portable text spells the keys the same in every language, and an item without a shortcut
        // gives "", which is what the expected tables hold.
        items.emplace_back(plain(a->text()).toStdString(),
                           a->shortcut().toString(QKeySequence::PortableText).toStdString());
      }
    }
    out.emplace_back(plain(top->text()).toStdString(), items);
  }
  return out;
}

// Takes the first exact match in bar order, or nullptr when there is none. The titles on the bar
// itself are not searched, so "Emberpot" finds neither the application menu nor its item
// "Emberpot…", only a window listed under that name.
QAction* item(const QMenuBar& bar, const QString& title) {
  for (QAction* top : bar.actions())
    for (QAction* a : top->menu()->actions())
      if (plain(a->text()) == title) return a;
  return nullptr;
}

// The number goes into both the original path and the bin path, so restorable(2) and restorable(3)
// are records of different files.
Sacrifice restorable(int n) {
  const QUrl url = QUrl::fromLocalFile(QStringLiteral("/home/u/f%1.txt").arg(n));
  return Sacrifice::make(url, 10, DisposeMode::bin, 0,
                         QUrl::fromLocalFile(QStringLiteral("/bin/files/f%1").arg(n)));
}

// Member order matters. The history is given the alerts and appends to putBack, so both come
// before it; the window is declared after the history and is therefore destroyed first, taking its
// menus away while the history still exists. The callbacks capture this, so a Fixture has to stay
// where it was built.
struct Fixture {
  ScriptedAlerts alerts;
  QList<QList<Sacrifice>> putBack;
  // Putting back only records the batch, in the order the history hands batches out; no file is
  // moved.
  UndoHistory history{alerts, [this](const RestorableRecords& r) { putBack.append(r.toList()); }};
  QMainWindow window;
  std::map<std::string, int> calls;
  MainMenuActions actions;

  explicit Fixture(bool debug = false) {
    // Makes a callback that adds one to its name's count. A name enters the map on its first call,
    // so a callback that never ran has no entry at all, and comparing the whole map also shows
    // that nothing else was called. The captured pointer stays valid because the names are string
    // literals.
    const auto count = [this](const char* name) { return [this, name] { ++calls[name]; }; };
    // Filled by position: the names have to follow the order in which MainMenuActions declares its
    // members, and this has to happen before the bar is built from them.
    actions = {count("about"), count("updates"), count("stats"),  count("onboarding"),
               count("hide"),  count("quit"),    count("unlock"), count("reset")};
    MainMenu::build(window, history, actions, debug);
  }
  // Titles are read as UTF-8 because several end in "…". The result is nullptr for a title that is
  // not there, such as a Debug item in a Fixture built without debug.
  QAction* operator[](const char* title) const {
    return item(*window.menuBar(), QString::fromUtf8(title));
  }
};

const Items kApplication = {{"About Emberpot", ""},
                            {"Check for Updates…", ""},
                            {"-", ""},
                            {"Emberpot…", "Ctrl+,"},
                            {"Set Up Permissions…", ""},
                            {"-", ""},
                            {"Hide Emberpot", "Ctrl+H"},
                            {"-", ""},
                            {"Quit Emberpot", "Ctrl+Q"}};
const Items kEdit = {{"Undo", "Ctrl+Z"},      {"Redo", "Ctrl+Shift+Z"}, {"-", ""},
                     {"Cut", "Ctrl+X"},       {"Copy", "Ctrl+C"},       {"Paste", "Ctrl+V"},
                     {"Select All", "Ctrl+A"}};
const Items kDebug = {{"Unlock Everything", ""}, {"Reset Progress", ""}};
// The menu as it is before it is first opened: the separator and the open windows below it are
// added when aboutToShow fires, which the comparison with this table does not trigger.
const Items kWindow = {{"Close", "Ctrl+W"}, {"Minimise", "Ctrl+M"}};

}  // namespace

TEST(MainMenu, HasItsMenusWithTheDebugMenuOnlyWhenAskedFor) {
  // Debug goes in before Window, so Edit keeps index 1 and Window stays last in both forms; other
  // tests find them that way.
  const struct {
    bool debug;
    Menus expected;
  } cases[] = {
      {false, {{"Emberpot", kApplication}, {"Edit", kEdit}, {"Window", kWindow}}},
      {true, {{"Emberpot", kApplication}, {"Edit", kEdit}, {"Debug", kDebug}, {"Window", kWindow}}},
  };
  for (const auto& c : cases) {
    Fixture f(c.debug);
    EXPECT_EQ(menusOf(*f.window.menuBar()), c.expected) << "debug " << c.debug;
  }
}

// Screen readers read each item by its title.
TEST(MainMenu, ItemsAreNamedByTheirTitles) {
  // Built with the Debug menu, so that its items are checked as well.
  Fixture f(true);
  for (QAction* top : f.window.menuBar()->actions()) {
    QMenu* menu = top->menu();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(iface, nullptr);
    const QList<QAction*> actions = menu->actions();
    // Separators count as children too, so index i means the same entry on both sides. That is why
    // they are skipped inside the loop and not filtered out of the list beforehand.
    ASSERT_EQ(iface->childCount(), actions.size());
    for (int i = 0; i < actions.size(); ++i) {
      if (actions[i]->isSeparator()) continue;
      EXPECT_EQ(iface->child(i)->text(QAccessible::Name), plain(actions[i]->text()));
    }
  }
}

// Every menu and item has an Alt-letter, unique within its menu, and the bar's own names read
// without the "&".
TEST(MainMenu, EveryTitleHasItsOwnAltLetter) {
  Fixture f(true);
  // Qt turns the marked letter into an Alt sequence, so "&Edit" gives "Alt+E". A title without a
  // mark, or with only the doubled "&&", gives an empty string, which the checks below take as a
  // missing letter.
  const auto letterOf = [](const QString& title) {
    return QKeySequence::mnemonic(title).toString(QKeySequence::PortableText);
  };
  QStringList bar;
  QAccessibleInterface* barFace = QAccessible::queryAccessibleInterface(f.window.menuBar());
  ASSERT_NE(barFace, nullptr);
  const QList<QAction*> tops = f.window.menuBar()->actions();
  for (int t = 0; t < tops.size(); ++t) {
    QAction* top = tops[t];
    const QString letter = letterOf(top->text());
    EXPECT_FALSE(letter.isEmpty()) << plain(top->text()).toStdString();
    EXPECT_FALSE(bar.contains(letter)) << letter.toStdString();
    bar.append(letter);
    EXPECT_EQ(barFace->child(t)->text(QAccessible::Name), plain(top->text()));
    // Starts afresh for each menu: two menus may use the same letter, because only one of them is
    // open to receive it.
    QStringList items;
    for (QAction* a : top->menu()->actions()) {
      if (a->isSeparator()) continue;
      const QString own = letterOf(a->text());
      EXPECT_FALSE(own.isEmpty()) << plain(a->text()).toStdString();
      EXPECT_FALSE(items.contains(own)) << plain(a->text()).toStdString();
      items.append(own);
    }
  }
}

TEST(MainMenu, F10AndAltLettersOpenTheMenus) {
  Fixture f;
  // The keys are sent to a text field, a widget that handles typing itself, so the menus have to
  // open even while such a widget has the focus.
  f.window.setCentralWidget(new QLineEdit);
  f.window.show();
  f.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
  QMenuBar* bar = f.window.menuBar();

  QTest::keyClick(f.window.centralWidget(), Qt::Key_F10);
  EXPECT_EQ(bar->activeAction(), bar->actions().first());
  // The popup may appear after the key event has been handled, so its visibility is waited for and
  // not read at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->actions().first()->menu()->isVisible(); }));
  // Two steps back: the first Escape closes the popup and leaves the bar in keyboard mode, the
  // second leaves the bar. Without the second, Alt+E below would start from a bar that is already
  // active.
  QTest::keyClick(bar->actions().first()->menu(), Qt::Key_Escape);
  QTest::keyClick(bar, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->actions().first()->menu()->isVisible(); }));
  // The popup may have taken the activation with it, and the next key needs the window active
  // again.
  f.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));

  QTest::keyClick(f.window.centralWidget(), Qt::Key_E, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->actions()[1]->menu()->isVisible(); }));
}

// The Window menu ends with the open windows, the active one ticked; choosing one brings it up.
TEST(MainMenu, WindowMenuListsTheOpenWindows) {
  Fixture f;
  f.window.setWindowTitle(QStringLiteral("Emberpot"));
  f.window.show();
  QWidget welcome;
  // The "&" in the title checks the escaping. Put into the menu as it is, it would be taken for an
  // Alt-letter mark and plain() would return "Welcome  Hello" with two spaces; doubled to "&&", it
  // comes back as one "&".
  welcome.setWindowTitle(QStringLiteral("Welcome & Hello"));
  welcome.show();
  // A third visible window that must not appear in the list, because it is frameless.
  QWidget tile(nullptr, Qt::Window | Qt::FramelessWindowHint);
  tile.setWindowTitle(QStringLiteral("Tile"));
  tile.show();
  welcome.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&welcome));

  QMenu* windows = f.window.menuBar()->actions().last()->menu();
  // Collects only what comes after a separator, each entry with its tick, so Close and Minimise at
  // the top are left out.
  const auto listed = [windows] {
    std::vector<std::pair<std::string, bool>> out;
    bool past = false;
    for (QAction* a : windows->actions()) {
      if (a->isSeparator()) {
        past = true;
      } else if (past) {
        out.emplace_back(plain(a->text()).toStdString(), a->isChecked());
      }
    }
    return out;
  };
  // Sending the signal by hand remakes the list without a popup, so welcome remains the active
  // window and gets the tick.
  emit windows->aboutToShow();
  using Listed = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(listed(), (Listed{{"Emberpot", false}, {"Welcome & Hello", true}}));
  emit windows->aboutToShow();  // remade, not added to
  EXPECT_EQ(listed().size(), 2u);

  // Finds the window's entry, since the application item is called "Emberpot…" and the bar's own
  // titles are not searched. The window is behind welcome at this point, so becoming active is the
  // entry's doing.
  item(*f.window.menuBar(), QStringLiteral("Emberpot"))->trigger();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f.window));
  welcome.close();
  // The list is as old as the last opening of the menu, so the signal is sent again before the
  // closed window can be missing from it.
  emit windows->aboutToShow();
  EXPECT_EQ(listed(), (Listed{{"Emberpot", true}}));
}

TEST(MainMenu, ItemsCallTheirActions) {
  const std::pair<const char*, const char*> cases[] = {
      {"About Emberpot", "about"},     {"Check for Updates…", "updates"},
      {"Emberpot…", "stats"},          {"Set Up Permissions…", "onboarding"},
      {"Hide Emberpot", "hide"},       {"Quit Emberpot", "quit"},
      {"Unlock Everything", "unlock"}, {"Reset Progress", "reset"},
  };
  for (const auto& [title, callback] : cases) {
    // A new Fixture for each case starts with an empty map, so the comparison demands one call of
    // this callback and none of the other seven. Debug is on because "unlock" and "reset" can be
    // reached only from that menu.
    Fixture f(true);
    ASSERT_NE(f[title], nullptr) << title;
    f[title]->trigger();
    EXPECT_EQ(f.calls, (std::map<std::string, int>{{callback, 1}})) << title;
  }
}

TEST(MainMenu, AnActionLeftEmptyDoesNothing) {
  ScriptedAlerts alerts;
  UndoHistory history(alerts, [](const RestorableRecords&) {});
  QMainWindow window;
  // All callbacks are left unset, so the menu code itself has to absorb the trigger. Debug is on
  // because "Reset Progress" is among the titles tried.
  MainMenu::build(window, history, MainMenuActions{}, true);
  window.show();
  const int menus = window.menuBar()->actions().size();
  for (const char* title : {"About Emberpot", "Quit Emberpot", "Reset Progress"}) {
    QAction* action = item(*window.menuBar(), title);
    ASSERT_NE(action, nullptr) << title;
    action->trigger();
    // Lets posted events run first, so that a close or an alert queued by the trigger would show
    // in the checks below.
    QCoreApplication::processEvents();
    // Nothing asked, nothing beeped, the window and its menus as they were.
    EXPECT_TRUE(alerts.shown().isEmpty()) << title;
    EXPECT_EQ(alerts.beeps(), 0) << title;
    EXPECT_TRUE(window.isVisible()) << title;
    EXPECT_EQ(window.menuBar()->actions().size(), menus) << title;
  }
}

TEST(MainMenu, UndoAndRedoFollowTheHistory) {
  Fixture f;
  QMenu* edit = f.window.menuBar()->actions()[1]->menu();
  // These two pointers are held to the end of the test, so the menu has to change the titles of
  // the same actions in place; replacing the actions would leave the pointers dangling.
  QAction* undo = edit->actions()[0];
  QAction* redo = edit->actions()[1];
  const auto titles = [&] {
    return std::make_tuple(plain(undo->text()).toStdString(), undo->isEnabled(),
                           plain(redo->text()).toStdString(), redo->isEnabled());
  };
  EXPECT_EQ(titles(), std::make_tuple("Undo", false, "Redo", false));

  const QList<Sacrifice> first = {restorable(1)};
  const QList<Sacrifice> second = {restorable(2), restorable(3), restorable(4)};
  ASSERT_TRUE(f.history.registerBatch(first));
  EXPECT_EQ(titles(), std::make_tuple("Undo Sacrifice", true, "Redo", false));
  ASSERT_TRUE(f.history.registerBatch(second));
  // The count appears only above one item: the batch of one reads "Undo Sacrifice", this batch of
  // three "Undo Sacrifice of 3 Items". The titles are read straight after registering, with no
  // event loop in between, so they have to change within that call.
  EXPECT_EQ(titles(), std::make_tuple("Undo Sacrifice of 3 Items", true, "Redo", false));

  // Undo takes the latest batch, and takes it whole: the three records come back in one call, and
  // the title falls back to that of the single record registered before them.
  undo->trigger();
  EXPECT_EQ(f.putBack, QList<QList<Sacrifice>>{second});
  EXPECT_EQ(titles(), std::make_tuple("Undo Sacrifice", true, "Redo", false))
      << "nothing is left to redo";
  undo->trigger();
  EXPECT_EQ(f.putBack, (QList<QList<Sacrifice>>{second, first}));
  EXPECT_EQ(titles(), std::make_tuple("Undo", false, "Redo", false));
}

TEST(MainMenu, EditCommandsGoToTheFocusedWidget) {
  Fixture f;
  // The field and the button are children of this widget, and setCentralWidget gives it to the
  // window, so none of them is deleted here.
  auto* central = new QWidget;
  auto* field = new QLineEdit(QStringLiteral("ember"), central);
  auto* button = new QPushButton(QStringLiteral("Press"), central);
  button->move(0, 40);
  f.window.setCentralWidget(central);
  f.window.show();
  f.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));

  field->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), field);
  f["Select All"]->trigger();
  EXPECT_EQ(field->selectedText(), QStringLiteral("ember"));
  f["Copy"]->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ember"));
  // Copy leaves the selection in place, so Cut still has the whole word selected and empties the
  // field.
  f["Cut"]->trigger();
  EXPECT_EQ(field->text(), QString());
  // Pasted twice into the empty field: each paste inserts at the cursor, which the first leaves at
  // the end, hence "emberember".
  f["Paste"]->trigger();
  f["Paste"]->trigger();
  EXPECT_EQ(field->text(), QStringLiteral("emberember"));

  // A widget without the command is left alone.
  button->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), button);
  // The clipboard still holds "ember" and the field had the focus a moment ago, so a command sent
  // to anything but the focused widget could show up as a third "ember".
  f["Paste"]->trigger();
  EXPECT_EQ(field->text(), QStringLiteral("emberember"));
}

TEST(MainMenu, WindowCommandsActOnTheActiveWindowOnly) {
  Fixture f;
  f.window.show();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  // The item belongs to f.window's menu while other is active, so this tells the active window
  // apart from the window that owns the menu.
  f["Minimise"]->trigger();
  EXPECT_TRUE(other.isMinimized());
  EXPECT_FALSE(f.window.isMinimized());
  // A minimised window is not the active one, so it is restored and activated again before Close
  // can have it as its target.
  other.showNormal();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  f["Close"]->trigger();
  EXPECT_FALSE(other.isVisible());
  EXPECT_TRUE(f.window.isVisible());

  // The tile is frameless and stays whatever the menu says.
  QWidget tile(nullptr, Qt::Window | Qt::FramelessWindowHint);
  tile.show();
  tile.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tile));
  f["Close"]->trigger();
  f["Minimise"]->trigger();
  EXPECT_TRUE(tile.isVisible());
  EXPECT_FALSE(tile.isMinimized());
}

// The keys belong to the application: they work from its other windows too.
TEST(MainMenu, KeysWorkFromAnotherWindow) {
  Fixture f;
  f.window.show();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // The keys go to a window without a menu bar. A shortcut bound only to the main window would not
  // fire here, and the map would stay empty.
  QTest::keyClick(&other, Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(&other, Qt::Key_Comma, Qt::ControlModifier);
  EXPECT_EQ(f.calls, (std::map<std::string, int>{{"quit", 1}, {"stats", 1}}));
}

// "Hide Emberpot" takes every window the user manages out of sight; the frameless tile and
// flames stay, and so does a modal question, which hiding would answer.
TEST(MainMenu, HideLeavesOnlyTheTileAndOpenQuestions) {
  QMainWindow main;
  // Qt dialogs are not modal unless told to be, so this one has to be hidden, unlike the question
  // below, although both are dialogs.
  QDialog welcome;  // like the onboarding window: a dialog without modality
  QWidget tile(nullptr, Qt::Window | Qt::FramelessWindowHint);
  QWidget flames(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  QDialog question;
  question.setModal(true);
  const struct {
    QWidget* window;
    const char* name;
    bool staysShown;
  } windows[] = {{&main, "main window", false},
                 {&welcome, "welcome window", false},
                 {&tile, "tile", true},
                 {&flames, "flames", true},
                 {&question, "question", true}};
  // show() returns at once even for the modal dialog, where exec() would block, so all five are on
  // screen together before anything is hidden.
  for (const auto& w : windows) w.window->show();

  MainMenu::hideWindows();
  for (const auto& w : windows) EXPECT_EQ(w.window->isVisible(), w.staysShown) << w.name;
  question.reject();
}

TEST(MainMenu, AboutNamesTheVersionAndTheRepositorysLicence) {
  // EMBERPOT_SOURCE_DIR has to be a string literal supplied by the build, since it is joined to
  // the file name at compile time.
  QFile licence(QStringLiteral(EMBERPOT_SOURCE_DIR "/LICENSE"));
  ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
  // Only the first line is read, so the About text has to name the licence exactly as the
  // repository's file does and fails here when the two drift apart.
  const QString name = QString::fromUtf8(licence.readLine().trimmed());  // "MIT License"
  const AlertRequest about = MainMenu::aboutAlert(QStringLiteral("1.2.3"));
  EXPECT_EQ(about.message, QStringLiteral("Emberpot"));
  EXPECT_TRUE(about.informative.contains(QStringLiteral("Version 1.2.3")))
      << about.informative.toStdString();
  EXPECT_TRUE(about.informative.contains(QStringLiteral("Released under the ") + name))
      << about.informative.toStdString();
  // The copyright runs to the year of the build, not a year written into the code.
  EXPECT_TRUE(
      about.informative.contains(QStringLiteral("Copyright © %1 ").arg(MainMenu::buildYear())))
      << about.informative.toStdString();
  // A range, because the tests may run in a later year than the build: built in 2027 and run in
  // 2028, the year 2027 meets both limits.
  EXPECT_GE(MainMenu::buildYear(), 2027);
  EXPECT_LE(MainMenu::buildYear(), QDate::currentDate().year());
}

// The panel shows the cauldron with the texts; asking again brings the same panel forward.
TEST(MainMenu, AboutShowsOnePanelWithTheCauldron) {
  MainMenu::showAbout(QStringLiteral("1.2.3"));
  // Only visible boxes count, so a panel that is closed but not yet deleted is not mistaken for an
  // open one.
  const auto panels = [] {
    QList<AboutBox*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<AboutBox*>(w); box && box->isVisible()) out.append(box);
    return out;
  };
  ASSERT_EQ(panels().size(), 1);
  AboutBox* box = panels().first();
  EXPECT_EQ(box->text(), MainMenu::aboutAlert(QStringLiteral("1.2.3")).informative);
  EXPECT_FALSE(box->picture()->pixmap().isNull());
  MainMenu::showAbout(QStringLiteral("1.2.3"));
  // Compares pointers: the second request has to reuse the very same object, not open an equal
  // one.
  EXPECT_EQ(panels(), QList<AboutBox*>{box});
  box->close();
  // Deferred deletion waits for an event loop, which this test does not enter again, so those
  // events are delivered by hand. After this line box may point to a deleted panel and must not be
  // used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(panels().isEmpty());
}
