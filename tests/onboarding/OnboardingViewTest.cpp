/*
 * Drives the onboarding view, and the window around it, over fake services and checks what a user
 * would see or hear. `Onboard` holds the fakes, and its `make()` wires them into the view as
 * callbacks, so a test changes a field, then clicks, fires a timer or polls, and reads the
 * widgets. Folder probes wait in a queue until `answerProbe()` is called. Whatever the view should
 * find at its start, such as the stored page or an action already present, has to be set before
 * `make()`. The demo test also changes the shared current skin and sets it back at its end.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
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
#include "platform/fakes/FakeFileManagerActions.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "window/CauldronDemoView.h"
#include "window/ToneLabel.h"

namespace emberpot {
namespace {

using Onboarding::Page;
using Folder = FolderAccess::Folder;
using State = Onboarding::FolderState;

// The view over fake services that count what they were asked and hold the probes they were
// given until a test answers them.
struct Onboard {
  MemoryDefaults defaults;
  ManualTimers timers;
  bool accessible = false;
  FakeFileManagerActions actions;
  int folderSettings = 0;
  int finished = 0;
  QList<Onboarding::FoldersCompletion> probes;
  // Declared last and so destroyed first, while the defaults, timers and fakes that its callbacks
  // reach are still alive.
  std::unique_ptr<OnboardingView> view;

  // Stores the page number under the view's own key; with no argument the key stays absent, as
  // before a first showing.
  explicit Onboard(std::optional<qint64> storedPage = std::nullopt) {
    if (storedPage) defaults.setInteger(Onboarding::kPageKey, *storedPage);
  }

  // The callbacks capture `this`, so an `Onboard` must stay where it is and outlive the view it
  // made. They read the fields when called, not now: setting `accessible` later takes effect the
  // next time the view asks.
  OnboardingView& make() {
    OnboardingServices s;
    s.accessible = [this] { return accessible; };
    s.actionsAdded = [this] { return actions.installed(); };
    s.addActions = [this] { return actions.install(); };
    s.keysBound = [this] { return actions.keysBound(); };
    s.setKeys = [this](bool bind) { return bind ? actions.bindKeys() : actions.unbindKeys(); };
    // Keeps the completion instead of calling it, so a test can look at the view between question
    // and answer and count the questions.
    s.probeFolders = [this](QObject*, Onboarding::FoldersCompletion completion) {
      probes.append(completion);
    };
    s.openFolderSettings = [this] { ++folderSettings; };
    view = std::make_unique<OnboardingView>(defaults, timers, std::move(s), [this] { ++finished; });
    return *view;
  }

  // Answers the oldest waiting probe. It leaves the queue before its completion runs, so a probe
  // started by that answer would simply line up behind the others. A failed ASSERT returns from
  // this helper only, and the calling test carries on.
  void answerProbe(const Onboarding::Folders& folders) {
    ASSERT_FALSE(probes.isEmpty());
    probes.takeFirst()(folders);
  }

  // The first widget inside the current page of the stack. `value(0)` yields null when there is
  // none, and `pictureName` turns that into "?", so an empty page fails a comparison instead of
  // crashing.
  QWidget* picture() const {
    return view->pictures()->currentWidget()->findChildren<QWidget*>().value(0);
  }
};

QString pictureName(QWidget* picture) {
  if (qobject_cast<CauldronDemoView*>(picture)) return QStringLiteral("demo");
  if (auto* card = qobject_cast<Mock::ListCard*>(picture)) return "card:" + card->accessibleName();
  return QStringLiteral("?");
}

// Everything a sighted user or a screen reader meets on the page now shown.
QStringList shownTexts(QWidget& view) {
  QStringList out;
  for (QWidget* widget : view.findChildren<QWidget*>()) {
    // Visible relative to `view`: a widget counts unless it or a parent below the view is hidden,
    // whether or not the view itself is on screen.
    if (!widget->isVisibleTo(&view)) continue;
    out << widget->accessibleName() << widget->accessibleDescription();
    if (auto* label = qobject_cast<QLabel*>(widget)) out << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) out << button->text();
    if (auto* card = qobject_cast<Mock::ListCard*>(widget)) {
      out << card->header();
      for (const Mock::ListCard::Line& line : card->lines()) out << line.text << line.value;
    }
  }
  // Drops the null and empty strings alike, since Qt compares them as equal; many widgets have no
  // name or description.
  out.removeAll(QString());
  return out;
}

TEST(OnboardingView, ContinueAndSkipWalkThroughTheFivePagesToTheFinish) {
  Onboard o;
  OnboardingView& view = o.make();
  view.show();
  QSignalSpy pages(&view, &OnboardingView::pageChanged);
  // Each row is checked first and its `next` button clicked afterwards. The file-manager and
  // folder pages use the second button, Skip, because the primary one would add the action or
  // start a probe there.
  const struct {
    Page page;
    const char* title;
    QString picture;
    QPushButton* next;
  } walk[] = {
      {Page::welcome, "Welcome to Emberpot", "demo", view.primaryButton()},
      {Page::accessibility, "Let Emberpot catch the Delete key",
       "card:Picture of a login screen’s session list with GNOME on Xorg chosen",
       view.primaryButton()},
      {Page::automation, "Add “Feed to Emberpot” to your file manager",
       "card:Picture of a file manager’s context menu with Feed to Emberpot highlighted",
       view.secondaryButton()},
      {Page::folders, "Let Emberpot see your files",
       "card:Picture of a folder’s Properties, Permissions, with Access: Read and write",
       view.secondaryButton()},
      {Page::ready, "Ready", "demo", view.primaryButton()},
  };
  for (const auto& step : walk) {
    SCOPED_TRACE(step.title);
    EXPECT_EQ(view.page(), step.page);
    EXPECT_EQ(view.titleLabel()->text(), step.title);
    EXPECT_EQ(pictureName(o.picture()), step.picture);
    EXPECT_EQ(view.dots()->current(), int(step.page));
    // Checked before the click, so the finish may only come from the button of the last page.
    EXPECT_EQ(o.finished, 0);
    step.next->click();
  }
  // Four steps forward, then back to the start for a later showing.
  EXPECT_EQ(pages.size(), 5);
  EXPECT_EQ(o.finished, 1);
  // Nothing was done on the way: Skip moves on without adding or probing.
  EXPECT_EQ(o.actions.installs, 0);
  EXPECT_TRUE(o.probes.isEmpty());
  // A later showing begins where a first one would.
  EXPECT_EQ(view.page(), Page::welcome);
}

// No page speaks of prompts, privacy lists or permissions the Linux desktop does not have,
// in either session.
TEST(OnboardingView, NoPageShowsWhatALinuxSessionNeverDoes) {
  const QStringList foreign{"Other app",
                            "Don’t Allow",
                            "Don't Allow",
                            "would like to access",
                            "wants access to control",
                            "Needs Accessibility",
                            "rise above the tile",
                            "System Settings",
                            "Allow…"};
  for (bool accessible : {false, true}) {
    SCOPED_TRACE(accessible);
    Onboard o;
    o.accessible = accessible;
    OnboardingView& view = o.make();
    view.show();
    for (Page page : Onboarding::kPages) {
      if (page == Page::folders) {
        // Reads the folder page twice: pass 0 before any probe, pass 1 with the badges and the
        // link. The answer between them uses a different state for each folder, so all three
        // wordings are searched.
        for (int pass = 0; pass < 2; ++pass) {
          const QString all = shownTexts(view).join(u'\n');
          for (const QString& word : foreign)
            EXPECT_FALSE(all.contains(word)) << word.toStdString();
          if (pass == 0) {
            view.primaryButton()->click();
            o.answerProbe({{Folder::desktop, State::missing},
                           {Folder::documents, State::unreadable},
                           {Folder::downloads, State::readable}});
          }
        }
      }
      const QString all = shownTexts(view).join(u'\n');
      SCOPED_TRACE(all.toStdString());
      for (const QString& word : foreign) EXPECT_FALSE(all.contains(word)) << word.toStdString();
      // Skip where it is offered, otherwise Continue. The last page is left alone because its
      // button finishes and returns to the first page.
      if (page != Page::ready)
        (view.secondaryButton()->isVisible() ? view.secondaryButton() : view.primaryButton())
            ->click();
    }
  }
}

TEST(OnboardingView, AddPutsTheActionInPlaceAndSaysAdded) {
  Onboard o(int(Page::automation));
  OnboardingView& view = o.make();
  view.show();
  EXPECT_EQ(view.tickLine()->text()->text(), "Not added yet");
  EXPECT_EQ(view.primaryButton()->text(), "Add");
  view.primaryButton()->click();
  // Adding and moving on are two clicks: the first installs and stays on the page, where the same
  // button then reads Continue.
  EXPECT_EQ(o.actions.installs, 1);
  EXPECT_EQ(view.page(), Page::automation);
  EXPECT_EQ(view.tickLine()->text()->text(), "Added");
  EXPECT_EQ(view.primaryButton()->text(), "Continue");
  EXPECT_FALSE(view.secondaryButton()->isVisible());
}

TEST(OnboardingView, AddThatFailsSaysWhyAndStays) {
  Onboard o(int(Page::automation));
  // A problem set here makes the fake installation fail. The page must then keep its Add button
  // for another try and give the reason in the note.
  o.actions.problems = {QStringLiteral("Thunar: uca.xml cannot be written.")};
  OnboardingView& view = o.make();
  view.show();
  view.primaryButton()->click();
  EXPECT_EQ(view.tickLine()->text()->text(), "Not added yet");
  ASSERT_TRUE(view.tickLine()->note()->isVisible());
  EXPECT_EQ(view.tickLine()->note()->text(), "Thunar: uca.xml cannot be written.");
  EXPECT_EQ(view.primaryButton()->text(), "Add");
}

// The key is an offer of its own: it waits for the action, binds only when ticked, says what
// failed, and unticking takes the key away again.
TEST(OnboardingView, TheKeyIsOfferedOnceTheActionIsThereAndBoundOnlyWhenTicked) {
  Onboard o(int(Page::automation));
  OnboardingView& view = o.make();
  view.show();
  QCheckBox* box = view.keyBox();
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "Also feed with a key: Delete in Thunar, F12 in Nautilus");
  EXPECT_FALSE(box->isEnabled()) << "no key for an action that is not there";
  view.primaryButton()->click();
  EXPECT_FALSE(o.actions.keysBound()) << "Add gives no key by itself";
  ASSERT_TRUE(box->isEnabled());
  EXPECT_FALSE(box->isChecked());

  // A key problem makes the binding fail. The click has ticked the box by itself, so the view must
  // untick it again to show what is really bound.
  o.actions.keyProblems = {QStringLiteral("Thunar: accels.scm was left as it is.")};
  box->click();
  EXPECT_FALSE(box->isChecked());
  ASSERT_TRUE(view.keyNote()->isVisible());
  EXPECT_EQ(view.keyNote()->text(), "Thunar: accels.scm was left as it is.");

  // With the problem gone the same click succeeds, and the old note must disappear with it.
  o.actions.keyProblems.clear();
  box->click();
  EXPECT_TRUE(o.actions.keysBound());
  EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(view.keyNote()->isVisible());
  box->click();
  EXPECT_FALSE(o.actions.keysBound());
  EXPECT_FALSE(box->isChecked());

  // Bound elsewhere (the command line, the user) shows ticked by the next poll.
  o.actions.keys = true;
  // Called directly in place of the timer. The fake was changed behind the view's back, so only a
  // fresh reading can tick the box.
  view.poll();
  EXPECT_TRUE(box->isChecked());
  // The action was added above, so this button now means Continue and leads to the next page.
  view.primaryButton()->click();
  EXPECT_EQ(view.page(), Page::folders);
  EXPECT_FALSE(box->isVisible()) << "the offer is the file-manager page's alone";
}

TEST(OnboardingView, AlreadyAddedReadsAddedFromTheStart) {
  Onboard o(int(Page::automation));
  o.actions.present = true;
  // The view is never shown here, so the texts must be right from construction, without a poll.
  OnboardingView& view = o.make();
  EXPECT_EQ(view.tickLine()->text()->text(), "Added");
  EXPECT_EQ(view.primaryButton()->text(), "Continue");
}

TEST(OnboardingView, PageChangeFadesTheNewPageIn) {
  Onboard o;
  OnboardingView& view = o.make();
  view.show();
  EXPECT_FALSE(view.isFading());
  view.primaryButton()->click();
  EXPECT_TRUE(view.isFading());
  // The manual timers are not fired here, so the fade has to end through the real event loop. The
  // wait returns as soon as it does; 2000 ms is only the upper limit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isFading(); }, 2000));
}

TEST(OnboardingView, FolderProbeShowsTheBadgesAndTheLinkForARefusedFolder) {
  Onboard o(int(Page::folders));
  OnboardingView& view = o.make();
  view.show();
  EXPECT_TRUE(view.tickLine()->isVisible());
  EXPECT_EQ(view.tickLine()->text()->text(), "Not checked yet");
  view.primaryButton()->click();
  o.answerProbe({{Folder::desktop, State::missing},
                 {Folder::documents, State::readable},
                 {Folder::downloads, State::unreadable}});

  // The badges take the place of the status line once an answer is in.
  EXPECT_FALSE(view.tickLine()->isVisible());
  ASSERT_TRUE(view.folderRow()->isVisible());
  EXPECT_EQ(view.folderRow()->tile(Folder::desktop)->state(), State::missing);
  EXPECT_EQ(view.folderRow()->tile(Folder::documents)->state(), State::readable);
  EXPECT_EQ(view.folderRow()->tile(Folder::downloads)->state(), State::unreadable);
  // A screen reader hears the state, not only the folder's name.
  const auto name = [&](Folder folder) {
    return QAccessible::queryAccessibleInterface(view.folderRow()->tile(folder))
        ->text(QAccessible::Name);
  };
  EXPECT_EQ(name(Folder::desktop), "Desktop: none");
  EXPECT_EQ(name(Folder::documents), "Documents: can be read");
  EXPECT_EQ(name(Folder::downloads), "Downloads: cannot be read");
  EXPECT_EQ(view.primaryButton()->text(), "Continue");
  EXPECT_FALSE(view.secondaryButton()->isVisible());
  ASSERT_TRUE(view.folderRow()->link()->isVisible());
  view.folderRow()->link()->click();
  // Counts calls to the service that opens the folder settings; the fake opens nothing.
  EXPECT_EQ(o.folderSettings, 1);
}

TEST(OnboardingView, EveryFolderAllowedShowsNoLink) {
  Onboard o(int(Page::folders));
  OnboardingView& view = o.make();
  view.show();
  view.primaryButton()->click();
  o.answerProbe({{Folder::desktop, State::readable},
                 {Folder::documents, State::readable},
                 {Folder::downloads, State::readable}});
  EXPECT_TRUE(view.folderRow()->isVisible());
  EXPECT_FALSE(view.folderRow()->link()->isVisible());
}

TEST(OnboardingView, PollsThePermissionsEverySecondOnlyWhileShown) {
  Onboard o(int(Page::accessibility));
  OnboardingView& view = o.make();
  // Building the view starts no timer. Showing it starts exactly one and hiding it stops that one,
  // so a hidden view asks for nothing.
  EXPECT_EQ(o.timers.running(OnboardingView::kPollSeconds), 0);
  view.show();
  EXPECT_EQ(o.timers.running(OnboardingView::kPollSeconds), 1);
  EXPECT_EQ(view.tickLine()->text()->text(), "Not available in this session");

  // The flag alone changes no widget; the view reads it again when the timer fires.
  o.accessible = true;
  o.timers.fire(OnboardingView::kPollSeconds);
  EXPECT_EQ(view.tickLine()->text()->text(), "Available");
  EXPECT_EQ(view.blurbLabel()->text(),
            "Your X11 session lets Emberpot catch Delete in the file manager.");

  view.hide();
  EXPECT_EQ(o.timers.running(OnboardingView::kPollSeconds), 0);
}

TEST(OnboardingView, StartsFromTheStatePermissionsAreInAtConstruction) {
  Onboard o(int(Page::accessibility));
  o.accessible = true;
  OnboardingView& view = o.make();
  EXPECT_TRUE(view.state().accessible);
  EXPECT_EQ(view.tickLine()->text()->text(), "Available");
}

TEST(OnboardingView, ProbesOnAppearingOnlyAfterAnEarlierProbe) {
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    Onboard o;
    o.defaults.setBoolean(FolderAccess::kAskedKey, asked);
    // Construction must not probe in either case; only the appearance may, and only if the stored
    // flag says that folders were probed before.
    OnboardingView& view = o.make();
    EXPECT_TRUE(o.probes.isEmpty());
    view.show();
    EXPECT_EQ(o.probes.size(), asked ? 1 : 0);
    // Every appearance reads the folders again.
    view.hide();
    view.show();
    // Two, because the first probe is still unanswered in the queue: a waiting probe does not hold
    // back the one for the next appearance.
    EXPECT_EQ(o.probes.size(), asked ? 2 : 0);
  }
}

TEST(OnboardingWindow, ReturnPressesThePrimaryButtonWhereverTheFocusIs) {
  Onboard o(int(Page::automation));
  OnboardingView& made = o.make();
  // `release()` empties `o.view`, so the test goes on through the reference `made`. The window is
  // declared after `o` and destroyed before it, while the fakes behind the callbacks still exist.
  OnboardingWindow window(o.view.release());
  window.show();
  EXPECT_EQ(window.windowTitle(), "Welcome to Emberpot");
  EXPECT_EQ(window.size(), OnboardingView::kSize);
  EXPECT_TRUE(made.primaryButton()->isDefault());

  made.secondaryButton()->setFocus();
  // The key goes to the focused Skip button. Had Skip taken it, the page would have changed with
  // no installation; one installation on the same page shows that Add was pressed.
  QTest::keyClick(made.secondaryButton(), Qt::Key_Return);
  EXPECT_EQ(made.page(), Page::automation);
  EXPECT_EQ(o.actions.installs, 1);
}

// What the demo view paints, on a transparent image.
QImage painted(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

TEST(OnboardingView, DemoShowsTheCauldronFramesOfTheCurrentSkin) {
  const Skin before = CauldronArt::current();
  // Set before `make()`, so that the demo is built under the gold skin.
  CauldronArt::setCurrent(Skin::gold());
  Onboard o;
  OnboardingView& view = o.make();
  view.show();
  const Skin gold = Skin::gold();
  // QImage's equality also compares the format, so the art is brought to the one `painted` uses.
  const auto art = [](const PixelCanvas& canvas) {
    return canvas.toImage(OnboardingView::kDemoScale)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  // Frame 0 idles at tick 5; frame 30 is the first burn, seed 7, of the sample document.
  EXPECT_EQ(painted(*view.demo()), art(CauldronArt::idle(5, 0, gold)));
  // Each firing moves the demo on by one frame. Starting at frame 0, `kIdleFrames` firings reach
  // frame `kIdleFrames`, the first that burns.
  for (int i = 0; i < CauldronDemo::kIdleFrames; ++i)
    o.timers.fire(CauldronDemoView::kFrameSeconds);
  const CauldronDemo::Scene first = CauldronDemo::scene(CauldronDemo::kIdleFrames, gold);
  // Makes sure the frame reached is a burning one before it is compared with burn art.
  ASSERT_TRUE(first.burning);
  EXPECT_EQ(painted(*view.demo()),
            art(CauldronArt::burn(0, CauldronDemo::kPeak, CauldronDemoView::sample(),
                                  CauldronDemo::kFirstSeed, false, first.lift, gold)
                    .scene));
  // The skin is shared by all tests in the process, so later ones would otherwise see gold.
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
    if (page == Page::folders) {
      // The badges and the link exist for the reader only after an answer, so the page is probed
      // before its widgets are checked.
      view.primaryButton()->click();
      o.answerProbe({{Folder::desktop, State::missing},
                     {Folder::documents, State::readable},
                     {Folder::downloads, State::unreadable}});
    }
    for (QWidget* widget : view.findChildren<QWidget*>()) {
      // Plain containers only lay the others out.
      if (!widget->isVisible() || widget->metaObject() == &QWidget::staticMetaObject) continue;
      // A leaf has no visible child widget. `isWidgetType()` comes before the cast because layouts
      // and other plain objects are children too. A container whose children are all hidden counts
      // as a leaf, so it needs a name of its own.
      const bool leaf =
          std::none_of(widget->children().begin(), widget->children().end(), [](QObject* child) {
            return child->isWidgetType() && static_cast<QWidget*>(child)->isVisible();
          });
      if (!leaf) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
      ASSERT_NE(iface, nullptr);
      EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << widget->metaObject()->className();
    }
    // The folder page has been answered by now, so Continue leads on from it; the other pages use
    // Skip if they show it. Clicking on the last page would start over.
    if (page != Page::ready)
      (view.secondaryButton()->isVisible() ? view.secondaryButton() : view.primaryButton())
          ->click();
  }
}

}  // namespace
}  // namespace emberpot
