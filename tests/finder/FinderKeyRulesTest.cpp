#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "finder/FinderKeyRules.h"

using namespace emberpot;
using Modifier = TapEvent::Modifier;
using Modifiers = TapEvent::Modifiers;

namespace {

constexpr qint64 kDeleteCode = 119;
constexpr qint64 kZCode = 52;

// One step of a sequence: an event of the tap, the answer of the pending query, or the focus
// moving. `expect` is what the rules answer: "pass", "swallow", "swallow+query",
// "swallow+undo" for events; "feed N", "explain", "beep", "passOn" for answers; "" for focus.
struct Step {
  enum class Kind { event, answer, focus } kind = Kind::event;
  TapEvent event;
  std::optional<SelectionResult> answer;
  bool fileManager = true;
  bool text = false;
  bool findField = false;
  std::string expect;
};

Step key(TapEvent::Key which, qint64 code, Modifiers modifiers, std::string expect,
         bool repeat = false, TapEvent::Type type = TapEvent::Type::keyDown) {
  Step s;
  s.event.type = type;
  s.event.key = which;
  s.event.keyCode = code;
  s.event.modifiers = modifiers;
  s.event.autoRepeat = repeat;
  s.expect = std::move(expect);
  return s;
}
Step del(std::string expect, Modifiers modifiers = {}) {
  return key(TapEvent::Key::deleteKey, kDeleteCode, modifiers, std::move(expect));
}
// A Delete the window system says went down at `milliseconds`.
Step delAt(qint64 milliseconds, std::string expect) {
  Step s = del(std::move(expect));
  s.event.milliseconds = milliseconds;
  return s;
}
Step delRepeat(std::string expect) {
  return key(TapEvent::Key::deleteKey, kDeleteCode, {}, std::move(expect), true);
}
Step ctrlZ(std::string expect, Modifiers extra = {}) {
  return key(TapEvent::Key::undoKey, kZCode, Modifier::control | extra, std::move(expect));
}
Step zRepeat(std::string expect) {
  return key(TapEvent::Key::undoKey, kZCode, Modifier::control, std::move(expect), true);
}
Step typed(bool repeat = false) {
  return key(TapEvent::Key::other, 38, {}, "pass", repeat, TapEvent::Type::keyObserved);
}
Step simple(TapEvent::Type type) {
  Step s;
  s.event.type = type;
  s.expect = "pass";
  return s;
}
// Files f<first> ... f<first + count - 1>.
Step files(int count, int first = 0) {
  Step s;
  s.kind = Step::Kind::answer;
  QList<QUrl> urls;
  for (int i = first; i < first + count; ++i)
    urls.append(QUrl(QStringLiteral("file:///f%1").arg(i)));
  s.answer = SelectionResult(urls);
  s.expect = "feed " + std::to_string(count);
  return s;
}
// An answer that feeds nothing.
Step unfed(Step answer) {
  answer.expect.clear();
  return answer;
}
Step refused(SelectionError error, std::string expect) {
  Step s;
  s.kind = Step::Kind::answer;
  s.answer = SelectionResult(std::unexpected(error));
  s.expect = std::move(expect);
  return s;
}
Step noFiles() {
  Step s;
  s.kind = Step::Kind::answer;
  s.expect = "passOn";
  return s;
}
Step noFilesBeeps() {
  Step s = noFiles();
  s.expect = "beep";
  return s;
}
Step focus(bool fileManager, bool text = false, bool findField = false) {
  Step s;
  s.kind = Step::Kind::focus;
  s.fileManager = fileManager;
  s.text = text;
  s.findField = findField;
  return s;
}
Step findField(bool shown) { return focus(true, false, shown); }

std::string verdictText(const FinderKeyRules::Answer& a) {
  std::string out = a.verdict == KeyEventTap::Verdict::pass ? "pass" : "swallow";
  if (a.follow == FinderKeyRules::Follow::query) out += "+query";
  if (a.follow == FinderKeyRules::Follow::undo) out += "+undo";
  return out;
}

// The name also becomes part of the test's name, so it has to be unique and free of spaces.
struct Sequence {
  const char* name;
  std::vector<Step> steps;
  bool armedAfter;
};

// Found by GoogleTest through the argument's type; without it a failing row would be printed as
// raw bytes.
void PrintTo(const Sequence& sequence, std::ostream* os) { *os << sequence.name; }

class FinderKeyRulesSequences : public testing::TestWithParam<Sequence> {};

TEST_P(FinderKeyRulesSequences, AnswerEachStepAsTheCaptureMust) {
  bool fileManager = true;
  bool text = false;
  bool field = false;
  FinderKeyRules rules({[&] { return fileManager; }, [&] { return text; }, [&] { return field; }});
  std::string effect;
  FinderKeyRules::Effects effects;
  effects.feed = [&](const QList<QUrl>& urls) {
    EXPECT_TRUE(rules.querying()) << "the selection is fed while the query still counts";
    effect = "feed " + std::to_string(urls.size());
  };
  effects.explainDenial = [&] { effect = "explain"; };
  effects.beep = [&] { effect = "beep"; };
  effects.passOn = [&] { effect = "passOn"; };

  const Sequence& sequence = GetParam();
  for (size_t i = 0; i < sequence.steps.size(); ++i) {
    const Step& step = sequence.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    switch (step.kind) {
      case Step::Kind::focus:
        fileManager = step.fileManager;
        text = step.text;
        field = step.findField;
        break;
      case Step::Kind::event:
        EXPECT_EQ(verdictText(rules.handle(step.event)), step.expect);
        break;
      case Step::Kind::answer:
        ASSERT_TRUE(rules.querying()) << "an answer without a query";
        effect.clear();
        rules.finishQuery(step.answer, effects);
        EXPECT_EQ(effect, step.expect);
        EXPECT_FALSE(rules.querying());
        break;
    }
  }
  EXPECT_EQ(rules.undoArmed(), sequence.armedAfter);
}

const Sequence kSequences[] = {
    {"DeleteFeedsTheSelection", {del("swallow+query"), files(3)}, true},
    {"ShiftDeleteStaysTheFileManagers", {del("pass", Modifier::shift)}, false},
    {"ControlDeleteGoesOn", {del("pass", Modifier::control)}, false},
    {"AltDeleteGoesOn", {del("pass", Modifier::alt)}, false},
    {"SuperDeleteGoesOn", {del("pass", Modifier::super)}, false},
    {"DeleteWhileRenamingGoesOn", {focus(true, true), del("pass")}, false},
    {"DeleteElsewhereGoesOn", {focus(false), del("pass")}, false},
    {"HoldingDeleteQueriesOnce",
     {del("swallow+query"), delRepeat("swallow"), delRepeat("swallow"), files(2),
      delRepeat("swallow")},
     true},
    {"SecondPressWhileQueryingStartsNothing",
     {del("swallow+query"), del("swallow"), files(1)},
     true},
    {"RepeatOfAKeyNotSwallowedGoesOn", {delRepeat("pass")}, false},
    {"CtrlZRightAfterACaptureUndoesOnce",
     {del("swallow+query"), files(3), ctrlZ("swallow+undo"), ctrlZ("pass")},
     false},
    {"HeldCtrlZUndoesOnce",
     {del("swallow+query"), files(3), ctrlZ("swallow+undo"), zRepeat("swallow")},
     false},
    {"MouseClickDisarms",
     {del("swallow+query"), files(3), simple(TapEvent::Type::mouseDown), ctrlZ("pass")},
     false},
    {"FocusLeavingDisarms",
     {del("swallow+query"), files(3), simple(TapEvent::Type::focusLeft), ctrlZ("pass")},
     false},
    {"AnyOtherPressDisarms", {del("swallow+query"), files(3), typed(), ctrlZ("pass")}, false},
    {"OtherKeysRepeatsDoNotDisarm",
     {del("swallow+query"), files(3), typed(true), ctrlZ("swallow+undo")},
     false},
    {"OtherPressEndsTheSwallowedRepeats",
     {del("swallow+query"), files(1), typed(), delRepeat("pass")},
     false},
    {"CtrlShiftZIsNotCapturedAndDisarms",
     {del("swallow+query"), files(3), ctrlZ("pass", Modifier::shift), ctrlZ("pass")},
     false},
    {"CtrlZInATextFieldGoesOn",
     {del("swallow+query"), files(3), focus(true, true), ctrlZ("pass")},
     false},
    {"CtrlZElsewhereGoesOn", {del("swallow+query"), files(3), focus(false), ctrlZ("pass")}, false},
    {"CtrlZWithoutACaptureGoesOn", {ctrlZ("pass")}, false},
    {"EmptySelectionStaysArmed", {del("swallow+query"), files(0), ctrlZ("swallow+undo")}, false},
    {"NoFileSelectionSendsTheDeleteOn", {del("swallow+query"), noFiles(), ctrlZ("pass")}, false},
    // What came after the Delete has reached the window already; a late Delete would land there.
    {"NoFileSelectionAfterAnotherKeyKeepsTheDelete",
     {del("swallow+query"), typed(), noFilesBeeps(), del("swallow+query"), noFiles()},
     false},
    {"NoFileSelectionAfterAClickKeepsTheDelete",
     {del("swallow+query"), simple(TapEvent::Type::mouseDown), noFilesBeeps()},
     false},
    {"NoFileSelectionAfterARepeatOfAnotherKeySendsTheDeleteOn",
     {del("swallow+query"), typed(true), noFiles()},
     false},
    {"AutomationRefusedTwiceExplainsOnceThenBeeps",
     {del("swallow+query"), refused(SelectionError::notPermitted, "explain"), del("swallow+query"),
      refused(SelectionError::notPermitted, "beep")},
     false},
    {"FailedQueryBeepsAndDisarms",
     {del("swallow+query"), refused(SelectionError::failed, "beep"), ctrlZ("pass")},
     false},
    {"FailureAfterARefusalStillBeeps",
     {del("swallow+query"), refused(SelectionError::failed, "beep"), del("swallow+query"),
      refused(SelectionError::notPermitted, "explain")},
     false},
    {"CaptureAfterAnUndoArmsAgain",
     {del("swallow+query"), files(1), ctrlZ("swallow+undo"), del("swallow+query"), files(1),
      ctrlZ("swallow+undo")},
     false},
    // The file manager still shows what the first Delete fed when the second reads it.
    {"DeleteAgainBeforeTheViewUpdatesFeedsNothing",
     {del("swallow+query"), files(3), del("swallow+query"), unfed(files(3)), ctrlZ("swallow+undo")},
     false},
    {"DeleteAgainWhileTheViewUpdatesFeedsNothing",
     {del("swallow+query"), files(3), del("swallow+query"), unfed(files(1, 2)),
      del("swallow+query"), unfed(files(2))},
     true},
    {"DeleteAgainOnceTheViewHasDroppedThemKeepsTheUndo",
     {del("swallow+query"), files(3), del("swallow+query"), unfed(noFiles()),
      ctrlZ("swallow+undo")},
     false},
    // Two presses within a blink are one: what the view selected after the first is not fed.
    {"DeleteBouncingRightAfterAFeedKeepsTheBatch",
     {delAt(1000, "swallow+query"), files(3), delAt(1040, "swallow"), ctrlZ("swallow+undo")},
     false},
    {"DeleteBouncingTwiceKeepsTheBatch",
     {delAt(1000, "swallow+query"), files(3), delAt(1040, "swallow"), delAt(1100, "swallow"),
      ctrlZ("swallow+undo")},
     false},
    {"DeleteAMomentLaterFeedsWhatIsSelectedNext",
     {delAt(1000, "swallow+query"), files(3), delAt(1200, "swallow+query"), files(1, 3)},
     true},
    {"DeleteSoonAfterAnotherKeyIsFresh",
     {delAt(1000, "swallow+query"), files(3), typed(), delAt(1040, "swallow+query"), files(1, 3)},
     true},
    {"DeleteAgainFeedsWhatIsSelectedNext",
     {del("swallow+query"), files(3), del("swallow+query"), files(1, 3), del("swallow+query"),
      unfed(files(1, 3))},
     true},
    // The find field closes as Delete is grabbed; the view must not have the key either.
    {"DeleteWithTheFindFieldShownIsKept", {findField(true), del("swallow"), ctrlZ("pass")}, false},
    {"FindFieldShownDuringTheQueryFeedsNothing",
     {del("swallow+query"), findField(true), unfed(files(1)), ctrlZ("pass")},
     false},
    {"FindFieldGoneFeedsAgain",
     {findField(true), del("swallow"), findField(false), del("swallow+query"), files(1)},
     true},
    {"DeleteAfterAClickFeedsTheSameFilesAgain",
     {del("swallow+query"), files(2), simple(TapEvent::Type::mouseDown), del("swallow+query"),
      files(2)},
     true},
    {"DeleteAfterAnotherKeyFeedsTheSameFilesAgain",
     {del("swallow+query"), files(2), typed(), del("swallow+query"), files(2)},
     true},
};

// The generator replaces the default numbering, so a failure names its row.
INSTANTIATE_TEST_SUITE_P(Table, FinderKeyRulesSequences, testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// The common presses are answered without asking the window system where the focus is.
TEST(FinderKeyRules, OrdinaryPressesDoNotAskForTheFocus) {
  int questions = 0;
  FinderKeyRules rules({[&] {
                          ++questions;
                          return true;
                        },
                        [&] {
                          ++questions;
                          return false;
                        },
                        [&] {
                          ++questions;
                          return false;
                        }});
  for (const Step& step :
       {del("", Modifier::shift), typed(), simple(TapEvent::Type::mouseDown), ctrlZ("")}) {
    rules.handle(step.event);
  }
  EXPECT_EQ(questions, 0);
}

}  // namespace
