/*
 * Drives a real StatsWindow with clicks, keys, drags and store changes, then checks what its child
 * widgets show. The shared fixture builds the window over one set of stores, so a test changes the
 * ledger, settings or progression and expects the window to follow by itself. Behaviour that
 * depends on time is stepped by hand: the test sets the fake clock if the date matters, then fires
 * the timers of one interval. Tests that need visibility, layout or focus show the window first,
 * and wait for exposure or activation where the platform has to answer. Parameterised suites cover
 * the headline wording, the kinds of dropped data and the widest values.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <array>

#include "Stores.h"
#include "common/ByteFormat.h"
#include "window/CauldronView.h"
#include "window/DissolveBadge.h"
#include "window/DropHighlight.h"
#include "window/HeadlineStat.h"
#include "window/StatsWindow.h"
#include "window/WeekChart.h"

namespace emberpot {
namespace {

using Tab = StatsWindow::Tab;
using Automation = StatsWindow::Automation;

// GoogleTest builds a new fixture for each test, so counts, skin, mode and tab start from their
// defaults every time.
class StatsWindowTest : public ::testing::Test {
 protected:
  // Pairs the value with its label so that one comparison checks both and a failure prints both.
  QStringList stat(const HeadlineStat* s) const { return {s->value(), s->label()}; }
  // Goes through the tab bar's own mouse handling, unlike setTab(). tabRect() is in the tab bar's
  // coordinates, which is what mouseClick() expects for that widget.
  void clickTab(int index) {
    QTest::mouseClick(window.tabBar(), Qt::LeftButton, {},
                      window.tabBar()->tabRect(index).center());
  }

  // Must stay declared before the window: the window is constructed from references into these
  // stores, and members are destroyed in reverse order, so it goes before they do.
  testing::Stores s;
  StatsWindow window{s.ledger, s.settings, s.progression, s.clock, s.timers};
};

TEST_F(StatsWindowTest, OpensNarrowAndTallWithItsName) {
  EXPECT_EQ(window.windowTitle(), "Emberpot");
  EXPECT_EQ(window.size(), QSize(360, 760));
  EXPECT_EQ(window.centralWidget()->minimumSize(), QSize(360, 520));
  EXPECT_EQ(window.minimumSizeHint().height(), 520);  // no menu bar yet

  // A menu bar comes on top of the content's sizes, which stay as they are.
  window.menuBar()->addMenu(QStringLiteral("Emberpot"));
  // The bar's height depends on style and font, so it is measured rather than written down. A bar
  // 22 high would give a default height of 782 and a minimum of 542.
  const int bar = window.menuBar()->sizeHint().height();
  EXPECT_EQ(window.defaultSize(), QSize(360, 760 + bar));
  EXPECT_EQ(window.minimumSizeHint().height(), 520 + bar);
  EXPECT_EQ(window.tab(), Tab::history);
  EXPECT_EQ(window.cauldron()->side(), 120);
}

TEST_F(StatsWindowTest, ContentKeepsToItsWidestInTheMiddle) {
  window.resize(1000, 760);
  window.show();
  // The content is reached as the chart's parent, and its own parent holds the layout that limits
  // and centres it.
  QWidget* content = window.weekChart()->parentWidget();
  // Layouts are normally recalculated from a posted event. Activating this one makes the geometry
  // below current without running the event loop.
  content->parentWidget()->layout()->activate();
  EXPECT_EQ(content->width(), StatsWindow::kMaxContentWidth);
  // Half of the width left over lies on the left, so the content is centred rather than merely
  // narrow.
  EXPECT_EQ(content->x(), (1000 - StatsWindow::kMaxContentWidth) / 2);
  EXPECT_EQ(window.weekChart()->width(), StatsWindow::kMaxContentWidth - 32);
}

class HeadlineCounts : public StatsWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeadlineCounts, SayOneSacrificeAndOtherwiseSacrifices) {
  const int count = GetParam();
  // For a count of 0 this still records an empty batch, which must leave the total at 0.
  s.feed(count);
  EXPECT_EQ(stat(window.countStat()),
            QStringList({QString::number(count), count == 1 ? "sacrifice" : "sacrifices"}));
}

// 1 is the single value with the singular word; 0 takes the plural just as 2 and 3 do.
INSTANTIATE_TEST_SUITE_P(Counts, HeadlineCounts, ::testing::Values(0, 1, 2, 3));

// The window is already on screen when the batch arrives, so the new values can't come from its
// first drawing.
TEST_F(StatsWindowTest, RedrawsWhenTheLedgerRecordsABatch) {
  window.show();
  EXPECT_EQ(stat(window.countStat()), QStringList({"0", "sacrifices"}));
  EXPECT_EQ(stat(window.bytesStat()), QStringList({formattedBytes(0), "consumed"}));
  EXPECT_EQ(stat(window.streakStat()), QStringList({"0", "day streak"}));

  // Three files of 4,100,000 bytes make 12,300,000: the stat and the chart show the batch's sum,
  // not the size of one file.
  s.feed(3, 4'100'000);
  EXPECT_EQ(stat(window.countStat()), QStringList({"3", "sacrifices"}));
  EXPECT_EQ(stat(window.bytesStat()), QStringList({formattedBytes(12'300'000), "consumed"}));
  // The first day with a sacrifice already counts as a streak of 1.
  EXPECT_EQ(stat(window.streakStat()), QStringList({"1", "day streak"}));
  // Stops the test here if the week is not filled, because last() on an empty list is undefined.
  ASSERT_EQ(window.weekChart()->week().size(), 7);
  EXPECT_EQ(window.weekChart()->week().last().tally, (DayTally{3, 12'300'000}));
  EXPECT_EQ(window.weekChart()->state().detail(), "3 items \u00B7 " + formattedBytes(12'300'000));
}

TEST_F(StatsWindowTest, TheChartMovesOnAtMidnightWhileShown) {
  s.feed(2);
  window.show();
  // The stores' clock starts at noon on 9 June, so this is one second into the next day. The timer
  // fired after it gives the window its chance to notice the new date.
  s.clock.setNow(testing::at(2024, 6, 10, 0, 0) + 1);
  s.timers.fire(StatsWindow::kPermissionSeconds);
  EXPECT_EQ(window.weekChart()->week().last().day, testing::at(2024, 6, 10));
  EXPECT_EQ(window.weekChart()->week().last().tally.count, 0);
  // The week now ends on 10 June at index 6, so the two items fed on the 9th have moved from index
  // 6 to index 5.
  EXPECT_EQ(window.weekChart()->week()[5].tally.count, 2);
}

TEST_F(StatsWindowTest, CauldronAndChartWearTheChosenSkin) {
  EXPECT_EQ(window.cauldron()->skin().id, "iron");
  // Unlocking everything first keeps the choice of skin independent of what has been earned.
  s.progression.unlockAll();
  s.progression.select(Skin::lava());
  EXPECT_EQ(window.cauldron()->skin().id, "lava");
  EXPECT_EQ(window.weekChart()->skin().id, "lava");
}

TEST_F(StatsWindowTest, TabBarSwitchesThePages) {
  QSignalSpy changes(&window, &StatsWindow::tabChanged);
  window.show();
  QTabBar* bar = window.tabBar();
  // An assertion, so that the lookups by index below don't run on a shorter bar.
  ASSERT_EQ(bar->count(), 4);
  EXPECT_EQ(QStringList({bar->tabText(0), bar->tabText(1), bar->tabText(2)}),
            QStringList({"History", "Achievements", "Skins"}));
  // Settings shows the gear alone but is named for screen readers.
  EXPECT_EQ(bar->tabText(3), "");
  EXPECT_FALSE(bar->tabIcon(3).isNull());
  EXPECT_EQ(bar->accessibleTabName(3), "Settings");

  // The two clicks check the path from bar to page; setTab() below checks the other direction,
  // where the bar must follow the window.
  clickTab(2);
  EXPECT_EQ(window.tab(), Tab::skins);
  EXPECT_EQ(window.pages()->currentIndex(), 2);
  clickTab(3);
  EXPECT_EQ(window.tab(), Tab::settings);
  EXPECT_EQ(window.pages()->currentIndex(), 3);
  window.setTab(Tab::achievements);
  EXPECT_EQ(bar->currentIndex(), 1);
  EXPECT_EQ(window.pages()->currentIndex(), 1);
  // Two clicks and one setTab() make three signals: a change made in code is announced like one
  // made by the user, and each is announced once.
  ASSERT_EQ(changes.count(), 3);
  EXPECT_EQ(changes.last().first().value<Tab>(), Tab::achievements);
}

// Ctrl+Tab and Ctrl+PgDn step forward through the pages, with Shift or PgUp back, wrapping.
TEST_F(StatsWindowTest, CtrlTabAndCtrlPageKeysStepThroughThePages) {
  window.show();
  window.activateWindow();
  // QApplication::focusWidget() is null until one of the application's windows is active, and the
  // keys below are sent to it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.tabBar()->setFocus();
  // The walk starts at History, index 0, and visits 1, 2, 3, 0, 3, 2, 1, so it wraps once in each
  // direction. Shift+Tab is given both as Key_Backtab and as Key_Tab with Shift, since it can
  // arrive in either form.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Tab after;
  } steps[] = {
      {Qt::Key_Tab, Qt::ControlModifier, Tab::achievements},
      {Qt::Key_PageDown, Qt::ControlModifier, Tab::skins},
      {Qt::Key_Tab, Qt::ControlModifier, Tab::settings},
      {Qt::Key_Tab, Qt::ControlModifier, Tab::history},
      {Qt::Key_PageUp, Qt::ControlModifier, Tab::settings},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, Tab::skins},
      {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, Tab::achievements},
  };
  for (const auto& step : steps) {
    // The focus widget is looked up again at every step, because changing the page may move the
    // focus.
    QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
    EXPECT_EQ(window.tab(), step.after) << int(step.after);
    // Holds because the values of Tab are also the positions of the tabs in the bar.
    EXPECT_EQ(window.tabBar()->currentIndex(), int(step.after));
  }
}

// The scroll areas have no frame to show focus in, so Tab goes straight to what they hold.
TEST_F(StatsWindowTest, TabGoesIntoTheScrollingPagesContent) {
  // These are the two pages held in scroll areas. The button is the one thing in each new page
  // that takes focus, so if the scroll area stopped at Tab itself, the focus widget would be the
  // area and not the button.
  for (Tab tab : {Tab::skins, Tab::settings}) {
    auto* page = new QWidget;
    auto* button = new QPushButton(QStringLiteral("Inside"), page);
    window.setPage(tab, page);
    window.setTab(tab);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Starts from the tab bar each time, so a single Tab press has to reach the content.
    window.tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.tabBar(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button) << int(tab);
  }
}

TEST_F(StatsWindowTest, PagesCanBeReplaced) {
  for (Tab tab : StatsWindow::kTabs) {
    SCOPED_TRACE(StatsWindow::tabName(tab).toStdString());
    // A QPointer becomes null when its widget is destroyed. As no events are processed before the
    // check below, it shows that setPage() deletes the old page at once and not later from the
    // event loop.
    QPointer<QWidget> old = window.page(tab);
    ASSERT_TRUE(old);
    auto* page = new QLabel(StatsWindow::tabName(tab));
    window.setPage(tab, page);
    // page() gives back the widget that was set, even for the tabs where the stack holds a scroll
    // area around it.
    EXPECT_EQ(window.page(tab), page);
    EXPECT_TRUE(old.isNull());
    window.setTab(tab);
    // The stack's own entry is compared too: for Skins and Settings it is the scroll area, for the
    // other two the page itself.
    QWidget* shown = window.pages()->currentWidget();
    const bool scrolls = tab == Tab::skins || tab == Tab::settings;
    if (scrolls) {
      ASSERT_NE(qobject_cast<QScrollArea*>(shown), nullptr);
      EXPECT_EQ(static_cast<QScrollArea*>(shown)->widget(), page);
    } else {
      EXPECT_EQ(shown, page);
    }
  }
  // Four replacements leave four entries, so an old entry or its scroll area is not left behind in
  // the stack.
  EXPECT_EQ(window.pages()->count(), 4);
}

TEST_F(StatsWindowTest, APageWithAMakerIsMadeOnceWhenFirstShownOrAskedFor) {
  // Counts the maker's calls. Both tabs share it, so the totals below add up over the two pages.
  int made = 0;
  const auto maker = [&made] {
    ++made;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("made"));
    return page;
  };
  window.setPageMaker(StatsWindow::Tab::skins, maker);
  window.setPageMaker(StatsWindow::Tab::achievements, maker);
  window.show();
  EXPECT_EQ(made, 0);  // neither is on screen

  window.tabBar()->setCurrentIndex(int(StatsWindow::Tab::skins));  // as a click on the tab does
  EXPECT_EQ(made, 1);
  EXPECT_EQ(window.page(StatsWindow::Tab::skins)->objectName(), "made");
  // Leaving the page and coming back must find the widget made before, with whatever state it
  // holds.
  window.setTab(StatsWindow::Tab::history);
  window.setTab(StatsWindow::Tab::skins);
  EXPECT_EQ(made, 1);

  EXPECT_EQ(window.page(StatsWindow::Tab::achievements)->objectName(), "made");  // asked for
  EXPECT_EQ(made, 2);

  // A maker for the page on screen makes it at once.
  window.setPageMaker(StatsWindow::Tab::skins, maker);
  // Skins is the current tab, so its new maker runs without a tab change or a call to page(),
  // although that tab already had a made page.
  EXPECT_EQ(made, 3);
}

// In a QStackedWidget, removing or inserting an entry below the current one shifts the current
// index. History is at 0 and Achievements at 1, so replacing the first must still end with 1
// current.
TEST_F(StatsWindowTest, ReplacingAnotherPageKeepsTheOneShown) {
  window.setTab(Tab::achievements);
  window.setPage(Tab::history, new QLabel);
  EXPECT_EQ(window.pages()->currentIndex(), 1);
}

TEST_F(StatsWindowTest, BadgeShowsOnlyInDissolveModeAndLeadsToSettings) {
  window.show();
  DissolveBadge* badge = window.badge();
  EXPECT_FALSE(badge->isVisible());

  // The mode is changed in the settings alone; the window has to hear of it while it is open.
  s.settings.setMode(DisposeMode::dissolve);
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->text(), "Dissolving forever");
  EXPECT_EQ(badge->toolTip(), "Drops skip the Bin. Click to change in Settings.");
  // It lies over the bottom edge of the cauldron, centred.
  const QRect cauldron = window.cauldron()->geometry();
  EXPECT_EQ(badge->geometry().bottom(), cauldron.bottom());
  // QRect::center() rounds to whole pixels, so two widths of which one is odd and one even can
  // differ by one and still be centred.
  EXPECT_NEAR(badge->geometry().center().x(), cauldron.center().x(), 1);

  QTest::mouseClick(badge, Qt::LeftButton);
  EXPECT_EQ(window.tab(), Tab::settings);
  EXPECT_EQ(window.tabBar()->currentIndex(), 3);

  // Leaving the mode hides the badge whichever tab is open, here Settings.
  s.settings.setMode(DisposeMode::bin);
  EXPECT_FALSE(badge->isVisible());
}

TEST_F(StatsWindowTest, StartsInDissolveModeWithTheBadge) {
  // Set before the window exists, so no change is announced to it and its constructor has to read
  // the current mode.
  s.settings.setMode(DisposeMode::dissolve);
  StatsWindow other(s.ledger, s.settings, s.progression, s.clock, s.timers);
  other.show();
  EXPECT_TRUE(other.badge()->isVisible());
}

TEST_F(StatsWindowTest, PermissionsAreReadEverySecondOnlyWhileShown) {
  bool trusted = false;
  Automation automation = Automation::notAsked;
  // The probes capture the locals by reference, so assigning to them plays the part of the system
  // changing its answer between two reads.
  window.setPermissionProbes([&] { return trusted; }, [&] { return automation; });
  QSignalSpy accessibleChanges(&window, &StatsWindow::accessibleChanged);
  QSignalSpy automationChanges(&window, &StatsWindow::automationChanged);
  // Having probes is not enough to start the timer; it runs from show() to hide().
  EXPECT_EQ(s.timers.running(1), 0);

  window.show();
  EXPECT_EQ(s.timers.running(1), 1);
  trusted = true;
  automation = Automation::granted;
  s.timers.fire(1);
  EXPECT_TRUE(window.accessible());
  EXPECT_EQ(window.automation(), Automation::granted);
  EXPECT_EQ(accessibleChanges.count(), 1);
  EXPECT_EQ(automationChanges.count(), 1);
  // Signals are sent for a changed answer, not for each read.
  s.timers.fire(1);  // nothing new: nothing told
  EXPECT_EQ(accessibleChanges.count(), 1);

  window.hide();
  EXPECT_EQ(s.timers.running(1), 0);
  // The answer changes while no timer runs, so firing has no effect and the window keeps its last
  // reading of true.
  trusted = false;
  s.timers.fire(1);
  EXPECT_TRUE(window.accessible());

  // Reopened, it reads at once rather than a second later.
  window.show();
  EXPECT_FALSE(window.accessible());
}

// The window is never shown here, so the values can't come from the timer or from show():
// setPermissionProbes() reads both probes itself.
TEST_F(StatsWindowTest, ProbesAreReadWhenGiven) {
  window.setPermissionProbes([] { return true; }, [] { return Automation::denied; });
  EXPECT_TRUE(window.accessible());
  EXPECT_EQ(window.automation(), Automation::denied);
}

TEST_F(StatsWindowTest, HeaderCauldronIdlesOnlyWhileTheWindowIsShown) {
  window.show();
  EXPECT_TRUE(window.cauldron()->isAnimating());
  // One firing advances the animation by one tick, from 0 to 1.
  s.timers.fire(CauldronView::kTickSeconds);
  EXPECT_EQ(window.cauldron()->tick(), 1);
  window.hide();
  EXPECT_FALSE(window.cauldron()->isAnimating());
  // Checks the timer itself as well as the flag, since a timer left running would go on waking the
  // application behind a hidden window.
  EXPECT_EQ(s.timers.running(CauldronView::kTickSeconds), 0);
}

// While a drag with files hovers the window, its content is highlighted; a drag of anything
// else is not, and the highlight goes when the drag leaves or drops.
TEST_F(StatsWindowTest, ADragWithFilesHighlightsTheContentWhileItHovers) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QWidget* highlight = window.dropHighlight();
  const QPoint where(window.width() / 2, window.height() / 2);
  // The drag events keep plain pointers to the data, so both objects have to outlive every event
  // sent below.
  QMimeData files;
  files.setUrls({QUrl("file:///tmp/a")});
  QMimeData text;
  text.setText("hello");

  EXPECT_FALSE(highlight->isVisible());
  QDragEnterEvent strayText(where, Qt::CopyAction, &text, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&window, &strayText);
  EXPECT_FALSE(highlight->isVisible());

  QDragEnterEvent enter(where, Qt::CopyAction, &files, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&window, &enter);
  EXPECT_TRUE(highlight->isVisible());
  // The highlight covers the whole central widget, not just the spot under the pointer.
  EXPECT_EQ(highlight->geometry(), window.centralWidget()->rect());
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(&window, &leave);
  EXPECT_FALSE(highlight->isVisible());

  // Entering again after a leave has to bring the highlight back, and the move that follows must
  // not clear it.
  QCoreApplication::sendEvent(&window, &enter);
  QDragMoveEvent move(where + QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&window, &move);
  EXPECT_TRUE(highlight->isVisible());
  QDropEvent drop(where, Qt::CopyAction, &files, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&window, &drop);
  EXPECT_FALSE(highlight->isVisible());
  // The files are announced from the event loop after a drop, so it is run once here to let that
  // happen within the test.
  QCoreApplication::processEvents();
}

// One kind of dragged data and the URLs it should hand on, in order. An empty list means that the
// drop is refused and no signal is sent.
struct DropCase {
  // Becomes part of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  std::function<void(QMimeData&)> fill;
  QList<QUrl> fed;
};

class StatsWindowDrops : public StatsWindowTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(StatsWindowDrops, HandOnTheFilesAsTheTileWould) {
  QSignalSpy fed(&window, &StatsWindow::filesDropped);
  window.show();
  QMimeData data;
  GetParam().fill(data);
  const QPointF where(window.width() / 2.0, window.height() / 2.0);
  // Offers both copying and moving, so that ending with a copy is the window's own choice and not
  // the only one it had.
  QDragEnterEvent enter(where.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        {});
  QCoreApplication::sendEvent(&window, &enter);
  QDropEvent drop(where, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&window, &drop);
  EXPECT_EQ(fed.count(), 0);  // told only once the drop is over
  QCoreApplication::processEvents();
  // A refused drop has to stay unaccepted too, so that the drag source learns that nothing was
  // taken.
  if (GetParam().fed.isEmpty()) {
    EXPECT_EQ(fed.count(), 0);
    EXPECT_FALSE(drop.isAccepted());
  } else {
    ASSERT_EQ(fed.count(), 1);
    // Both files of a drop come in one signal, as one list, and not in a signal each.
    EXPECT_EQ(fed.first().first().value<QList<QUrl>>(), GetParam().fed);
    EXPECT_TRUE(enter.isAccepted());
    // Never a move: the drag source must not delete the originals.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  }
}

// The text case breaks at the newline and not at the space: "/tmp/a\n/tmp/b c" gives two files,
// the second named "b c". The last two cases show that being a URL or being text is not enough; it
// has to lead to local files.
INSTANTIATE_TEST_SUITE_P(
    Drops, StatsWindowDrops,
    ::testing::Values(DropCase{"LocalFiles",
                               [](QMimeData& d) {
                                 d.setUrls({QUrl("file:///tmp/a"), QUrl("file:///tmp/b")});
                               },
                               {QUrl("file:///tmp/a"), QUrl("file:///tmp/b")}},
                      DropCase{"PathsAsText",
                               [](QMimeData& d) { d.setText("/tmp/a\n/tmp/b c"); },
                               {QUrl("file:///tmp/a"), QUrl::fromLocalFile("/tmp/b c")}},
                      DropCase{"WebLinksFeedNothing",
                               [](QMimeData& d) { d.setUrls({QUrl("https://example.org/")}); },
                               {}},
                      DropCase{
                          "StrayTextFeedsNothing", [](QMimeData& d) { d.setText("hello"); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The widest headline values a user can have: every character of each must show at the default
// width, in its own cell, with the stats still 24 points apart.
struct WideCase {
  // Used as the test's name, under the same rules as in DropCase.
  const char* name;
  qint64 count;
  qint64 bytes;
};

// Doesn't use the shared fixture, whose ledger and window are built before a test body could put
// totals into the defaults.
class HeadlineAtDefaultWidth : public ::testing::TestWithParam<WideCase> {};

TEST_P(HeadlineAtDefaultWidth, ShowsEveryCharacterOfTheWidestValues) {
  testing::Stores stores;
  // The totals are stored before the ledger below is constructed, so it starts with them and
  // needn't record a million items. The ledger inside stores was built earlier and is not the one
  // this window shows.
  stores.defaults.setInteger(Ledger::kCountKey, GetParam().count);
  stores.defaults.setInteger(Ledger::kBytesKey, GetParam().bytes);
  Ledger ledger{stores.defaults, stores.clock};
  StatsWindow window{ledger, stores.settings, stores.progression, stores.clock, stores.timers};
  window.resize(StatsWindow::kDefaultSize);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.centralWidget()->layout()->activate();
  // The fit is meaningful just at this width, so a platform that gave the window another size
  // stops the test here.
  ASSERT_EQ(window.width(), 360);
  ASSERT_EQ(window.countStat()->value(), QString::number(GetParam().count));

  const std::array stats = {window.countStat(), window.bytesStat(), window.streakStat()};
  // -1 marks the first cell, which has no neighbour to measure a gap from.
  int previousRight = -1;
  for (HeadlineStat* stat : stats) {
    SCOPED_TRACE(stat->value().toStdString());
    // Brings each cell into the window's coordinates, so that cells can be compared with one
    // another and with the window's edges.
    const QRect cell(stat->mapTo(&window, QPoint(0, 0)), stat->size());
    EXPECT_GE(cell.left(), 0);
    EXPECT_LE(cell.right(), window.width() - 1);
    if (previousRight >= 0) {
      // QRect::right() is the last column inside the rectangle, hence the extra 1: a cell ending
      // at 99 and the next starting at 124 have columns 100 to 123 between them, which is 24.
      EXPECT_EQ(cell.left() - previousRight - 1, 24);
    }
    previousRight = cell.right();
    for (QLabel* label : stat->findChildren<QLabel*>()) {
      const QFontMetricsF metrics(label->font());
      // Measures the text in the font the label really has, so a value drawn smaller in order to
      // fit passes and one that is cut off doesn't.
      EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
          << label->text().toStdString();
    }
    // Ties valueFont() to the first label, which holds the value, so the size it reports is the
    // one on screen.
    EXPECT_EQ(stat->valueFont().pixelSize(),
              stat->findChildren<QLabel*>().first()->font().pixelSize());
  }
}

// The first case has a long count beside a large byte total. The second is one byte short of
// 1,000,000,000, where rounding can carry over into a longer text.
INSTANTIATE_TEST_SUITE_P(
    Wide, HeadlineAtDefaultWidth,
    ::testing::Values(WideCase{"ManyItemsManyGigabytes", 1'234'567, 123'456'789'012},
                      WideCase{"ThreeDigitsAndAGigabyteRoundedUp", 999, 999'999'999}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlineStat, KeepsItsFullSizeWhenThereIsRoom) {
  HeadlineStat stat;
  stat.set(QStringLiteral("12"), QStringLiteral("sacrifices"));
  // At its own size hint the stat has all the width it asks for, so there is no reason to draw the
  // value below its full 28 pixels.
  stat.resize(stat.sizeHint());
  stat.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&stat));
  EXPECT_EQ(stat.valueFont().pixelSize(), 28);
}

// Gives an empty string for an object without an interface, so the caller's comparison fails
// readably instead of crashing. Qt owns the interface, so it is not deleted here.
QString accessibleName(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name) : QString();
}

TEST_F(StatsWindowTest, ReadsOverAccessibilityAsOnScreen) {
  s.feed(3);
  // Brings out the badge, which is hidden in the Bin mode and is examined below.
  s.settings.setMode(DisposeMode::dissolve);
  window.show();
  QAccessibleInterface* cauldron = QAccessible::queryAccessibleInterface(window.cauldron());
  EXPECT_EQ(cauldron->text(QAccessible::Name), "Cauldron");
  EXPECT_EQ(cauldron->role(), QAccessible::Graphic);

  QStringList labels;
  // Each text must be readable as its own label, the value before its caption, as the eye meets
  // them.
  for (QLabel* label : window.countStat()->findChildren<QLabel*>())
    labels.append(accessibleName(label));
  EXPECT_EQ(labels, QStringList({"3", "sacrifices"}));

  QAccessibleInterface* badge = QAccessible::queryAccessibleInterface(window.badge());
  EXPECT_EQ(badge->role(), QAccessible::Button);
  EXPECT_EQ(badge->text(QAccessible::Name), "Dissolving forever");
  EXPECT_EQ(badge->text(QAccessible::Description),
            "Drops skip the Bin. Click to change in Settings.");

  QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(window.tabBar());
  EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
  QStringList tabNames;
  // Qt also lists the bar's scroll buttons among its children, so the children are filtered by
  // role before their names are compared.
  for (int i = 0; i < tabs->childCount(); ++i) {
    if (tabs->child(i)->role() == QAccessible::PageTab)
      tabNames.append(tabs->child(i)->text(QAccessible::Name));
  }
  EXPECT_EQ(tabNames, QStringList({"History", "Achievements", "Skins", "Settings"}));

  EXPECT_EQ(QAccessible::queryAccessibleInterface(window.weekChart())->role(), QAccessible::Chart);
  // A page carries its tab's name, so a screen reader can say which page it has entered.
  for (Tab tab : StatsWindow::kTabs)
    EXPECT_EQ(accessibleName(window.page(tab)), StatsWindow::tabName(tab));
}

}  // namespace
}  // namespace emberpot
