#pragma once

#include <QString>
#include <functional>

#include "platform/Alerts.h"

class QMainWindow;

namespace emberpot {

class UndoHistory;

// What the application's own menu items do; the controller fills these in. An empty function
// leaves its item doing nothing.
struct MainMenuActions {
  std::function<void()> showAbout;         // "About Emberpot"
  std::function<void()> checkForUpdates;   // "Check for Updates…"
  std::function<void()> showStats;         // "Emberpot…"
  std::function<void()> showOnboarding;    // "Set Up Permissions…"
  std::function<void()> hide;              // "Hide Emberpot"
  std::function<void()> quit;              // "Quit Emberpot"
  std::function<void()> unlockEverything;  // Debug menu
  std::function<void()> resetProgress;     // Debug menu
};

// The main window's menu bar: the application menu "Emberpot", "Edit", "Debug" (only with
// `debugMenu`) and "Window". Undo and Redo act on `undo` and follow its titles and states; Cut,
// Copy, Paste and Select All go to the focused widget; Close and Minimise to the active window.
// The key equivalents work in every window of the application that carries the actions (the
// menu bar's window; add them to others with QWidget::addActions). `undo` must outlive the menu.
namespace MainMenu {

void build(QMainWindow& window, UndoHistory& undo, const MainMenuActions& actions, bool debugMenu);

// What "Hide Emberpot" does: every window the user manages goes out of sight, the main window,
// the welcome window and any other; the frameless tile and flames stay (they are how Emberpot
// is reached), and so does a modal question, which closing would answer.
void hideWindows();

// The year the application was built, for its copyright line (from SOURCE_DATE_EPOCH when
// the build sets it, so a rebuild of the same sources says the same).
int buildYear();

// The texts of the "About Emberpot" panel: the version, the copyright with the build's year and
// the licence.
AlertRequest aboutAlert(const QString& version);

// Shows the "About Emberpot" panel with the cauldron and aboutAlert's texts, or brings the open
// one forward.
void showAbout(const QString& version);

}  // namespace MainMenu

}  // namespace emberpot
