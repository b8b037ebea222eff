/*
 * Checks the rules of the onboarding pages as plain functions of a state, with no widget involved.
 * A state is the page, the accessibility flag, the automation answer and the folder results; from
 * it come the grant, both button titles, the status line with its note, and the blurb. A table of
 * cases covers the buttons and the status, and separate tests cover the notes, the wording of the
 * last page and the choice of the first page from a stored number.
 */
#include <gtest/gtest.h>

#include "onboarding/OnboardingFlow.h"

namespace emberpot {
namespace {

using Onboarding::Automation;
using Onboarding::Page;
using Folder = FolderAccess::Folder;

// An empty result stands for folders that were never probed, which is different from a result in
// which a folder is refused.
const FolderAccess::Result kNotProbed;
const FolderAccess::Result kAllFolders{
    {Folder::desktop, true}, {Folder::documents, true}, {Folder::downloads, true}};
const FolderAccess::Result kNoDocuments{
    {Folder::desktop, true}, {Folder::documents, false}, {Folder::downloads, true}};

// One row of the table: the first four values after the name make up the state, the rest is what
// must be derived from it.
struct FlowCase {
  const char* name;
  Page page;
  bool accessible;
  Automation automation;
  FolderAccess::Result folders;
  // Whether the page needs nothing more from the user. In the rows below a true value goes with a
  // primary button that moves on and no secondary button.
  bool granted;
  const char* primary;
  const char* secondary;  // "" for none
  const char* status;     // what the status line says ("" for nothing)
};

class OnboardingFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(OnboardingFlow, DerivesTheButtonsAndTheStatusFromWhatTheSessionAllows) {
  const FlowCase& c = GetParam();
  const Onboarding::State state{c.page, c.accessible, c.automation, c.folders};
  EXPECT_EQ(Onboarding::granted(state), c.granted);
  EXPECT_EQ(Onboarding::primaryTitle(state), QString::fromUtf8(c.primary));
  EXPECT_EQ(Onboarding::secondaryTitle(state), QString::fromUtf8(c.secondary));
  EXPECT_EQ(Onboarding::status(state).text(state), QString::fromUtf8(c.status));
}

// Shared by the status expected in the table when a probe has come back with a refusal.
constexpr const char* kLink = "Open your home folder to fix the missing folders…";

// The rows set the other permissions against the page's own, to show that they do not leak in.
// AccessibilityMissing has automation granted and still offers Allow, and
// AutomationGrantedWithoutAccessibility counts as granted with the accessibility flag off. The
// lambda at the end turns each row's name into the test's name, so names must be unique and hold
// only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Pages, OnboardingFlow,
    ::testing::Values(
        FlowCase{"WelcomeAlwaysContinues", Page::welcome, false, Automation::notAsked, kNotProbed,
                 true, "Continue", "", ""},
        FlowCase{"AccessibilityMissing", Page::accessibility, false, Automation::granted,
                 kNotProbed, false, "Allow…", "Skip", "Not allowed yet"},
        FlowCase{"AccessibilityGranted", Page::accessibility, true, Automation::notAsked,
                 kNotProbed, true, "Continue", "", "Allowed"},
        FlowCase{"AutomationNotAsked", Page::automation, true, Automation::notAsked, kNotProbed,
                 false, "Allow…", "Skip", "Not allowed yet"},
        FlowCase{"AutomationDeclined", Page::automation, true, Automation::denied, kNotProbed,
                 false, "Allow…", "Skip",
                 "Declined: this session does not let Emberpot read the file manager’s selection."},
        FlowCase{"AutomationGrantedWithoutAccessibility", Page::automation, false,
                 Automation::granted, kNotProbed, true, "Continue", "", "Allowed"},
        FlowCase{"FoldersNotProbed", Page::folders, true, Automation::granted, kNotProbed, false,
                 "Allow…", "Skip", "Not asked yet"},
        // Any answer grants the page; a refusal shows the link.
        FlowCase{"FoldersWithDocumentsRefused", Page::folders, false, Automation::notAsked,
                 kNoDocuments, true, "Continue", "", kLink},
        FlowCase{"FoldersAllAllowed", Page::folders, false, Automation::notAsked, kAllFolders, true,
                 "Continue", "", ""},
        FlowCase{"ReadyWithNothingAllowed", Page::ready, false, Automation::denied, kNotProbed,
                 true, "Start Feeding", "",
                 "Change permissions any time: Emberpot menu > Set Up Permissions…"},
        FlowCase{"ReadyWithEverythingAllowed", Page::ready, true, Automation::granted, kAllFolders,
                 true, "Start Feeding", "",
                 "Change permissions any time: Emberpot menu > Set Up Permissions…"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnboardingTicks, NotesShowOnlyWhileTheLineIsNotOk) {
  const auto tick = [](Page page, bool accessible, Automation automation) {
    // The folder result is left empty, so the folders page is seen here as not yet probed.
    return Onboarding::status({page, accessible, automation, {}}).tick;
  };
  EXPECT_EQ(tick(Page::accessibility, false, Automation::notAsked).shownNote(),
            "Also needed for Delete in the file manager.");
  EXPECT_EQ(tick(Page::accessibility, true, Automation::notAsked).shownNote(), "");
  // The capture needs the previous step as well, and says so until that is there.
  EXPECT_EQ(tick(Page::automation, false, Automation::notAsked).shownNote(),
            "Needs Accessibility from the previous step too.");
  // Automation is still unanswered here, yet the note is gone: on this page it speaks only of the
  // missing accessibility permission.
  EXPECT_EQ(tick(Page::automation, true, Automation::notAsked).shownNote(), "");
  // A refusal drops the note even with accessibility missing; the status line then carries the
  // explanation of the refusal.
  EXPECT_EQ(tick(Page::automation, false, Automation::denied).shownNote(), "");
  EXPECT_EQ(tick(Page::folders, true, Automation::granted).shownNote(),
            "Files dropped on the cauldron tile never need this.");
}

// The Delete key is mentioned for one combination only. Each of the other three states lacks one
// of the two permissions, and an unanswered automation question counts the same as a denied one.
TEST(OnboardingReadyPage, OffersTheDeleteKeyOnlyWithBothPermissions) {
  const auto blurb = [](bool accessible, Automation automation) {
    return Onboarding::blurb({Page::ready, accessible, automation, {}});
  };
  const QString both = blurb(true, Automation::granted);
  EXPECT_EQ(both, "Drop files on the cauldron tile, or press Delete in the file manager.");
  const QString menu =
      "Drop files on the cauldron tile, or right-click them and choose Feed to Emberpot.";
  EXPECT_EQ(blurb(false, Automation::granted), menu);
  EXPECT_EQ(blurb(true, Automation::notAsked), menu);
  EXPECT_EQ(blurb(true, Automation::denied), menu);
}

// A number outside 0 to 4 is not moved to the nearest page: 7 gives the welcome page, not the last
// one, and so does -1. An absent value gives the same page as a stored 0.
TEST(OnboardingStartPage, TakesOnlyAStoredPageThatExists) {
  const struct {
    std::optional<qint64> stored;
    Page page;
  } cases[] = {{7, Page::welcome}, {-1, Page::welcome}, {std::nullopt, Page::welcome},
               {3, Page::folders}, {0, Page::welcome},  {4, Page::ready}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    EXPECT_EQ(Onboarding::startPage(c.stored), c.page);
  }
}

}  // namespace
}  // namespace emberpot
