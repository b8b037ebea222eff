#include "onboarding/OnboardingFlow.h"

#include <QCoreApplication>
#include <algorithm>

namespace emberpot::Onboarding {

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

QString folderStateText(FolderState state) {
  switch (state) {
    case FolderState::readable:
      return QCoreApplication::translate("emberpot::Onboarding", "can be read");
    case FolderState::missing:
      //: A folder row's state: there is no such folder (“Downloads: none”).
      return QCoreApplication::translate("emberpot::Onboarding", "none");
    case FolderState::unreadable:
      return QCoreApplication::translate("emberpot::Onboarding", "cannot be read");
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
      return QCoreApplication::translate("emberpot::Onboarding", "Welcome to Emberpot");
    case Page::accessibility:
      return QCoreApplication::translate("emberpot::Onboarding",
                                         "Let Emberpot catch the Delete key");
    case Page::automation:
      return QCoreApplication::translate("emberpot::Onboarding",
                                         "Add “Feed to Emberpot” to your file manager");
    case Page::folders:
      return QCoreApplication::translate("emberpot::Onboarding", "Let Emberpot see your files");
    case Page::ready:
      //: The last page's title: the set-up is done.
      return QCoreApplication::translate("emberpot::Onboarding", "Ready");
  }
  return {};
}

QString blurb(const State& state) {
  switch (state.page) {
    case Page::welcome:
      return QCoreApplication::translate(
          "emberpot::Onboarding",
          "Drop files on the cauldron tile. A flame carries them to the Bin.");
    case Page::accessibility:
      return state.accessible
                 ? QCoreApplication::translate(
                       "emberpot::Onboarding",
                       "Your X11 session lets Emberpot catch Delete in the file manager.")
                 : QCoreApplication::translate(
                       "emberpot::Onboarding",
                       "Wayland lets no program catch keys meant for another. To use Delete, "
                       "choose an X11 session (such as “GNOME on Xorg”) at the login screen.");
    case Page::automation:
      return QCoreApplication::translate(
          "emberpot::Onboarding",
          "Right-click files in Thunar, Nautilus, Dolphin, Nemo or Caja and feed them to the "
          "cauldron.");
    case Page::folders:
      return QCoreApplication::translate(
          "emberpot::Onboarding",
          "Emberpot checks that your Desktop, Documents and Downloads folders can be read.");
    case Page::ready:
      return state.accessible
                 ? QCoreApplication::translate(
                       "emberpot::Onboarding",
                       "Drop files on the cauldron tile, or press Delete in the file manager.")
                 : QCoreApplication::translate(
                       "emberpot::Onboarding",
                       "Drop files on the cauldron tile, or right-click them and choose Feed to "
                       "Emberpot.");
  }
  return {};
}

QString primaryTitle(const State& state) {
  switch (state.page) {
    case Page::ready:
      return QCoreApplication::translate("emberpot::Onboarding", "Start Feeding");
    case Page::automation:
      //: A button: adds the “Feed to Emberpot” action to the file managers.
      return state.actionsAdded ? QCoreApplication::translate("emberpot::Onboarding", "Continue")
                                : QCoreApplication::translate("emberpot::Onboarding", "Add");
    case Page::folders:
      return granted(state) ? QCoreApplication::translate("emberpot::Onboarding", "Continue")
                            : QCoreApplication::translate("emberpot::Onboarding", "Check Folders");
    case Page::welcome:
    case Page::accessibility:
      // Nothing in the session can be switched on from here: the page only tells.
      return QCoreApplication::translate("emberpot::Onboarding", "Continue");
  }
  return {};
}

QString secondaryTitle(const State& state) {
  if (state.page == Page::automation || state.page == Page::folders)
    return granted(state) ? QString() : QCoreApplication::translate("emberpot::Onboarding", "Skip");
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
      return showsFolderLink(state.folders)
                 ? QCoreApplication::translate("emberpot::Onboarding", kFolderLink)
                 : QString();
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
                  state.accessible
                      ? QCoreApplication::translate("emberpot::Onboarding", "Available")
                      : QCoreApplication::translate("emberpot::Onboarding",
                                                    "Not available in this session"),
                  {}};
      break;
    case Page::automation:
      out.kind = Status::Kind::tick;
      out.tick = {state.actionsAdded,
                  state.actionsAdded
                      ? QCoreApplication::translate("emberpot::Onboarding", "Added")
                      : QCoreApplication::translate("emberpot::Onboarding", "Not added yet"),
                  state.addProblem};
      break;
    case Page::folders:
      if (state.folders.isEmpty()) {
        out.kind = Status::Kind::tick;
        out.tick = {
            false, QCoreApplication::translate("emberpot::Onboarding", "Not checked yet"),
            QCoreApplication::translate("emberpot::Onboarding",
                                        "Files dropped on the cauldron tile never need this.")};
      } else {
        out.kind = Status::Kind::folders;
      }
      break;
    case Page::ready:
      out.kind = Status::Kind::caption;
      out.caption = QCoreApplication::translate(
          "emberpot::Onboarding",
          "See these steps again any time: Emberpot menu > Set Up Permissions…");
      break;
  }
  return out;
}

KeyOffer keyOffer(const State& state) {
  if (state.page != Page::automation) return {};
  // Thunar gives Delete to the action and keeps it for its text fields; Nautilus would take
  // Delete from its text fields too, so there the action gets a key Nautilus leaves free.
  return {true, state.actionsAdded, state.keysBound,
          QCoreApplication::translate("emberpot::Onboarding",
                                      "Also feed with a key: Delete in Thunar, F12 in Nautilus"),
          state.keyProblem};
}

bool showsFolderLink(const Folders& folders) {
  return std::any_of(folders.cbegin(), folders.cend(),
                     [](FolderState state) { return state != FolderState::readable; });
}

}  // namespace emberpot::Onboarding
