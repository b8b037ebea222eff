/*
 * Drives the real onboarding view through its buttons, with fake permissions, timers and stored
 * settings behind it. A test sets the fake answers, builds the view, clicks or fires a timer, and
 * then reads both the widgets and the counters of what was requested. Folder probes are answered
 * by hand, so a test can look at the view before and after the result arrives. Further tests cover
 * the window around the view, the animated demo and the names given to screen readers.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "onboarding/Mock.h"
#include "onboarding/OnboardingView.h"
#include "onboarding/OnboardingWindow.h"
#include "onboarding/StatusViews.h"
#include "pixelart/CauldronArt.h"
#include "pixelart/CauldronDemo.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "window/CauldronDemoView.h"
#include "window/ToneLabel.h"

namespace emberpot {
namespace {

using Onboarding::Automation;
using Onboarding::Page;
using Folder = FolderAccess::Folder;

// The view over fake services that count what they were asked and hold the probes they were
// given until a test answers them.
struct Onboard {
  MemoryDefaults defaults;
  ManualTimers timers;
  // This and the automation answer are read again at each call from the view, so a test may change
  // them while the view is alive.
  bool accessible = false;
  Automation automation = Automation::notAsked;
  int accessibilityRequests = 0;
  int automationRequests = 0;
  int automationSettings = 0;
  int folderSettings = 0;
  int finished = 0;
  // Completions wait here in the order they were asked for, until answerProbe runs the oldest.
  QList<FolderAccess::Completion> probes;
  // Declared last so that it is destroyed first: the view was given references to the defaults and
  // timers above, and its callbacks write to the counters.
  std::unique_ptr<OnboardingView> view;

  // The page is stored before make builds the view, since the view picks its starting page from
  // the defaults.
  explicit Onboard(std::optional<qint64> storedPage = std::nullopt) {
    if (storedPage) defaults.setInteger(Onboarding::kPageKey, *storedPage);
  }

  // Values that must hold at construction, such as a permission already granted, have to be set
  // before this call. The callbacks capture this object's address, so it must stay in place for as
  // long as the view lives.
  OnboardingView& make() {
    OnboardingServices s;
    s.accessible = [this] { return accessible; };
    s.automation = [this] { return automation; };
    s.requestAccessibility = [this] { ++accessibilityRequests; };
    s.requestAutomation = [this] { ++automationRequests; };
    s.openAutomationSettings = [this] { ++automationSettings; };
    s.probeFolders = [this](QObject*, FolderAccess::Completion completion) {
      probes.append(completion);
    };
    s.openFolderSettings = [this] { ++folderSettings; };
    view = std::make_unique<OnboardingView>(defaults, timers, std::move(s), [this] { ++finished; });
    return *view;
  }

  // The assertion keeps takeFirst off an empty list, but it returns only from this helper; the
  // calling test goes on with a recorded failure.
  void answerProbe(const FolderAccess::Result& folders) {
    ASSERT_FALSE(probes.isEmpty());
    probes.takeFirst()(folders);
  }

  // Takes the first widget found inside the current page of the stack. With none there the result
  // is null, which pictureName turns into "?".
  QWidget* picture() const {
    return view->pictures()->currentWidget()->findChildren<QWidget*>().value(0);
  }
};

QString pictureName(QWidget* picture) {
  if (qobject_cast<CauldronDemoView*>(picture)) return QStringLiteral("demo");
  if (auto* list = qobject_cast<Mock::SettingsList*>(picture)) return "list:" + list->section();
  if (auto* dialog = qobject_cast<Mock::Dialog*>(picture)) return "dialog:" + dialog->text();
  return QStringLiteral("?");
}

TEST(OnboardingView, ContinueAndSkipWalkThroughTheFivePagesToTheFinish) {
  Onboard o;
  OnboardingView& view = o.make();
  view.show();
  // Created after the view is shown, so it counts only the page changes caused by the clicks
  // below.
  QSignalSpy pages(&view, &OnboardingView::pageChanged);
  // No permission is granted here, so the three middle pages are left through the secondary
  // button, while the first and last have only the primary one. The button pointers are taken once
  // and stay valid, as the pages share the same two buttons.
  const struct {
    Page page;
    const char* title;
    QString picture;
    QPushButton* next;
  } walk[] = {
      {Page::welcome, "Welcome to Emberpot", "demo", view.primaryButton()},
      {Page::accessibility, "Let flames rise above the tile", "list:Accessibility",
       view.secondaryButton()},
      {Page::automation, "Press Delete in the file manager to feed it",
       "dialog:" + Onboarding::kAutomationPrompt, view.secondaryButton()},
      {Page::folders, "Let Emberpot see your files", "dialog:" + Onboarding::kFoldersPrompt,
       view.secondaryButton()},
      {Page::ready, "Ready", "demo", view.primaryButton()},
  };
  for (const auto& step : walk) {
    SCOPED_TRACE(step.title);
    EXPECT_EQ(view.page(), step.page);
    EXPECT_EQ(view.titleLabel()->text(), step.title);
    EXPECT_EQ(pictureName(o.picture()), step.picture);
    EXPECT_EQ(view.dots()->current(), int(step.page));
    EXPECT_EQ(o.finished, 0);
    // The click comes last because it leaves the page being checked. The finish counter is
    // therefore still 0 on the fifth page and rises only with its click.
    step.next->click();
  }
  // Four steps forward, then back to the start for a later showing.
  EXPECT_EQ(pages.size(), 5);
  EXPECT_EQ(o.finished, 1);
  // Nothing was asked on the way: Skip moves on without asking.
  EXPECT_EQ(o.accessibilityRequests + o.automationRequests + o.automationSettings, 0);
  EXPECT_TRUE(o.probes.isEmpty());
  // A later showing begins where a first one would.
  EXPECT_EQ(view.page(), Page::welcome);
}

TEST(OnboardingView, PageChangeFadesTheNewPageIn) {
  Onboard o;
  OnboardingView& view = o.make();
  view.show();
  EXPECT_FALSE(view.isFading());
  view.primaryButton()->click();
  EXPECT_TRUE(view.isFading());
  // No manual timer is fired here: the fade has to end by itself while the event loop runs, within
  // two seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isFading(); }, 2000));
}

// The last four numbers are how often each service must have been called after a single click.
struct AskCase {
  const char* name;
  Page page;
  Automation automation;
  int accessibility, automationRequests, automationSettings, probes;
};

class OnboardingAsk : public ::testing::TestWithParam<AskCase> {};

// Each row expects one call to one service and none to the others. The choice for automation
// depends on the earlier answer: a question not yet asked is requested, while a denied one opens
// the settings.
TEST_P(OnboardingAsk, PrimaryButtonOfAnOpenQuestionAsksAndStays) {
  const AskCase& c = GetParam();
  Onboard o(int(c.page));
  o.automation = c.automation;
  OnboardingView& view = o.make();
  view.primaryButton()->click();
  EXPECT_EQ(view.page(), c.page);
  EXPECT_EQ(o.accessibilityRequests, c.accessibility);
  EXPECT_EQ(o.automationRequests, c.automationRequests);
  EXPECT_EQ(o.automationSettings, c.automationSettings);
  EXPECT_EQ(o.probes.size(), c.probes);
  EXPECT_EQ(o.finished, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OnboardingAsk,
    ::testing::Values(
        AskCase{"Accessibility", Page::accessibility, Automation::notAsked, 1, 0, 0, 0},
        AskCase{"AutomationNotAsked", Page::automation, Automation::notAsked, 0, 1, 0, 0},
        AskCase{"AutomationDeclined", Page::automation, Automation::denied, 0, 0, 1, 0},
        AskCase{"Folders", Page::folders, Automation::notAsked, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnboardingView, FolderProbeShowsTheBadgesAndTheLinkForARefusedFolder) {
  Onboard o(int(Page::folders));
  OnboardingView& view = o.make();
  // Qt reports a child as visible only when its parents are shown too, so the visibility checks
  // below need this call.
  view.show();
  EXPECT_TRUE(view.tickLine()->isVisible());
  EXPECT_EQ(view.tickLine()->text()->text(), "Not asked yet");
  view.primaryButton()->click();
  // One refused folder is enough for the link, yet the page still counts as answered, so the
  // primary button changes to Continue and Skip disappears.
  o.answerProbe({{Folder::desktop, true}, {Folder::documents, false}, {Folder::downloads, true}});

  EXPECT_FALSE(view.tickLine()->isVisible());
  ASSERT_TRUE(view.folderRow()->isVisible());
  EXPECT_TRUE(view.folderRow()->tile(Folder::desktop)->isAllowed());
  EXPECT_FALSE(view.folderRow()->tile(Folder::documents)->isAllowed());
  EXPECT_TRUE(view.folderRow()->tile(Folder::downloads)->isAllowed());
  EXPECT_EQ(view.primaryButton()->text(), "Continue");
  EXPECT_FALSE(view.secondaryButton()->isVisible());
  ASSERT_TRUE(view.folderRow()->link()->isVisible());
  view.folderRow()->link()->click();
  EXPECT_EQ(o.folderSettings, 1);
}

TEST(OnboardingView, EveryFolderAllowedShowsNoLink) {
  Onboard o(int(Page::folders));
  OnboardingView& view = o.make();
  view.show();
  view.primaryButton()->click();
  o.answerProbe({{Folder::desktop, true}, {Folder::documents, true}, {Folder::downloads, true}});
  EXPECT_TRUE(view.folderRow()->isVisible());
  EXPECT_FALSE(view.folderRow()->link()->isVisible());
}

TEST(OnboardingView, PollsThePermissionsEverySecondOnlyWhileShown) {
  Onboard o(int(Page::accessibility));
  OnboardingView& view = o.make();
  EXPECT_EQ(o.timers.running(OnboardingView::kPollSeconds), 0);
  view.show();
  EXPECT_EQ(o.timers.running(OnboardingView::kPollSeconds), 1);
  EXPECT_EQ(view.primaryButton()->text(), "Allow…");
  EXPECT_TRUE(view.secondaryButton()->isVisible());

  // Changing the field notifies nobody. The view sees the new value when the poll timer fires and
  // it asks the service again.
  o.accessible = true;
  o.timers.fire(OnboardingView::kPollSeconds);
  EXPECT_EQ(view.primaryButton()->text(), "Continue");
  EXPECT_FALSE(view.secondaryButton()->isVisible());
  EXPECT_EQ(view.tickLine()->text()->text(), "Allowed");
  EXPECT_FALSE(view.tickLine()->note()->isVisible());

  view.hide();
  EXPECT_EQ(o.timers.running(OnboardingView::kPollSeconds), 0);
}

// The view is never shown and no timer fires, so what it displays can only come from the services
// being read during construction.
TEST(OnboardingView, StartsFromTheStatePermissionsAreInAtConstruction) {
  Onboard o(int(Page::automation));
  o.accessible = true;
  o.automation = Automation::granted;
  OnboardingView& view = o.make();
  EXPECT_TRUE(view.state().accessible);
  EXPECT_EQ(view.primaryButton()->text(), "Continue");
}

// The stored flag decides: without it, showing the view must not start a probe, which is left to
// the primary button. With it, the count goes from 1 to 2 on the second showing, although the
// first probe is still unanswered.
TEST(OnboardingView, ProbesOnAppearingOnlyAfterAnEarlierProbe) {
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    Onboard o;
    o.defaults.setBoolean(FolderAccess::kAskedKey, asked);
    OnboardingView& view = o.make();
    EXPECT_TRUE(o.probes.isEmpty());
    view.show();
    EXPECT_EQ(o.probes.size(), asked ? 1 : 0);
    // Every appearance reads the folders again.
    view.hide();
    view.show();
    EXPECT_EQ(o.probes.size(), asked ? 2 : 0);
  }
}

TEST(OnboardingWindow, ReturnPressesThePrimaryButtonWhereverTheFocusIs) {
  Onboard o(int(Page::accessibility));
  OnboardingView& made = o.make();
  // The raw pointer passes to the window and the holder no longer deletes the view, so helpers
  // that use its pointer must not be called after this. The window is declared after the holder
  // and goes away first, while the counters still exist.
  OnboardingWindow window(o.view.release());
  window.show();
  EXPECT_EQ(window.windowTitle(), "Welcome to Emberpot");
  EXPECT_EQ(window.size(), OnboardingView::kSize);
  EXPECT_TRUE(made.primaryButton()->isDefault());

  // Focus sits on Skip to make the test meaningful: if Return pressed the focused button, the page
  // would change and no request would be counted.
  made.secondaryButton()->setFocus();
  QTest::keyClick(made.secondaryButton(), Qt::Key_Return);
  EXPECT_EQ(made.page(), Page::accessibility);
  EXPECT_EQ(o.accessibilityRequests, 1);
}

// What the demo view paints, on a transparent image.
QImage painted(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Only the children flag is passed, which leaves out the window background, so pixels the view
  // does not paint stay transparent.
  widget.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

TEST(OnboardingView, DemoShowsTheCauldronFramesOfTheCurrentSkin) {
  const Skin before = CauldronArt::current();
  CauldronArt::setCurrent(Skin::gold());
  Onboard o;
  OnboardingView& view = o.make();
  view.show();
  const Skin gold = Skin::gold();
  // Image equality also compares the pixel format, so the art is converted to the one that painted
  // uses.
  const auto art = [](const PixelCanvas& canvas) {
    return canvas.toImage(OnboardingView::kDemoScale)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  // Frame 0 idles at tick 5; frame 30 is the first burn, seed 7, of the sample document.
  EXPECT_EQ(painted(*view.demo()), art(CauldronArt::idle(5, 0, gold)));
  // Each firing advances the demo by one frame, so after this loop it stands on the first frame
  // past the idle ones.
  for (int i = 0; i < CauldronDemo::kIdleFrames; ++i)
    o.timers.fire(CauldronDemoView::kFrameSeconds);
  const CauldronDemo::Scene first = CauldronDemo::scene(CauldronDemo::kIdleFrames, gold);
  ASSERT_TRUE(first.burning);
  // The lift is taken from the scene, because the expected drawing must have the cauldron at the
  // same height as the view shows it.
  EXPECT_EQ(painted(*view.demo()),
            art(CauldronArt::burn(0, CauldronDemo::kPeak, CauldronDemoView::sample(),
                                  CauldronDemo::kFirstSeed, false, first.lift, gold)
                    .scene));
  CauldronArt::setCurrent(before);
}

// Walks every page and checks that each visible control and picture can be named by a screen
// reader.
TEST(OnboardingView, EveryControlAndPictureHasAnAccessibleName) {
  Onboard o;
  OnboardingView& view = o.make();
  view.show();
  for (Page page : Onboarding::kPages) {
    SCOPED_TRACE(int(page));
    // Answering with one refusal brings the folder tiles and the link into view, so that their
    // names are checked as well.
    if (page == Page::folders) {
      view.primaryButton()->click();
      o.answerProbe(
          {{Folder::desktop, false}, {Folder::documents, true}, {Folder::downloads, true}});
    }
    for (QWidget* widget : view.findChildren<QWidget*>()) {
      // Plain containers only lay the others out.
      if (!widget->isVisible() || widget->metaObject() == &QWidget::staticMetaObject) continue;
      // Only widgets without a visible child widget are checked; a composite is covered through
      // its parts.
      const bool leaf =
          std::none_of(widget->children().begin(), widget->children().end(), [](QObject* child) {
            return child->isWidgetType() && static_cast<QWidget*>(child)->isVisible();
          });
      if (!leaf) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
      ASSERT_NE(iface, nullptr);
      EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << widget->metaObject()->className();
    }
    // Skip is used where it is offered, otherwise the primary button, which by then reads Continue
    // on the welcome and folders pages. The last page is not clicked, as that would finish and
    // return to the start.
    if (page != Page::ready)
      (view.secondaryButton()->isVisible() ? view.secondaryButton() : view.primaryButton())
          ->click();
  }
}

}  // namespace
}  // namespace emberpot
