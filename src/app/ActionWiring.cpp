/*
 * Turns commands from the tray menu, the main window, its pages and the launcher into calls on
 * AppDelegate, its parts or the dock. menuBar() and furnish() hand out closures that run later,
 * when an item is used, and ask m_app for its parts at that moment. The closures capture this
 * object, so it has to be there for as long as a menu or page can call them. The alerts raised
 * here go through the app's gate.
 */
#include "app/ActionWiring.h"

#include <QApplication>

#include "app/AppDelegate.h"
#include "app/MainMenu.h"
#include "app/OwnFileManagerActions.h"
#include "app/ProbeRun.h"
#include "app/UpdateCheck.h"
#include "dock/Dock.h"
#include "menubar/ClipboardFiles.h"
#include "menubar/MenuBar.h"
#include "menubar/OpenBin.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/FileManagerActions.h"
#include "platform/LoginItem.h"
#include "platform/ThumbnailService.h"
#include "platform/TrayHost.h"
#include "platform/linux/WaylandClipboardReader.h"
#include "platform/linux/WindowActivation.h"
#include "platform/linux/X11ClipboardReader.h"
#include "progression/Progression.h"
#include "sound/Sizzle.h"
#include "window/AchievementsPage.h"
#include "window/HistoryPage.h"
#include "window/LoginToggle.h"
#include "window/SettingsPage.h"
#include "window/SkinsPage.h"
#include "window/StatsWindow.h"

namespace emberpot {

// AppDelegate makes this object inside its own constructor, before its window controller exists,
// so only the references are kept here and nothing is called on the app.
ActionWiring::ActionWiring(AppDelegate& app, const PlatformServices& services, Timers& timers,
                           Dock& dock)
    : m_app(app), m_services(services), m_timers(timers), m_dock(dock) {}

// Defined here because the header only forward-declares MenuBar, and the unique_ptr needs the
// complete type to delete it.
ActionWiring::~ActionWiring() = default;

// The first call builds the menu and later calls return the same one. Whether it is visible is
// left to the caller.
MenuBar& ActionWiring::menuBar() {
  if (!m_menuBar) {
    TrayMenuActions actions;
    // Shared by the menu's items; reads under way end with the last of them.
    auto clipboardFiles = std::make_shared<ClipboardFiles>(
        WaylandClipboardReader::forSession(), std::make_unique<X11ClipboardReader>(),
        [this](const AlertRequest& request) { m_app.gate().show(request); });
    // Holding the shared_ptr by value keeps the reader alive as long as the menu's callback. A
    // unique_ptr would not do, since a std::function must be copyable.
    actions.copiedFiles = [clipboardFiles](const ClipboardFiles::Done& done) {
      clipboardFiles->fetch(done);
    };
    actions.consume = [this](const QList<QUrl>& urls, bool fromFinder) {
      m_app.consume(urls, fromFinder);
    };
    actions.testFlames = [this] { testFlames(); };
    actions.openBin = [this] { OpenBin::open(&m_app); };
    actions.restore = [this](const QList<Sacrifice>& records) { m_app.restore(records); };
    actions.showStats = [this] { m_app.showStats(); };
    actions.checkForUpdates = [this] {
      UpdateCheck::check(&m_app, QCoreApplication::applicationVersion(),
                         [this](const AlertRequest& request) { m_app.gate().show(request); });
    };
    actions.quit = [] { QApplication::quit(); };
    m_menuBar = std::make_unique<MenuBar>(
        TrayMenuSources{m_app.ledger(), m_app.settings(), m_app.progression(), m_app.undoHistory(),
                        *m_services.clock, *m_services.alerts},
        std::move(actions), m_services.trayHost.get());
  }
  return *m_menuBar;
}

// Only History is built at once. Settings, Achievements and Skins are registered as makers, so
// what their closures capture must still be valid when the tab is first opened.
void ActionWiring::furnish(StatsWindow& window) {
  window.setPermissionProbes(&Probe::sessionAccessible, [this] { return m_app.automation(); });
  // The pages not shown first are made when they are first looked at.
  window.setPageMaker(StatsWindow::Tab::settings, [this, shell = &window]() -> QWidget* {
    SettingsPage::Actions settingsActions;
    // Both callbacks share this one object, and it lives on in them after the maker returns.
    std::shared_ptr<FileManagerActions> actions = ownFileManagerActions();
    settingsActions.actionsAdded = [actions] { return actions->installed(); };
    settingsActions.addActions = [actions] { return actions->install(); };
    auto* settingsPage = new SettingsPage(m_app.settings(), *shell, std::move(settingsActions));
    settingsPage->setTrayHost(m_services.trayHost.get());
    // Without a login item service the page simply has no such toggle.
    if (m_services.loginItem) {
      new LoginToggle(*settingsPage->addToggle(LoginToggle::tr(LoginToggle::kTitle)),
                      *m_services.loginItem, [this](const QString& reason) {
                        AlertRequest request;
                        request.style = AlertRequest::Style::warning;
                        request.message =
                            AppDelegate::tr("Emberpot can't change whether it starts at login");
                        request.informative = reason;
                        m_app.gate().show(request);
                      });
    }
    return settingsPage;
  });
  // The false is fromFinder: files dropped on the window are fed like those opened through
  // AppDelegate::open.
  QObject::connect(&window, &StatsWindow::filesDropped, &m_app,
                   [this](const QList<QUrl>& urls) { m_app.consume(urls, false); });

  HistoryPage::Actions history;
  history.restore = [this](const QList<Sacrifice>& records) { m_app.restore(records); };
  history.deleteImmediately = [this](const QList<Sacrifice>& records) {
    m_app.deleteImmediately(records);
  };
  history.test = [this] { testFlames(); };
  window.setPage(StatsWindow::Tab::history,
                 new HistoryPage(m_app.ledger(), *m_services.clock, m_timers, std::move(history)));

  MainMenuActions actions;
  // Not an alert, but it still waits its turn behind an open one.
  actions.showAbout = [this] {
    m_app.gate().whenFree([] { MainMenu::showAbout(QCoreApplication::applicationVersion()); });
  };
  actions.checkForUpdates = [this] {
    UpdateCheck::check(&m_app, QCoreApplication::applicationVersion(),
                       [this](const AlertRequest& request) { m_app.gate().show(request); });
  };
  actions.showStats = [this] { m_app.showStats(); };
  actions.showOnboarding = [this] { m_app.showOnboarding(); };
  actions.hide = &MainMenu::hideWindows;
  actions.quit = [] { QApplication::quit(); };
  // Progress is changed before the window is brought up, so it comes up with the new state;
  // resetting below keeps the same order.
  actions.unlockEverything = [this] {
    m_app.progression().unlockAll();
    m_app.showStats();
  };
  actions.resetProgress = [this] {
    m_app.progression().reset();
    m_app.showStats();
  };
  // A stored false and no value are different cases: false is kept and hides the debug menu, while
  // a key that yields no boolean is discarded and then counts as false.
  const std::optional<bool> debugMenu = m_services.defaults->boolean(AppDelegate::kDebugMenuKey);
  if (!debugMenu) m_services.defaults->discard(AppDelegate::kDebugMenuKey);
  MainMenu::build(window, m_app.undoHistory(), actions, debugMenu.value_or(false));

  window.setPageMaker(StatsWindow::Tab::achievements,
                      [this] { return new AchievementsPage(m_app.progression()); });
  window.setPageMaker(StatsWindow::Tab::skins,
                      [this] { return new SkinsPage(m_app.progression()); });
}

// Goes straight to the animator and past the intake pipeline, so no batch starts and no record is
// made. The sound setting is read on each call.
void ActionWiring::testFlames() {
  m_dock.animator().play({m_services.thumbnails->iconForType(QStringLiteral("application/pdf"))});
  if (m_app.settings().sound()) Sizzle::shared().play();
}

// The names compared here must match those in actionNames(), which the bus is given as the list of
// actions.
void ActionWiring::performAction(const QString& action, const QByteArray& startupId) {
  if (action == QLatin1String("show")) {
    m_app.showStats(startupId);
    return;
  }
  // "show" has returned by now, passing its startup id on to the window. Nothing below takes the
  // id, so the launcher's notice is ended here, for an unknown name too, which otherwise does
  // nothing.
  WindowActivation::endStartup(startupId);
  if (action == QLatin1String("put-back-last")) m_app.undoHistory().undoOrBeep();
  if (action == QLatin1String("test-flames")) testFlames();
  if (action == QLatin1String("quit")) QApplication::quit();
}

}  // namespace emberpot
