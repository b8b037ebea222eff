/*
 * Puts a settings page in a StatsWindow over one set of stores and checks traffic both ways:
 * clicks and accessibility actions must reach Settings, and changes in the store or in the
 * permissions must reach the page. The permission probes and the add action read fields of the
 * fixture, so a test sets a field and then fires the window's permission timer, presses a button
 * or builds the page anew. Two parameterised suites run the same checks over a table of row
 * conditions and a table of toggles. Later tests cover the relaunch, the badge, the tray notice,
 * the add button and the position of an added toggle.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include "Stores.h"
#include "platform/fakes/FakeTrayHost.h"
#include "window/DissolveBadge.h"
#include "window/SettingsPage.h"
#include "window/StatsWindow.h"
#include "window/ToneLabel.h"

namespace emberpot {
namespace {

using Tab = StatsWindow::Tab;
using Automation = StatsWindow::Automation;

// The page as the application shows it: in its window, over the real stores, the window's
// permission probes reading `trusted` and `automation`.
class SettingsPageTest : public ::testing::Test {
 protected:
  // Virtual, so that a derived fixture can prepare the stores before the page first reads them.
  void SetUp() override { build(); }

  // Tests call this again to get a fresh page over the same stores. The new window is made before
  // the assignment destroys the old one, and `page` is then pointed at the new page, so fetch
  // widgets through `page` again after each build.
  void build() {
    window = std::make_unique<StatsWindow>(s.ledger, s.settings, s.progression, s.clock, s.timers);
    // Both probes capture `this` and read the fields whenever they are called, so a test can
    // change an answer after the window is built.
    window->setPermissionProbes([this] { return trusted; }, [this] { return automation; });
    SettingsPage::Actions actions;
    actions.actionsAdded = [this] { return added; };
    // An empty list of problems means success: it turns `added` on, so the next call of
    // actionsAdded agrees with the outcome. With a problem listed, `added` becomes false and the
    // list goes back to the page.
    actions.addActions = [this] {
      ++adds;
      added = addProblems.isEmpty();
      return addProblems;
    };
    page = new SettingsPage(s.settings, *window, actions);
    window->setPage(Tab::settings, page);
    window->setTab(Tab::settings);
  }

  // The button must not be hidden itself or sit in a hidden row or tab, or the press would prove
  // nothing. The assertion leaves only this helper: the calling test carries on after the failure
  // is recorded.
  void click(QAbstractButton* button) {
    ASSERT_TRUE(button->isVisibleTo(window.get()));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  // Declared before `window`, so it is destroyed after it: the window is built on references to
  // these stores.
  testing::Stores s;
  bool trusted = false;
  Automation automation = Automation::notAsked;
  bool added = true;
  QStringList addProblems;
  int adds = 0;
  std::unique_ptr<StatsWindow> window;
  // Not deleted here: build() hands the page to the window with setPage.
  SettingsPage* page = nullptr;
};

// Asks about the widget's own hidden flag and not whether it is on screen, so a row can be checked
// while its window has not been shown or another tab is in front.
bool shown(const QWidget* widget) { return !widget->isHidden(); }

// The first five fields are what the test sets up, the last three what the page must then show.
// The table fills them by position, so a new field has to go into each row in the same place.
struct RowCase {
  DisposeMode mode;
  bool escapeDock;
  bool capture;
  bool accessible;
  Automation automation;
  // What the page shows.
  bool confirm;
  bool accessibilityRow;
  bool automationRow;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of RowCase. It
// prints the inputs, which identify the failing case.
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << (c.mode == DisposeMode::dissolve ? "dissolve" : "bin") << " escape=" << c.escapeDock
      << " capture=" << c.capture << " accessible=" << c.accessible
      << " automation=" << int(c.automation);
}

class SettingsPageRows : public SettingsPageTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SettingsPageRows, ShowWhatTheModeTheTogglesAndThePermissionsCallFor) {
  const RowCase& c = GetParam();
  // Changing these fields tells the page nothing by itself. They are set before the window is
  // shown, so that the rows are judged with the new answers.
  trusted = c.accessible;
  automation = c.automation;
  s.settings.setMode(c.mode);
  s.settings.setEscapeDock(c.escapeDock);
  s.settings.setCaptureFinderDelete(c.capture);
  window->show();

  EXPECT_EQ(shown(page->confirmRow()), c.confirm);
  EXPECT_EQ(page->explanation()->text(),
            c.mode == DisposeMode::dissolve
                ? "Dissolve skips the Bin entirely. Gone means gone."
                : "Off: sacrifices go to the Bin, where Put Back still works.");
  EXPECT_EQ(shown(page->accessibilityRow()), c.accessibilityRow);
  EXPECT_EQ(shown(page->automationRow()), c.automationRow);

  // The same store read by a page made afterwards shows the same.
  build();
  // This second window is never shown, so the checks rest on each row's own hidden flag.
  EXPECT_EQ(shown(page->confirmRow()), c.confirm);
  EXPECT_EQ(shown(page->accessibilityRow()), c.accessibilityRow);
  EXPECT_EQ(shown(page->automationRow()), c.automationRow);
}

constexpr auto bin = DisposeMode::bin;
constexpr auto dissolve = DisposeMode::dissolve;
constexpr auto granted = Automation::granted;
constexpr auto notAsked = Automation::notAsked;
constexpr auto denied = Automation::denied;

// The rows follow three conditions. The confirm row needs dissolve mode; the accessibility row
// needs capture on and `accessible` false; the automation row needs capture on, `accessible` true
// and automation not granted. For example {dissolve, false, true, true, denied} gives true, false,
// true, while turning `accessible` off in the last case swaps which of the two permission rows
// appears. The escape setting changes none of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPageRows,
    ::testing::Values(
        // mode, escape, capture, accessible, automation → confirm, accessibility, automation
        // Without an X11 session one row says so; the extensions do not matter there.
        RowCase{bin, true, true, false, notAsked, false, true, false},
        RowCase{dissolve, true, true, true, granted, true, false, false},
        RowCase{bin, false, false, false, denied, false, false, false},
        // The flames need nothing from the session.
        RowCase{bin, true, false, false, notAsked, false, false, false},
        RowCase{dissolve, false, true, true, notAsked, true, false, true},
        RowCase{dissolve, false, true, true, denied, true, false, true},
        RowCase{bin, false, true, false, granted, false, true, false},
        RowCase{dissolve, true, true, false, denied, true, true, false}));

TEST_F(SettingsPageTest, RowsFollowTheWindowsRefreshAndNothingElse) {
  window->show();
  ASSERT_TRUE(shown(page->accessibilityRow()));
  ASSERT_FALSE(shown(page->automationRow()));

  trusted = true;
  // Until the window's next tick the page knows nothing new.
  EXPECT_TRUE(shown(page->accessibilityRow()));
  // The timer makes the window ask its probes again. `trusted` is now true and automation still
  // not asked, so one row gives way to the other.
  s.timers.fire(StatsWindow::kPermissionSeconds);
  EXPECT_FALSE(shown(page->accessibilityRow()));
  EXPECT_TRUE(shown(page->automationRow()));
  automation = Automation::granted;
  s.timers.fire(StatsWindow::kPermissionSeconds);
  EXPECT_FALSE(shown(page->automationRow()));

  trusted = false;
  s.timers.fire(StatsWindow::kPermissionSeconds);
  EXPECT_TRUE(shown(page->accessibilityRow()));
  EXPECT_FALSE(shown(page->automationRow()));

  // Turning the capture off takes the rows away at once, and on brings them back.
  s.settings.setCaptureFinderDelete(false);
  EXPECT_FALSE(shown(page->accessibilityRow()));
  // The click writes the setting through the page. `trusted` is still false, so the accessibility
  // row returns without waiting for a tick.
  click(page->captureToggle());
  EXPECT_TRUE(shown(page->accessibilityRow()));
}

// One of the six toggles: the control, the setting it stands for and its key.
struct ToggleCase {
  const char* name;
  // A pointer to the getter and not to a widget, so one case can be applied to whichever page
  // exists, including the one made after a relaunch.
  QCheckBox* (SettingsPage::*toggle)() const;
  // With `set`, this reaches the setting directly and bypasses the page, which gives the tests a
  // second view of the same value.
  bool (*value)(const Settings&);
  void (*set)(Settings&, bool);
  QString key;
  QVariant storedOff;  // what turning it off stores
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

// Presents the two modes as on and off, so that the mode fits the same table as the plain boolean
// settings.
bool dissolving(const Settings& s) { return s.mode() == DisposeMode::dissolve; }
void setDissolving(Settings& s, bool on) {
  s.setMode(on ? DisposeMode::dissolve : DisposeMode::bin);
}

// Shared by the parameterised suite and the relaunch test. The mode is stored as text, so its off
// value is "bin" where the others store false.
const ToggleCase kToggles[] = {
    {"dissolve", &SettingsPage::dissolveToggle, dissolving, setDissolving, Settings::kModeKey,
     QStringLiteral("bin")},
    {"confirm", &SettingsPage::confirmToggle, [](const Settings& s) { return s.confirmDissolve(); },
     [](Settings& s, bool v) { s.setConfirmDissolve(v); }, Settings::kConfirmDissolveKey, false},
    {"sound", &SettingsPage::soundToggle, [](const Settings& s) { return s.sound(); },
     [](Settings& s, bool v) { s.setSound(v); }, Settings::kSoundKey, false},
    {"escape", &SettingsPage::escapeToggle, [](const Settings& s) { return s.escapeDock(); },
     [](Settings& s, bool v) { s.setEscapeDock(v); }, Settings::kEscapeDockKey, false},
    {"tray", &SettingsPage::trayToggle, [](const Settings& s) { return s.showMenuBarIcon(); },
     [](Settings& s, bool v) { s.setShowMenuBarIcon(v); }, Settings::kShowMenuBarIconKey, false},
    {"capture", &SettingsPage::captureToggle,
     [](const Settings& s) { return s.captureFinderDelete(); },
     [](Settings& s, bool v) { s.setCaptureFinderDelete(v); }, Settings::kCaptureFinderDeleteKey,
     false},
};

// Every toggle starts on, dissolve mode included, so that each can be seen and turned off.
class SettingsPageToggles : public SettingsPageTest,
                            public ::testing::WithParamInterface<ToggleCase> {
 protected:
  // The mode has to be set before the page is built and clicked: in bin mode the row holding the
  // confirm toggle is hidden, and click() would refuse it.
  void SetUp() override {
    s.settings.setMode(DisposeMode::dissolve);
    SettingsPageTest::SetUp();
    window->show();
  }
  QCheckBox* toggle() const { return (page->*GetParam().toggle)(); }
};

TEST_P(SettingsPageToggles, ClickingWritesTheSettingThrough) {
  const ToggleCase& c = GetParam();
  ASSERT_TRUE(toggle()->isChecked());
  click(toggle());
  EXPECT_FALSE(c.value(s.settings));
  // Reads the stored value under its key, so a renamed key or another stored form fails here even
  // when the getter still answers correctly.
  EXPECT_EQ(s.defaults.raw(c.key), c.storedOff);
  click(toggle());
  EXPECT_TRUE(c.value(s.settings));
  EXPECT_TRUE(toggle()->isChecked());
}

TEST_P(SettingsPageToggles, FollowChangesMadeElsewhereWithoutWritingThemAgain) {
  const ToggleCase& c = GetParam();
  const int writes = s.defaults.writes();
  c.set(s.settings, false);
  EXPECT_FALSE(toggle()->isChecked());
  c.set(s.settings, true);
  EXPECT_TRUE(toggle()->isChecked());
  // Two calls of the setter account for two writes. A page that answered a change by writing its
  // own toggle back would push the count higher.
  EXPECT_EQ(s.defaults.writes(), writes + 2);
}

TEST_P(SettingsPageToggles, ReadAndToggleOverAccessibility) {
  const ToggleCase& c = GetParam();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(toggle());
  ASSERT_TRUE(iface);
  EXPECT_EQ(iface->role(), QAccessible::CheckBox);
  EXPECT_EQ(iface->text(QAccessible::Name), toggle()->text());
  EXPECT_TRUE(iface->state().checked);

  QAccessibleActionInterface* actions = iface->actionInterface();
  ASSERT_TRUE(actions);
  const QStringList names = actions->actionNames();
  ASSERT_TRUE(names.contains(QAccessibleActionInterface::toggleAction()))
      << names.join(',').toStdString();
  // Goes through the accessibility interface with no mouse event, so the setting must follow the
  // toggle's state and not the click.
  actions->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(c.value(s.settings));
  EXPECT_EQ(s.defaults.raw(c.key), c.storedOff);
}

// The names become the last part of each test's name, as in ".../sound", so they have to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Six, SettingsPageToggles, ::testing::ValuesIn(kToggles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPageTest, TogglesReadAsTheyAreNamed) {
  s.settings.setMode(DisposeMode::dissolve);
  QStringList names;
  // findChildren walks the widget tree and includes hidden widgets, so this fixes both the wording
  // and the order in which the toggles were created.
  for (const QCheckBox* box : page->findChildren<QCheckBox*>()) names.append(box->text());
  EXPECT_EQ(names, QStringList({"Dissolve forever", "Ask before dissolving", "Sizzle sound",
                                "Flames rise above the tile", "Show in the system tray",
                                "Delete in the file manager feeds the cauldron"}));
  QStringList texts;
  // Rows that are hidden at this moment are listed too, and the empty string is a label with no
  // text yet. A new label anywhere on the page has to be added to this list.
  for (const QLabel* label : page->findChildren<QLabel*>()) texts.append(label->text());
  EXPECT_EQ(texts, QStringList({"Drop files on the cauldron tile to feed the cauldron.",
                                "Dissolve skips the Bin entirely. Gone means gone.",
                                SettingsPage::kNoTrayText,
                                "Or right-click files and choose Feed to Emberpot.", "",
                                SettingsPage::kAccessibilityText, SettingsPage::kAutomationText}));
}

TEST_F(SettingsPageTest, TurningDissolveOnShowsTheIndentedQuestionAndTheBadge) {
  window->show();
  EXPECT_FALSE(shown(page->confirmRow()));
  EXPECT_FALSE(shown(window->badge()));

  click(page->dissolveToggle());
  EXPECT_EQ(s.settings.mode(), DisposeMode::dissolve);
  EXPECT_EQ(s.defaults.raw(Settings::kModeKey), QVariant(QStringLiteral("dissolve")));
  // Stricter than shown(): isVisible() also needs the window and the tab around the toggle to be
  // on screen.
  ASSERT_TRUE(page->confirmToggle()->isVisible());
  EXPECT_TRUE(shown(window->badge()));
  EXPECT_EQ(page->explanation()->text(), "Dissolve skips the Bin entirely. Gone means gone.");
  // The two toggles may have different parents, so both corners are mapped into the page before
  // their x positions are compared.
  const int indent = page->confirmToggle()->mapTo(page, QPoint()).x() -
                     page->dissolveToggle()->mapTo(page, QPoint()).x();
  EXPECT_EQ(indent, SettingsPage::kIndent);

  // The badge leads back here, where the same toggle turns it off again.
  window->setTab(Tab::history);
  // The press has to bring the settings tab back to the front, or the click on the toggle below
  // would find it hidden.
  QTest::mouseClick(window->badge(), Qt::LeftButton, {}, window->badge()->rect().center());
  EXPECT_EQ(window->tab(), Tab::settings);
  click(page->dissolveToggle());
  EXPECT_FALSE(shown(window->badge()));
  EXPECT_FALSE(shown(page->confirmRow()));
}

TEST_F(SettingsPageTest, EveryToggleIsKeptForTheNextLaunch) {
  window->show();
  // Dissolve comes first because the confirm toggle cannot be clicked while its row is hidden.
  click(page->dissolveToggle());
  for (auto toggle :
       {&SettingsPage::confirmToggle, &SettingsPage::soundToggle, &SettingsPage::escapeToggle,
        &SettingsPage::trayToggle, &SettingsPage::captureToggle})
    click((page->*toggle)());

  // A new run: new settings over the same store, a new window and page.
  Settings relaunched(s.defaults);
  StatsWindow next(s.ledger, relaunched, s.progression, s.clock, s.timers);
  // The page gets no actions here, as only its toggles and the confirm row are examined.
  auto* again = new SettingsPage(relaunched, next, {});
  next.setPage(Tab::settings, again);
  EXPECT_TRUE(again->dissolveToggle()->isChecked());
  EXPECT_FALSE(again->confirmRow()->isHidden());
  for (const ToggleCase& c : kToggles) {
    // Dissolve was clicked on and the other toggles off, so it has its own check above and is left
    // out of the loop.
    if (c.toggle == &SettingsPage::dissolveToggle) continue;
    EXPECT_FALSE((again->*c.toggle)()->isChecked()) << c.name;
    EXPECT_FALSE(c.value(relaunched)) << c.name;
  }
}

// Under Wayland (no X11 session for the capture) with the capture on: one true sentence, and
// nothing to press that would ask the session for what it cannot give.
TEST_F(SettingsPageTest, WithoutAnX11SessionOneRowSaysSoWithNothingToPress) {
  trusted = false;
  // With `trusted` true this answer would bring up the automation row. Here it must stay away,
  // leaving a single message.
  automation = Automation::denied;
  window->show();
  // Collects only labels not hidden within the page, since findChildren also returns those in
  // hidden rows.
  QStringList shownTexts;
  for (const QLabel* label : page->findChildren<QLabel*>())
    if (label->isVisibleTo(page)) shownTexts << label->text();
  const QString all = shownTexts.join(u'\n');
  EXPECT_TRUE(all.contains("Delete in the file manager needs an X11 session."))
      << all.toStdString();
  EXPECT_FALSE(all.contains("XTest")) << all.toStdString();
  for (const QPushButton* button : page->findChildren<QPushButton*>())
    EXPECT_FALSE(button->isVisibleTo(page) && button->text().contains("Allow"))
        << button->text().toStdString();
}

TEST_F(SettingsPageTest, TheHintOffersAddUntilTheActionIsThere) {
  added = false;
  // The page from SetUp was made while `added` was still true, so a new one is built with the
  // action missing.
  build();
  window->show();
  ASSERT_TRUE(page->addButton()->isVisible());
  EXPECT_EQ(page->addButton()->text(), "Add");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page->addButton());
  EXPECT_EQ(iface->text(QAccessible::Description), "Add “Feed to Emberpot” to your file manager");

  // A failed attempt: the list is not empty, so `added` stays false, the button remains for
  // another try and the reason appears beside it.
  addProblems = {QStringLiteral("Thunar: uca.xml cannot be written.")};
  click(page->addButton());
  EXPECT_EQ(adds, 1);
  EXPECT_TRUE(page->addButton()->isVisible());
  ASSERT_TRUE(page->addProblem()->isVisible());
  EXPECT_EQ(page->addProblem()->text(), "Thunar: uca.xml cannot be written.");

  // Now the list is empty, `added` becomes true, and both the button and the old problem have to
  // go.
  addProblems.clear();
  click(page->addButton());
  EXPECT_FALSE(page->addButton()->isVisible());
  EXPECT_FALSE(page->addProblem()->isVisible());
}

TEST_F(SettingsPageTest, SaysWhenTheDesktopShowsNoTray) {
  FakeTrayHost host(false);
  page->setTrayHost(&host);
  window->show();
  ASSERT_TRUE(s.settings.showMenuBarIcon());
  EXPECT_TRUE(shown(page->trayRow()));
  host.setAvailable(true);
  EXPECT_FALSE(shown(page->trayRow()));
  host.setAvailable(false);
  EXPECT_TRUE(shown(page->trayRow()));
  // The notice needs the tray toggle on and a host that reports no tray, so turning the toggle off
  // removes it although the tray is still unavailable.
  click(page->trayToggle());
  EXPECT_FALSE(shown(page->trayRow()));
  // The host is a local and ends before the fixture's page, so it is detached here. The next click
  // turns the toggle on again, and without a host the notice must stay hidden.
  page->setTrayHost(nullptr);
  click(page->trayToggle());
  EXPECT_FALSE(shown(page->trayRow())) << "nothing known, nothing said";
}

// The hint and the rows belong to the capture toggle: an added toggle comes after them, on
// screen and in the order a screen reader reaches them.
TEST_F(SettingsPageTest, AnAddedToggleComesBelowTheCapturesHintAndRows) {
  QCheckBox* extra = page->addToggle(QStringLiteral("Another toggle"));
  QLayout* group = page->captureToggle()->parentWidget()->layout();
  const int capture = group->indexOf(page->captureToggle());
  EXPECT_EQ(extra->parentWidget(), page->captureToggle()->parentWidget());
  // The hint sits inside a widget of its own, and it is that parent which the group's layout knows
  // by index.
  EXPECT_EQ(group->indexOf(page->hint()->parentWidget()), capture + 1);
  EXPECT_GT(group->indexOf(extra), group->indexOf(page->accessibilityRow()));
  EXPECT_GT(group->indexOf(extra), group->indexOf(page->automationRow()));
  EXPECT_EQ(group->indexOf(extra), group->count() - 1);
}

}  // namespace
}  // namespace emberpot
