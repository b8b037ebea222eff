/*
 * Empties a QMenu and fills it again from the current ledger, progression, undo history and
 * settings. build goes through the menu from top to bottom, with small helpers for items, toggles
 * and headings and a function for each of the two submenus; the form decides between widgets and
 * plain text. Apart from the MenuStats widget, what is shown is as of the last build, while the
 * handlers act on the live objects when an item is chosen. Those objects must therefore outlive
 * the menu.
 */
#include "menubar/TrayMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QStyle>
#include <QUndoStack>
#include <QWidgetAction>

#include "app/UndoHistory.h"
#include "common/Elide.h"
#include "common/FileUrl.h"
#include "menubar/MenuStats.h"
#include "pixelart/Skin.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "window/Symbols.h"

namespace emberpot::TrayMenu {

namespace {

// Menus cannot indent one item, so the title carries the indent.
const QString kIndent = QStringLiteral("\u2003");
constexpr qsizetype kTitleBudget = 60;

QAction* addItem(QMenu& menu, const QString& title, std::function<void()> run) {
  QAction* action = menu.addAction(title);
  // The action is also the connection's context, so the handler goes when the action is deleted.
  // An empty run leaves an item that is enabled but does nothing when chosen.
  if (run) QObject::connect(action, &QAction::triggered, action, [run] { run(); });
  return action;
}

QAction* addToggle(QMenu& menu, const QString& title, bool checked, std::function<void()> run) {
  QAction* action = addItem(menu, title, std::move(run));
  // setChecked emits toggled but not triggered, so giving the item its first state does not run
  // its handler.
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

void addLabel(QMenu& menu, const QString& text) { menu.addAction(text)->setEnabled(false); }

void addHeader(QMenu& menu, const QString& title, TrayMenuForm form) {
  // A style without sections, like an exported menu, would show only the line.
  if (form == TrayMenuForm::popup &&
      menu.style()->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, &menu)) {
    menu.addSection(title);
  } else {
    addLabel(menu, title);
  }
}

void addStats(QMenu& menu, const TrayMenuSources& sources, TrayMenuForm form) {
  if (form == TrayMenuForm::exported) {
    const MenuStats::Text text =
        MenuStats::text(sources.ledger, sources.progression, sources.clock.now());
    addLabel(menu, text.figures());
    addLabel(menu, text.caption);
    return;
  }
  // The menu owns the action and the action owns its default widget, so menu.clear() in build
  // takes the view and its signal connections away with it.
  auto* item = new QWidgetAction(&menu);
  item->setDefaultWidget(new MenuStats(sources.ledger, sources.progression, sources.clock));
  menu.addAction(item);
}

// The files come later: the clipboard's owner is another program.
void feedCopiedFiles(const TrayMenuSources& sources, const TrayMenuActions& actions) {
  // The answer may come after a rebuild has deleted the action that held sources and actions. The
  // callback therefore keeps its own copy of consume and a pointer to the alerts, which must still
  // exist by then.
  const auto feed = [alerts = &sources.alerts, consume = actions.consume](const QList<QUrl>& urls) {
    if (urls.isEmpty()) {
      alerts->beep();
    } else if (consume) {
      consume(urls, false);
    }
  };
  if (actions.copiedFiles) {
    actions.copiedFiles(feed);
  } else {
    feed({});
  }
}

// One skin of several: radio items, which the group keeps to one checked.
QMenu* skinMenu(QMenu& parent, Progression& progression) {
  //: The tray menu's submenu of cauldron skins.
  auto* menu = new QMenu(QCoreApplication::translate("emberpot::TrayMenu", "Cauldron"), &parent);
  auto* choice = new QActionGroup(menu);
  choice->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  // An unknown saved name counts as iron. When the current skin is not among the unlocked ones no
  // item is checked, which an exclusive group allows.
  const Skin current = Skin::named(progression.progress().skin).value_or(Skin::iron());
  for (const Skin& skin : progression.unlockedSkins()) {
    choice->addAction(addToggle(*menu, itemTitle(skin.name), skin.id == current.id,
                                [&progression, skin] { progression.select(skin); }));
  }
  return menu;
}

QString recentSymbol(const Sacrifice& record) {
  // Tested before the mode, so a record that was put back shows the arrow however it was disposed
  // of.
  if (record.restored) return QStringLiteral("arrow.uturn.backward");
  return record.mode == DisposeMode::dissolve ? QStringLiteral("flame") : QStringLiteral("trash");
}

QIcon recentIcon(QMenu& menu, const QString& symbol, TrayMenuForm form) {
  // The style and the application give a menu its colours only once it is polished.
  menu.ensurePolished();
  const QPalette& colours = menu.palette();
  const QColor text = colours.color(QPalette::Active, menu.foregroundRole());
  if (form == TrayMenuForm::popup) return Symbols::icon(symbol, text);
  // The panel draws the menu in colours of its own that we do not know: its theme's icon by
  // name where it has one, else the drawn one, edged in the opposite tone so that it reads on
  // light and dark menus alike.
  return Symbols::edged(symbol, text, colours.color(QPalette::Active, menu.backgroundRole()));
}

}  // namespace

QString itemTitle(const QString& name) {
  QString line = name;
  for (QChar& c : line) {
    // A tab in an action's text would start the shortcut column and a line break would split the
    // title, so control characters become spaces.
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  }
  // Shortened first, so the budget counts what is seen and no cut falls inside a doubled
  // ampersand. “Salt & Ash” becomes “Salt && Ash”, which the menu shows with one; left single, it
  // would mark a mnemonic.
  return elidedMiddle(line, kTitleBudget).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QMenu* recentMenu(QMenu& parent, const TrayMenuSources& sources, const TrayMenuActions& actions,
                  TrayMenuForm form) {
  auto* menu =
      new QMenu(QCoreApplication::translate("emberpot::TrayMenu", "Recent Sacrifices"), &parent);
  menu->setToolTipsVisible(true);
  const QList<Sacrifice>& recent = sources.ledger.recent();
  if (recent.isEmpty()) {
    addLabel(*menu,
             QCoreApplication::translate("emberpot::TrayMenu", "Nothing has been sacrificed yet"));
    return menu;
  }
  for (const Sacrifice& record : recent.first(std::min<qsizetype>(kRecentShown, recent.size()))) {
    const auto restore = actions.restore;
    // The record is copied into the handler, since the ledger's list may change before the item is
    // chosen.
    QAction* item = addItem(*menu, itemTitle(record.name), [restore, record] {
      if (restore) restore({record});
    });
    const QString symbol = recentSymbol(record);
    item->setIcon(recentIcon(*menu, symbol, form));
    item->setProperty(kSymbolProperty, symbol);
    item->setEnabled(record.canRestore());
    if (record.canRestore()) {
      // original is dereferenced without a test of its own, so canRestore must be true only for
      // records that have one.
      const QByteArray folder = FileUrl::parentPath(FileUrl::path(*record.original));
      item->setToolTip(QCoreApplication::translate("emberpot::TrayMenu", "Put Back to %1")
                           .arg(QString::fromUtf8(folder)));
    }
  }
  return menu;
}

void build(QMenu& menu, const TrayMenuSources& sources, const TrayMenuActions& actions,
           TrayMenuForm form) {
  // clear does not delete the submenus, whose actions belong to them and not to this menu; without
  // this each rebuild would leave two more behind. They are listed before new ones are added.
  // Deletion is immediate, so build must not run from a handler of one of the menu's own items.
  const QList<QMenu*> previous = menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
  menu.clear();
  qDeleteAll(previous);

  addStats(menu, sources, form);
  menu.addSeparator();

  addHeader(menu, QCoreApplication::translate("emberpot::TrayMenu", "Quick Actions"), form);
  addItem(menu, QCoreApplication::translate("emberpot::TrayMenu", "Feed Copied Files"),
          [sources, actions] { feedCopiedFiles(sources, actions); });
  UndoHistory& undo = sources.undo;
  QAction* putBack = addItem(
      menu,
      //: %1 is what the last batch was called (“Sacrifice”, “Sacrifice of 3 Items”).
      undo.canUndo() ? QCoreApplication::translate("emberpot::TrayMenu", "Put Back %1")
                           .arg(itemTitle(undo.stack().undoText()))
                     : QCoreApplication::translate("emberpot::TrayMenu", "Put Back Last Sacrifice"),
      [&undo] { undo.undoOrBeep(); });
  putBack->setEnabled(undo.canUndo());
  addItem(menu, QCoreApplication::translate("emberpot::TrayMenu", "Test the Flames"),
          actions.testFlames);
  addItem(menu, QCoreApplication::translate("emberpot::TrayMenu", "Open the Bin"), actions.openBin);
  menu.addMenu(recentMenu(menu, sources, actions, form));
  menu.addSeparator();

  Settings& settings = sources.settings;
  //: A heading in the tray menu, over the toggles.
  addHeader(menu, QCoreApplication::translate("emberpot::TrayMenu", "Settings"), form);
  const bool dissolving = settings.mode() == DisposeMode::dissolve;
  addToggle(menu, QCoreApplication::translate("emberpot::TrayMenu", "Dissolve forever"), dissolving,
            [&settings] {
              // Flips the setting as it stands at the click, not the value seen at build: if the
              // mode became dissolve after the menu was built for bin, choosing the item sets bin.
              settings.setMode(settings.mode() == DisposeMode::dissolve ? DisposeMode::bin
                                                                        : DisposeMode::dissolve);
            });
  // Decided at build, so the item appears or goes with the first rebuild after the mode is
  // switched.
  if (dissolving) {
    addToggle(menu,
              kIndent + QCoreApplication::translate("emberpot::TrayMenu", "Ask before dissolving"),
              settings.confirmDissolve(),
              [&settings] { settings.setConfirmDissolve(!settings.confirmDissolve()); });
  }
  addToggle(menu, QCoreApplication::translate("emberpot::TrayMenu", "Sizzle sound"),
            settings.sound(), [&settings] { settings.setSound(!settings.sound()); });
  addToggle(menu, QCoreApplication::translate("emberpot::TrayMenu", "Flames rise above the tile"),
            settings.escapeDock(), [&settings] { settings.setEscapeDock(!settings.escapeDock()); });
  addToggle(menu,
            QCoreApplication::translate("emberpot::TrayMenu",
                                        "Delete in the file manager feeds the cauldron"),
            settings.captureFinderDelete(),
            [&settings] { settings.setCaptureFinderDelete(!settings.captureFinderDelete()); });
  menu.addMenu(skinMenu(menu, sources.progression));
  // This can lead to the removal of the very menu whose handler is running, so that removal has to
  // be deferred, as MenuBar::removeItem does with deleteLater.
  addItem(menu, QCoreApplication::translate("emberpot::TrayMenu", "Hide Tray Icon"),
          [&settings] { settings.setShowMenuBarIcon(false); });
  menu.addSeparator();

  addItem(menu, QCoreApplication::translate("emberpot::TrayMenu", "Open Emberpot…"),
          actions.showStats);
  addItem(menu, QCoreApplication::translate("emberpot::TrayMenu", "Check for Updates…"),
          actions.checkForUpdates);
  addItem(menu, QCoreApplication::translate("emberpot::TrayMenu", "Quit Emberpot"), actions.quit);
}

}  // namespace emberpot::TrayMenu
