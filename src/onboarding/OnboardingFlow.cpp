/*
 * Turns a snapshot of the session into the texts, picture, status line and page order of the
 * first-run pages. Nothing is remembered between calls, so a caller changes its State and asks
 * again. The page order lives in kPages, which startPage indexes and next searches. Whether a
 * page's question is still open is decided by granted, and both button titles rest on its answer.
 * status picks the kind of line and fills in its data, and Status::text turns that into words.
 */
#include "onboarding/OnboardingFlow.h"

#include <algorithm>

namespace emberpot::Onboarding {

namespace {

// Also a marker: Tick::text compares labels with this very text, so a tick built with another
// wording loses its "Not allowed yet" form.
const QString kAllowed = QStringLiteral("Allowed");
const QString kAllow = QStringLiteral("Allow…");

}  // namespace

Page startPage(std::optional<qint64> stored) {
  // The range is checked on the 64-bit value before the cast, so a negative or huge number cannot
  // wrap into a valid index. With five pages, 4 gives ready, while 5 and -1 give welcome.
  if (stored && *stored >= 0 && *stored < qint64(kPages.size())) return kPages[size_t(*stored)];
  return Page::welcome;
}

std::optional<Page> next(Page page) {
  const auto at = std::find(kPages.begin(), kPages.end(), page);
  // The first test must come first, since stepping past the end iterator is undefined. For
  // example, automation gives folders, and ready gives no page.
  if (at == kPages.end() || at + 1 == kPages.end()) return std::nullopt;
  return *(at + 1);
}

bool granted(const State& state) {
  switch (state.page) {
    case Page::welcome:
    case Page::ready:
      return true;
    case Page::accessibility:
      return state.accessible;
    case Page::automation:
      return state.automation == Automation::granted;
    case Page::folders:
      // Any answer counts, even one that refuses every folder: the page then offers Continue and
      // the folder row shows the refusals.
      return !state.folders.isEmpty();
  }
  return true;
}

QString title(Page page) {
  switch (page) {
    case Page::welcome:
      return QStringLiteral("Welcome to Emberpot");
    case Page::accessibility:
      return QStringLiteral("Let flames rise above the tile");
    case Page::automation:
      return QStringLiteral("Press Delete in the file manager to feed it");
    case Page::folders:
      return QStringLiteral("Let Emberpot see your files");
    case Page::ready:
      return QStringLiteral("Ready");
  }
  return {};
}

QString blurb(const State& state) {
  switch (state.page) {
    case Page::welcome:
      return QStringLiteral("Drop files on the cauldron tile. A flame carries them to the Bin.");
    case Page::accessibility:
      return QStringLiteral(
          "Emberpot can capture the Delete key only in an X11 session, not under Wayland.");
    case Page::automation:
      return QStringLiteral(
          "Emberpot copies the file manager’s selection with the X server’s XTest and XFixes "
          "extensions.");
    case Page::folders:
      return QStringLiteral(
          "Emberpot checks that your Desktop, Documents and Downloads folders can be read.");
    case Page::ready: {
      // Both permissions are needed to capture the key. With accessibility allowed but automation
      // not asked, the text falls back to the right-click way.
      const bool capture = state.accessible && state.automation == Automation::granted;
      return QStringLiteral("Drop files on the cauldron tile, or ") +
             (capture ? QStringLiteral("press Delete in the file manager.")
                      : QStringLiteral("right-click them and choose Feed to Emberpot."));
    }
  }
  return {};
}

QString primaryTitle(const State& state) {
  // Tested before granted, which is also true for ready and would label the last button
  // "Continue".
  if (state.page == Page::ready) return QStringLiteral("Start Feeding");
  if (granted(state)) return QStringLiteral("Continue");
  // Every question left open on this session is answered through an explanation or a probe.
  return kAllow;
}

QString secondaryTitle(const State& state) {
  // Skip goes away once the question is settled, so it is not offered beside Continue. A declined
  // automation is still open and keeps it.
  if (state.page == Page::welcome || state.page == Page::ready || granted(state)) return {};
  return QStringLiteral("Skip");
}

Picture picture(Page page) {
  switch (page) {
    case Page::welcome:
    case Page::ready:
      return Picture::demo;
    case Page::accessibility:
      return Picture::settingsList;
    case Page::automation:
      return Picture::automationDialog;
    case Page::folders:
      return Picture::foldersDialog;
  }
  return Picture::demo;
}

QString Tick::text() const {
  // Other labels, such as the one for a declined automation, pass through unchanged while not ok.
  if (!ok && label == kAllowed) return QStringLiteral("Not allowed yet");
  return label;
}

QString Tick::shownNote() const { return ok ? QString() : note; }

QString Status::text(const State& state) const {
  switch (kind) {
    case Kind::none:
      return {};
    case Kind::tick:
      return tick.text();
    case Kind::caption:
      return caption;
    case Kind::folders:
      return showsFolderLink(state.folders) ? kFolderLink : QString();
  }
  return {};
}

Status status(const State& state) {
  Status out;
  switch (state.page) {
    case Page::welcome:
      break;
    case Page::accessibility:
      out.kind = Status::Kind::tick;
      // The note is filled in whatever the permission is, because shownNote drops it once the tick
      // is ok.
      out.tick = {state.accessible, kAllowed,
                  QStringLiteral("Also needed for Delete in the file manager.")};
      break;
    case Page::automation:
      out.kind = Status::Kind::tick;
      // A refusal is handled first because it has its own label and no note; the other values
      // share the "Allowed" tick.
      if (state.automation == Automation::denied) {
        out.tick = {false,
                    QStringLiteral("Declined: this session does not let Emberpot read the file "
                                   "manager’s selection."),
                    {}};
      } else {
        out.tick = {state.automation == Automation::granted, kAllowed,
                    state.accessible
                        ? QString()
                        : QStringLiteral("Needs Accessibility from the previous step too.")};
      }
      break;
    case Page::folders:
      // An empty result means no probe has answered, so there are no folder values to show and a
      // tick stands in for the row.
      if (state.folders.isEmpty()) {
        out.kind = Status::Kind::tick;
        out.tick = {false, QStringLiteral("Not asked yet"),
                    QStringLiteral("Files dropped on the cauldron tile never need this.")};
      } else {
        out.kind = Status::Kind::folders;
      }
      break;
    case Page::ready:
      out.kind = Status::Kind::caption;
      out.caption =
          QStringLiteral("Change permissions any time: Emberpot menu > Set Up Permissions…");
      break;
  }
  return out;
}

bool showsFolderLink(const FolderAccess::Result& folders) {
  // An empty result gives false, so no link is offered before a probe has answered. One refusal
  // among three folders is enough to show it.
  return std::any_of(folders.cbegin(), folders.cend(), [](bool allowed) { return !allowed; });
}

}  // namespace emberpot::Onboarding
