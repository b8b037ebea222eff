#include <gtest/gtest.h>

#include <QCoreApplication>

#include "finder/FinderHotkey.h"
#include "platform/fakes/FakeKeyEventTap.h"
#include "platform/fakes/FakeTextFocusWatch.h"
#include "platform/fakes/ManualTimers.h"

using namespace emberpot;

namespace {

TapEvent deleteKey() {
  TapEvent e;
  e.key = TapEvent::Key::deleteKey;
  e.keyCode = 119;
  return e;
}
TapEvent ctrlZ() {
  TapEvent e;
  e.key = TapEvent::Key::undoKey;
  e.keyCode = 52;
  e.modifiers = TapEvent::Modifier::control;
  return e;
}

struct Rig {
  FakeKeyEventTap tap;
  FakeFileManagerSelection selection;
  ManualTimers timers;
  FinderHotkey hotkey{tap, selection, timers};
  // One entry for each trigger, so feeding an empty list would still differ from not feeding at
  // all.
  QList<QList<QUrl>> fed;
  int undos = 0;
  int denials = 0;
  int beeps = 0;

  Rig() {
    // The callbacks capture `this`, so a Rig has to stay where it was constructed.
    hotkey.onTrigger = [this](const QList<QUrl>& urls) { fed.append(urls); };
    hotkey.onUndo = [this] { ++undos; };
    hotkey.onAutomationDenied = [this] { ++denials; };
    hotkey.beep = [this] { ++beeps; };
  }
};

const QList<QUrl> kThree{QUrl("file:///a"), QUrl("file:///b"), QUrl("file:///c")};

// The tap's callback only answers; the query and the undo run after it has returned.
TEST(FinderHotkey, CaptureQueriesAfterAnsweringAndFeedsTheSelection) {
  Rig rig;
  rig.selection.answers.push_back(SelectionResult(kThree));
  rig.hotkey.start();
  EXPECT_EQ(rig.tap.send(deleteKey()), KeyEventTap::Verdict::swallow);
  // Zero here shows that the query was put off, since the verdict has already been returned.
  EXPECT_EQ(rig.selection.queries, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(rig.selection.queries, 1);
  EXPECT_EQ(rig.fed, QList<QList<QUrl>>{kThree});
  EXPECT_TRUE(rig.tap.undoKeyWanted) << "Ctrl+Z is grabbed while the capture is armed";

  EXPECT_EQ(rig.tap.send(ctrlZ()), KeyEventTap::Verdict::swallow);
  EXPECT_EQ(rig.undos, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(rig.undos, 1);
  // One undo uses up the arming: the grab is released and the next Ctrl+Z belongs to the file
  // manager again.
  EXPECT_FALSE(rig.tap.undoKeyWanted);
  EXPECT_EQ(rig.tap.send(ctrlZ()), KeyEventTap::Verdict::pass);
}

// The file manager and the clipboard answer when they do: presses meanwhile start nothing,
// and the answer feeds once.
TEST(FinderHotkey, ALaterAnswerFeedsOnceAndDeleteMeanwhileIsSwallowed) {
  Rig rig;
  rig.selection.holding = true;
  rig.selection.answers.push_back(SelectionResult(kThree));
  rig.hotkey.start();
  EXPECT_EQ(rig.tap.send(deleteKey()), KeyEventTap::Verdict::swallow);
  QCoreApplication::processEvents();
  EXPECT_EQ(rig.tap.send(deleteKey()), KeyEventTap::Verdict::swallow);
  QCoreApplication::processEvents();
  EXPECT_EQ(rig.selection.queries, 1);
  EXPECT_TRUE(rig.fed.isEmpty());

  rig.selection.release();
  EXPECT_EQ(rig.fed, QList<QList<QUrl>>{kThree});
  EXPECT_TRUE(rig.tap.undoKeyWanted);
  EXPECT_TRUE(rig.tap.replayed.isEmpty());
}

TEST(FinderHotkey, DeleteWithoutAFileSelectionIsSentOn) {
  Rig rig;
  // nullopt means that there is no file selection. An empty list is another answer, which would be
  // fed.
  rig.selection.answers.push_back(std::nullopt);
  rig.hotkey.start();
  rig.tap.send(deleteKey());
  QCoreApplication::processEvents();
  // Must stop the test on failure, since front() needs a non-empty list.
  ASSERT_EQ(rig.tap.replayed.size(), 1);
  EXPECT_EQ(rig.tap.replayed.front().keyCode, 119);
  EXPECT_TRUE(rig.fed.isEmpty());
  EXPECT_FALSE(rig.tap.undoKeyWanted);
}

TEST(FinderHotkey, RefusedSelectionExplainsOnceThenBeeps) {
  Rig rig;
  rig.selection.answers = {SelectionResult(std::unexpected(SelectionError::notPermitted)),
                           SelectionResult(std::unexpected(SelectionError::notPermitted))};
  rig.hotkey.start();
  // The events are processed inside the loop so that the first query ends before the second press.
  // A press during a running query is swallowed without starting another, and the second refusal
  // would not be reached.
  for (int i = 0; i < 2; ++i) {
    rig.tap.send(deleteKey());
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(rig.denials, 1);
  EXPECT_EQ(rig.beeps, 1);
  EXPECT_TRUE(rig.tap.replayed.isEmpty()) << "a refused capture is not sent on";
}

TEST(FinderHotkey, DisarmingLetsCtrlZGo) {
  Rig rig;
  rig.hotkey.start();
  // No answer is scripted here, so the fake's default has to be one that arms the capture; the
  // ASSERT below makes sure of that first.
  rig.tap.send(deleteKey());
  QCoreApplication::processEvents();
  ASSERT_TRUE(rig.tap.undoKeyWanted);
  // Takes effect at once: no events are processed before the grab and the verdict are checked.
  rig.hotkey.disarm();
  EXPECT_FALSE(rig.tap.undoKeyWanted);
  EXPECT_EQ(rig.tap.send(ctrlZ()), KeyEventTap::Verdict::pass);
}

TEST(FinderHotkey, StopRemovesTheTapAndDisarms) {
  Rig rig;
  rig.hotkey.start();
  rig.tap.send(deleteKey());
  QCoreApplication::processEvents();
  rig.hotkey.stop();
  EXPECT_FALSE(rig.tap.installed());
  EXPECT_FALSE(rig.hotkey.rules().undoArmed());
  rig.hotkey.start();
  EXPECT_TRUE(rig.tap.installed());
  // The earlier stop left nothing behind that would keep the second start from trying the tap
  // again.
  EXPECT_EQ(rig.tap.installAttempts, 2);
}

TEST(FinderHotkey, RetriesEveryTwoSecondsUntilTheTapInstalls) {
  Rig rig;
  rig.tap.installable = false;
  rig.hotkey.start();
  EXPECT_FALSE(rig.hotkey.installed());
  EXPECT_TRUE(rig.hotkey.retrying());
  rig.timers.advance(1);
  rig.hotkey.start();  // a second start while retrying tries once more, and keeps the schedule
  EXPECT_EQ(rig.tap.installAttempts, 2);

  rig.timers.advance(0.99);
  EXPECT_EQ(rig.tap.installAttempts, 2);
  rig.timers.advance(0.01);
  EXPECT_EQ(rig.tap.installAttempts, 3) << "two seconds after the first start";
  EXPECT_TRUE(rig.hotkey.retrying());

  rig.tap.installable = true;
  rig.timers.advance(1.99);
  EXPECT_FALSE(rig.hotkey.installed());
  rig.timers.advance(0.01);
  EXPECT_TRUE(rig.hotkey.installed());
  EXPECT_FALSE(rig.hotkey.retrying());
  rig.timers.advance(10);
  EXPECT_EQ(rig.tap.installAttempts, 4) << "no attempts once installed";

  rig.tap.installable = false;
  rig.hotkey.stop();
  EXPECT_FALSE(rig.hotkey.retrying());
}

TEST(FinderHotkey, StopEndsTheRetries) {
  Rig rig;
  rig.tap.installable = false;
  rig.hotkey.start();
  rig.hotkey.stop();
  EXPECT_FALSE(rig.hotkey.retrying());
  const int attempts = rig.tap.installAttempts;
  rig.timers.advance(10 * FinderHotkey::kRetrySeconds);
  EXPECT_EQ(rig.tap.installAttempts, attempts);
}

// After a capture Ctrl+Z is the application's for five seconds; each capture starts the five
// seconds again, and a window that has ended leaves no timeout behind to end the next one.
TEST(FinderHotkey, CtrlZIsTheApplicationsForFiveSecondsAfterACapture) {
  enum class Step { capture, undo, wait };
  struct Case {
    const char* name;
    QList<std::pair<Step, double>> steps;  // a wait's seconds
    bool armed;
  };
  const QList<Case> cases{
      {"just before the end", {{Step::capture, 0}, {Step::wait, 4.99}}, true},
      {"at the end", {{Step::capture, 0}, {Step::wait, 5}}, false},
      {"a second capture starts again",
       {{Step::capture, 0}, {Step::wait, 3}, {Step::capture, 0}, {Step::wait, 4.99}},
       true},
      {"and ends five seconds after it",
       {{Step::capture, 0}, {Step::wait, 3}, {Step::capture, 0}, {Step::wait, 5}},
       false},
      {"an undone window's timeout is gone",
       {{Step::capture, 0},
        {Step::wait, 1},
        {Step::undo, 0},
        {Step::wait, 1},
        {Step::capture, 0},
        {Step::wait, 4.5}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.hotkey.start();
    for (const auto& [step, seconds] : c.steps) {
      switch (step) {
        case Step::capture:
          rig.selection.answers.push_back(SelectionResult(kThree));
          ASSERT_EQ(rig.tap.send(deleteKey()), KeyEventTap::Verdict::swallow);
          break;
        case Step::undo:
          ASSERT_EQ(rig.tap.send(ctrlZ()), KeyEventTap::Verdict::swallow);
          break;
        case Step::wait:
          rig.timers.advance(seconds);
          break;
      }
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(rig.hotkey.rules().undoArmed(), c.armed);
    EXPECT_EQ(rig.tap.undoKeyWanted, c.armed);
    EXPECT_EQ(rig.tap.send(ctrlZ()),
              c.armed ? KeyEventTap::Verdict::swallow : KeyEventTap::Verdict::pass);
  }
}

}  // namespace

// What the text-focus watch says reaches the tap, which leaves Delete alone while a text field
// has the focus; the watch runs exactly while the tap is installed.
TEST(FinderHotkey, TextFocusDropsAndRestoresTheDeleteGrab) {
  enum class Step { start, text, other, stop };
  struct Case {
    const char* name;
    QList<Step> steps;
    bool grabbed;
    bool watching;
  };
  const QList<Case> cases{
      {"started, nothing heard", {Step::start}, true, true},
      {"rename field focused", {Step::start, Step::text}, false, true},
      {"back to the file list", {Step::start, Step::text, Step::other}, true, true},
      {"told twice", {Step::start, Step::text, Step::text}, false, true},
      {"heard before start", {Step::text, Step::start}, true, true},
      {"stopped in a text field", {Step::start, Step::text, Step::stop}, false, false},
      {"heard after stop", {Step::start, Step::stop, Step::text}, false, false},
      {"restarted after a text field",
       {Step::start, Step::text, Step::stop, Step::start},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    FakeTextFocusWatch watch;
    rig.hotkey.setTextFocusWatch(&watch);
    for (Step step : c.steps) {
      switch (step) {
        case Step::start:
          rig.hotkey.start();
          break;
        case Step::stop:
          rig.hotkey.stop();
          break;
        case Step::text:
          watch.focus(true);
          break;
        case Step::other:
          watch.focus(false);
          break;
      }
    }
    EXPECT_EQ(rig.tap.deleteGrabbed(), c.grabbed);
    EXPECT_EQ(watch.running(), c.watching);
  }
}

// A refused install starts no watch; the retry that installs starts it.
TEST(FinderHotkey, TextFocusWatchWaitsForTheTap) {
  Rig rig;
  FakeTextFocusWatch watch;
  rig.hotkey.setTextFocusWatch(&watch);
  rig.tap.installable = false;
  rig.hotkey.start();
  EXPECT_FALSE(watch.running());
  rig.tap.installable = true;
  rig.timers.advance(FinderHotkey::kRetrySeconds);
  ASSERT_TRUE(rig.hotkey.installed());
  EXPECT_TRUE(watch.running());
  watch.focus(true);
  EXPECT_FALSE(rig.tap.deleteGrabbed());
}

// While the watch says a text field has the focus, a Delete that still comes (the grab was
// not yet dropped) is sent on without asking for the selection.
TEST(FinderHotkey, DeleteInATextFieldSkipsTheQuery) {
  Rig rig;
  FakeTextFocusWatch watch;
  rig.hotkey.setTextFocusWatch(&watch);
  rig.hotkey.start();
  watch.focus(true);
  EXPECT_EQ(rig.tap.send(deleteKey()), KeyEventTap::Verdict::pass);
  // Gives a query posted by mistake the chance to run; without this the zero below would prove
  // nothing.
  QCoreApplication::processEvents();
  EXPECT_EQ(rig.selection.queries, 0);
}
