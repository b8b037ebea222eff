#pragma once

#include <QString>
#include <array>
#include <optional>

#include "finder/FolderAccess.h"
#include "window/StatsWindow.h"

namespace emberpot {

// What the onboarding pages show, as plain functions of the page and of what the session
// allows, kept apart from the widgets so each decision can be checked on its own.
namespace Onboarding {

enum class Page { welcome, accessibility, automation, folders, ready };
inline constexpr std::array<Page, 5> kPages{Page::welcome, Page::accessibility, Page::automation,
                                            Page::folders, Page::ready};
using Automation = StatsWindow::Automation;

// Which page the window opens on; anything but 0–4 (absent included) gives `welcome`.
inline const QString kPageKey = QStringLiteral("onboardingPage");
Page startPage(std::optional<qint64> stored);
// The page after `page`; none after the last.
std::optional<Page> next(Page page);

struct State {
  Page page = Page::welcome;
  bool accessible = false;
  Automation automation = Automation::notAsked;
  FolderAccess::Result folders;  // empty until a probe has answered
};

// Whether what the page asks for is there (pages without a question always are).
bool granted(const State& state);

QString title(Page page);
QString blurb(const State& state);
QString primaryTitle(const State& state);
// Empty: no secondary button.
QString secondaryTitle(const State& state);

enum class Picture { demo, settingsList, automationDialog, foldersDialog };
Picture picture(Page page);
inline const QString kSettingsSection = QStringLiteral("Accessibility");
inline const QString kAutomationPrompt =
    QStringLiteral("“Emberpot” wants access to control the file manager.");
inline const QString kFoldersPrompt =
    QStringLiteral("“Emberpot” would like to access files in your Desktop folder.");

// A status line: a check when ok, an empty ring otherwise, with a note under it while not ok.
struct Tick {
  bool ok = false;
  QString label;
  QString note;

  // The label, except that "Allowed" reads "Not allowed yet" while not ok.
  QString text() const;
  // The note, while not ok; else empty.
  QString shownNote() const;
  bool operator==(const Tick&) const = default;
};

// What sits under the blurb.
struct Status {
  enum class Kind { none, tick, folders, caption };
  Kind kind = Kind::none;
  Tick tick;        // Kind::tick
  QString caption;  // Kind::caption

  // What the line says: the tick's text, the caption, or for the folder row its link (empty
  // when every folder is allowed).
  QString text(const State& state) const;
};
Status status(const State& state);

// The link under the folder row, shown while any folder is refused.
inline const QString kFolderLink =
    QStringLiteral("Open your home folder to fix the missing folders…");
bool showsFolderLink(const FolderAccess::Result& folders);

}  // namespace Onboarding

}  // namespace emberpot
