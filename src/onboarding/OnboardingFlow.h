#pragma once

#include <QMap>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "finder/FolderAccess.h"

namespace emberpot {

// What the onboarding pages show, as plain functions of the page and of what the session
// allows, kept apart from the widgets so each decision can be checked on its own.
namespace Onboarding {

enum class Page { welcome, accessibility, automation, folders, ready };
inline constexpr std::array<Page, 5> kPages{Page::welcome, Page::accessibility, Page::automation,
                                            Page::folders, Page::ready};

// Which page the window opens on; anything but 0–4 (absent included) gives `welcome`.
inline const QString kPageKey = QStringLiteral("onboardingPage");
Page startPage(std::optional<qint64> stored);
// The page after `page`; none after the last.
std::optional<Page> next(Page page);

// What the folder row tells apart: a folder to list, one the desktop names but that is not
// there (a fresh home often has no Desktop), and one that is there but cannot be read.
enum class FolderState { readable, missing, unreadable };
using Folders = QMap<FolderAccess::Folder, FolderState>;
using FoldersCompletion = std::function<void(const Folders&)>;
// How the folder reads on screen and to a screen reader: "Desktop: can be read", …
QString folderStateText(FolderState state);

struct State {
  Page page = Page::welcome;
  // The session lets Emberpot catch Delete (X11 with XTest and XFixes).
  bool accessible = false;
  // "Feed to Emberpot" is in the user's file managers.
  bool actionsAdded = false;
  // What the last "Add" could not do; empty when it went well or nothing was tried.
  QString addProblem;
  Folders folders;  // empty until a probe has answered
  // A file manager runs "Feed to Emberpot" on a key of its own, and what the last change of
  // the keys could not do.
  bool keysBound = false;
  QString keyProblem;
};

// Whether what the page asks for is there (pages without a question always are).
bool granted(const State& state);

QString title(Page page);
QString blurb(const State& state);
QString primaryTitle(const State& state);
// Empty: no secondary button.
QString secondaryTitle(const State& state);

enum class Picture { demo, sessionList, contextMenu, folderPermissions };
Picture picture(Page page);

// A status line: a check when ok, an empty ring otherwise, with a note under it while not ok.
struct Tick {
  bool ok = false;
  QString label;
  QString note;

  QString text() const { return label; }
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
  // when every folder can be read).
  QString text(const State& state) const;
};
Status status(const State& state);

// The file-manager page's offer of a key for the action, in the file managers that let an
// action of theirs have one: a box to tick, usable once the action is there.
struct KeyOffer {
  bool shown = false;
  bool enabled = false;
  bool checked = false;
  QString text;
  QString note;  // what the last change could not do
  bool operator==(const KeyOffer&) const = default;
};
KeyOffer keyOffer(const State& state);

// The link under the folder row, shown while any folder is missing or unreadable.
constexpr const char* kFolderLink =
    QT_TRANSLATE_NOOP("emberpot::Onboarding", "Open your home folder to fix the missing folders…");
bool showsFolderLink(const Folders& folders);

}  // namespace Onboarding

}  // namespace emberpot
