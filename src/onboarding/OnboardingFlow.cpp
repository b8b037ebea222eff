#include "onboarding/OnboardingFlow.h"

#include <algorithm>

namespace emberpot::Onboarding {

Page startPage(std::optional<qint64> stored) {
  if (stored && *stored >= 0 && *stored < qint64(kPages.size())) return kPages[size_t(*stored)];
  return Page::welcome;
}

std::optional<Page> next(Page page) {
  const auto at = std::find(kPages.begin(), kPages.end(), page);
  if (at == kPages.end() || at + 1 == kPages.end()) return std::nullopt;
  return *(at + 1);
}

QString folderStateText(FolderState state) {
  switch (state) {
    case FolderState::readable:
      return QStringLiteral("can be read");
    case FolderState::missing:
      return QStringLiteral("none");
    case FolderState::unreadable:
      return QStringLiteral("cannot be read");
  }
  return {};
}

bool granted(const State& state) {
  switch (state.page) {
    case Page::welcome:
    case Page::ready:
      return true;
    case Page::accessibility:
      return state.accessible;
    case Page::automation:
      return state.actionsAdded;
    case Page::folders:
      return !state.folders.isEmpty();
  }
  return true;
}

QString title(Page page) {
  switch (page) {
    case Page::welcome:
      return QStringLiteral("Welcome to Emberpot");
    case Page::accessibility:
      return QStringLiteral("Let Emberpot catch the Delete key");
    case Page::automation:
      return QStringLiteral("Add “Feed to Emberpot” to your file manager");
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
      return state.accessible
                 ? QStringLiteral("Your X11 session lets Emberpot catch Delete in the file manager.")
                 : QStringLiteral(
                       "Wayland lets no program catch keys meant for another. To use Delete, "
                       "choose an X11 session (such as “GNOME on Xorg”) at the login screen.");
    case Page::automation:
      return QStringLiteral(
          "Right-click files in Thunar, Nautilus, Dolphin, Nemo or Caja and feed them to the "
          "cauldron.");
    case Page::folders:
      return QStringLiteral(
          "Emberpot checks that your Desktop, Documents and Downloads folders can be read.");
    case Page::ready:
      return QStringLiteral("Drop files on the cauldron tile, or ") +
             (state.accessible ? QStringLiteral("press Delete in the file manager.")
                               : QStringLiteral("right-click them and choose Feed to Emberpot."));
  }
  return {};
}

QString primaryTitle(const State& state) {
  switch (state.page) {
    case Page::ready:
      return QStringLiteral("Start Feeding");
    case Page::automation:
      return state.actionsAdded ? QStringLiteral("Continue") : QStringLiteral("Add");
    case Page::folders:
      return granted(state) ? QStringLiteral("Continue") : QStringLiteral("Check Folders");
    case Page::welcome:
    case Page::accessibility:
      // Nothing in the session can be switched on from here: the page only tells.
      return QStringLiteral("Continue");
  }
  return {};
}

QString secondaryTitle(const State& state) {
  if (state.page == Page::automation || state.page == Page::folders)
    return granted(state) ? QString() : QStringLiteral("Skip");
  return {};
}

Picture picture(Page page) {
  switch (page) {
    case Page::welcome:
    case Page::ready:
      return Picture::demo;
    case Page::accessibility:
      return Picture::sessionList;
    case Page::automation:
      return Picture::contextMenu;
    case Page::folders:
      return Picture::folderPermissions;
  }
  return Picture::demo;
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
      out.tick = {state.accessible,
                  state.accessible ? QStringLiteral("Available")
                                   : QStringLiteral("Not available in this session"),
                  {}};
      break;
    case Page::automation:
      out.kind = Status::Kind::tick;
      out.tick = {state.actionsAdded,
                  state.actionsAdded ? QStringLiteral("Added") : QStringLiteral("Not added yet"),
                  state.addProblem};
      break;
    case Page::folders:
      if (state.folders.isEmpty()) {
        out.kind = Status::Kind::tick;
        out.tick = {false, QStringLiteral("Not checked yet"),
                    QStringLiteral("Files dropped on the cauldron tile never need this.")};
      } else {
        out.kind = Status::Kind::folders;
      }
      break;
    case Page::ready:
      out.kind = Status::Kind::caption;
      out.caption =
          QStringLiteral("See these steps again any time: Emberpot menu > Set Up Permissions…");
      break;
  }
  return out;
}

KeyOffer keyOffer(const State& state) {
  if (state.page != Page::automation) return {};
  // Thunar gives Delete to the action and keeps it for its text fields; Nautilus would take
  // Delete from its text fields too, so there the action gets a key Nautilus leaves free.
  return {true, state.actionsAdded, state.keysBound,
          QStringLiteral("Also feed with a key: Delete in Thunar, F12 in Nautilus"), state.keyProblem};
}

bool showsFolderLink(const Folders& folders) {
  return std::any_of(folders.cbegin(), folders.cend(),
                     [](FolderState state) { return state != FolderState::readable; });
}

}  // namespace emberpot::Onboarding
