/*
 * Checks the onboarding decisions as plain functions of a state value, with no widget involved. A
 * table of cases feeds one parameterised test, which builds a state from each row and compares the
 * granted answer, both button titles and the status line. The remaining tests cover the longer
 * texts, the wording of the folder states and the choice of the first page from a stored number.
 * No test changes anything another one reads, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "onboarding/OnboardingFlow.h"

namespace emberpot {
namespace {

using Onboarding::Page;
using Folder = FolderAccess::Folder;
using State = Onboarding::FolderState;

// An empty list means that no probe has answered yet, which is not the same as folders that were
// probed and found missing: the first reads "Not checked yet", the second shows the link.
const Onboarding::Folders kNotProbed;
const Onboarding::Folders kAllFolders{{Folder::desktop, State::readable},
                                      {Folder::documents, State::readable},
                                      {Folder::downloads, State::readable}};
// Differs from `kAllFolders` in the desktop entry alone, so the link expected in the table can
// only come from that folder.
const Onboarding::Folders kNoDesktop{{Folder::desktop, State::missing},
                                     {Folder::documents, State::readable},
                                     {Folder::downloads, State::readable}};

// One row of the table: `page` to `folders` are the inputs, `granted` to `status` the expected
// results. `name` becomes part of the test's name, so gtest needs it to be unique and made of
// letters, digits or underscores.
struct FlowCase {
  const char* name;
  Page page;
  bool accessible;
  bool added;
  Onboarding::Folders folders;
  bool granted;
  const char* primary;
  const char* secondary;  // "" for none
  const char* status;     // what the status line says ("" for nothing)
};

class OnboardingFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(OnboardingFlow, DerivesTheButtonsAndTheStatusFromWhatTheSessionAllows) {
  const FlowCase& c = GetParam();
  // The values go in by position, so they must follow the order of the struct's members. The empty
  // fourth one is the reason of a failed Add, which
  // `SayWhatTheSessionAllowsAndNothingOfAnotherSystem` fills in.
  const Onboarding::State state{c.page, c.accessible, c.added, {}, c.folders, false, {}};
  EXPECT_EQ(Onboarding::granted(state), c.granted);
  EXPECT_EQ(Onboarding::primaryTitle(state), QString::fromUtf8(c.primary));
  // An empty title stands for no second button. Qt compares a null and an empty QString as equal,
  // so either satisfies a row that holds "".
  EXPECT_EQ(Onboarding::secondaryTitle(state), QString::fromUtf8(c.secondary));
  EXPECT_EQ(Onboarding::status(state).text(state), QString::fromUtf8(c.status));
}

constexpr const char* kLink = "Open your home folder to fix the missing folders…";

// The lambda at the end names each case after its row, so a failure is reported under, say,
// `FoldersWithoutDesktop` instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Pages, OnboardingFlow,
    ::testing::Values(
        FlowCase{"WelcomeAlwaysContinues", Page::welcome, false, false, kNotProbed, true,
                 "Continue", "", ""},
        // Nothing can be switched on from the session page: it tells, and moves on.
        FlowCase{"SessionWithoutCapture", Page::accessibility, false, true, kNotProbed, false,
                 "Continue", "", "Not available in this session"},
        FlowCase{"SessionWithCapture", Page::accessibility, true, false, kNotProbed, true,
                 "Continue", "", "Available"},
        FlowCase{"ActionsMissing", Page::automation, true, false, kNotProbed, false, "Add", "Skip",
                 "Not added yet"},
        FlowCase{"ActionsAddedWithoutCapture", Page::automation, false, true, kNotProbed, true,
                 "Continue", "", "Added"},
        FlowCase{"FoldersNotProbed", Page::folders, true, true, kNotProbed, false, "Check Folders",
                 "Skip", "Not checked yet"},
        // Any answer grants the page; a folder that is not readable shows the link.
        FlowCase{"FoldersWithoutDesktop", Page::folders, false, false, kNoDesktop, true, "Continue",
                 "", kLink},
        FlowCase{"FoldersAllReadable", Page::folders, false, false, kAllFolders, true, "Continue",
                 "", ""},
        FlowCase{"ReadyWithNothing", Page::ready, false, false, kNotProbed, true, "Start Feeding",
                 "", "See these steps again any time: Emberpot menu > Set Up Permissions…"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnboardingTexts, SayWhatTheSessionAllowsAndNothingOfAnotherSystem) {
  // Varies only the page and the session; the folders stay unprobed and the action not added.
  const auto blurb = [](Page page, bool accessible) {
    return Onboarding::blurb({page, accessible, false, {}, {}, false, {}});
  };
  EXPECT_EQ(blurb(Page::accessibility, true),
            "Your X11 session lets Emberpot catch Delete in the file manager.");
  EXPECT_EQ(blurb(Page::accessibility, false),
            "Wayland lets no program catch keys meant for another. To use Delete, choose an X11 "
            "session (such as “GNOME on Xorg”) at the login screen.");
  EXPECT_EQ(Onboarding::title(Page::accessibility), "Let Emberpot catch the Delete key");
  EXPECT_EQ(Onboarding::title(Page::automation), "Add “Feed to Emberpot” to your file manager");
  EXPECT_EQ(Onboarding::title(Page::folders), "Let Emberpot see your files");
  // A failed Add says why under the line.
  const Onboarding::State failed{Page::automation, true, false, "Thunar: no room.", {}, false, {}};
  EXPECT_EQ(Onboarding::status(failed).tick.shownNote(), "Thunar: no room.");
}

TEST(OnboardingReadyPage, OffersTheDeleteKeyOnlyWhereTheSessionLetsItBeCaught) {
  const auto blurb = [](bool accessible, bool added) {
    return Onboarding::blurb({Page::ready, accessible, added, {}, {}, false, {}});
  };
  EXPECT_EQ(blurb(true, false),
            "Drop files on the cauldron tile, or press Delete in the file manager.");
  // Without key capture the text is the same whether or not the action has been added, so both
  // calls below expect this one string.
  const QString menu =
      "Drop files on the cauldron tile, or right-click them and choose Feed to Emberpot.";
  EXPECT_EQ(blurb(false, true), menu);
  EXPECT_EQ(blurb(false, false), menu);
}

TEST(OnboardingFolders, EachStateReadsApart) {
  EXPECT_EQ(Onboarding::folderStateText(State::readable), "can be read");
  EXPECT_EQ(Onboarding::folderStateText(State::missing), "none");
  EXPECT_EQ(Onboarding::folderStateText(State::unreadable), "cannot be read");
  EXPECT_FALSE(Onboarding::showsFolderLink(kAllFolders));
  // One unreadable folder among readable ones is enough for the link, and the list need not name
  // all three folders.
  EXPECT_TRUE(Onboarding::showsFolderLink(
      {{Folder::desktop, State::readable}, {Folder::documents, State::unreadable}}));
}

// The stored number is the page's position: 3 is `folders` and 4 the last page, `ready`. Numbers
// outside 0 to 4, here 7 and -1, fall back to `welcome`, as does an absent value.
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
