#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

#include "records/Sacrifice.h"

class QMenu;

namespace emberpot {

class Alerts;
class Clock;
class Ledger;
class Progression;
class Settings;
class UndoHistory;

// What the status item's menu shows and changes. All must outlive the menu.
struct TrayMenuSources {
  Ledger& ledger;
  Settings& settings;
  Progression& progression;
  UndoHistory& undo;
  const Clock& clock;
  Alerts& alerts;  // the beep
};

// What its items do beyond changing the settings; the controller fills these in. An empty
// function leaves its item doing nothing.
struct TrayMenuActions {
  // Reads the clipboard's files and gives them to its argument once they are known (not at
  // all when the clipboard did not answer: the reader says so itself).
  std::function<void(std::function<void(const QList<QUrl>&)>)> copiedFiles;
  std::function<void(const QList<QUrl>&, bool fromFinder)> consume;  // feeding
  std::function<void()> testFlames;
  std::function<void()> openBin;
  std::function<void(const QList<Sacrifice>&)> restore;  // Put Back
  std::function<void()> showStats;                       // "Open Emberpot…"
  std::function<void()> checkForUpdates;
  std::function<void()> quit;
};

// How the menu reaches the screen. A popup is Qt's own menu window, which shows widgets; an
// exported menu travels over D-Bus (com.canonical.dbusmenu) to the panel, which shows text
// items only and drops the titles of sections.
enum class TrayMenuForm { popup, exported };

// The status item's menu, built afresh from the live objects at every opening: the figures at
// the top, the quick actions, the settings with their check marks, the skins, and open, update
// and quit.
namespace TrayMenu {

inline constexpr int kRecentShown = 10;

// Empties `menu` (deleting the submenus it made before) and fills it.
void build(QMenu& menu, const TrayMenuSources& sources, const TrayMenuActions& actions,
           TrayMenuForm form);

// "Recent Sacrifices": the newest records, each putting back only itself; a child of `parent`.
// Their symbols are drawn in the menu's text colour where no icon theme has them; in an exported
// menu, whose colours are the panel's, edged so that they read on any.
QMenu* recentMenu(QMenu& parent, const TrayMenuSources& sources, const TrayMenuActions& actions,
                  TrayMenuForm form);

// A record's name as one line of a menu title: line breaks and tabs become spaces, "&" stays a
// character (not a mnemonic), and very long names keep their start and end.
QString itemTitle(const QString& name);

// The dynamic property naming the symbol of an item of the recent menu.
inline constexpr const char* kSymbolProperty = "emberpotSymbol";

}  // namespace TrayMenu

}  // namespace emberpot
