#include "app/WindowController.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "app/OwnFileManagerActions.h"
#include "app/ProbeRun.h"
#include "app/TileClearance.h"
#include "dock/Dock.h"
#include "finder/FolderAccess.h"
#include "onboarding/OnboardingView.h"
#include "onboarding/OnboardingWindow.h"
#include "platform/Defaults.h"
#include "platform/FileManagerActions.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/WindowActivation.h"
#include "window/StatsWindow.h"

namespace emberpot {

namespace {

bool showing(const QWidget* window) {
  return window && window->isVisible() && !window->isMinimized();
}

}  // namespace

WindowController::WindowController(WindowSources sources, std::function<void(StatsWindow&)> furnish,
                                   QObject* parent)
    : QObject(parent), m_sources(std::move(sources)), m_furnish(std::move(furnish)) {}

WindowController::~WindowController() = default;

void WindowController::saveOnQuit() {
  if (m_statsWindow) {
    // Saved once here: the window's own hide while it is destroyed must not save it again.
    m_statsWindow->removeEventFilter(this);
    if (m_statsWindow->isVisible()) saveWindowFrame();
  }
}

void WindowController::createStatsWindow() {
  // On the Dock's clock, so that the window's cauldron and the tile's wake the app together.
  m_statsWindow =
      std::make_unique<StatsWindow>(m_sources.ledger, m_sources.settings, m_sources.progression(),
                                    m_sources.clock, m_sources.dock.clock());
  StatsWindow& window = *m_statsWindow;
  m_furnish(window);
  Defaults& defaults = m_sources.defaults;
  const std::optional<QByteArray> frame = defaults.data(kWindowFrameKey);
  if (!frame || !window.restoreGeometry(*frame)) {
    // Saved junk is not written back with every later change.
    defaults.discard(kWindowFrameKey);
    window.resize(window.defaultSize());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect centred(QPoint(), window.size());
      centred.moveCenter(screen->availableGeometry().center());
      window.move(centred.topLeft());
    }
  }
  // Closing only hides the window; its frame is kept for the next showing and the next run.
  window.installEventFilter(this);
}

bool WindowController::eventFilter(QObject* watched, QEvent* event) {
  // Hidden means closed, hidden from the menu or minimised: the frame is worth keeping then.
  if (m_statsWindow && watched == m_statsWindow.get() && event->type() == QEvent::Hide) {
    saveWindowFrame();
  }
  return QObject::eventFilter(watched, event);
}

void WindowController::saveWindowFrame() {
  m_sources.defaults.setData(kWindowFrameKey, m_statsWindow->saveGeometry());
}

void WindowController::showStats(const QByteArray& startupId) {
  if (!m_statsWindow) createStatsWindow();
  StatsWindow& window = *m_statsWindow;
  // A frame saved on a monitor that is gone comes back wholly on a screen that is here.
  if (window.isMinimized()) window.showNormal();
  m_sources.dock.clearance().show(window);
  WindowActivation::present(window, startupId);
}

void WindowController::createOnboardingWindow() {
  OnboardingServices services;
  services.accessible = &Probe::sessionAccessible;
  std::shared_ptr<FileManagerActions> actions = ownFileManagerActions();
  services.actionsAdded = [actions] { return actions->installed(); };
  services.addActions = [actions] { return actions->install(); };
  services.keysBound = [actions] { return actions->keysBound(); };
  services.setKeys = [actions](bool bind) {
    return bind ? actions->bindKeys() : actions->unbindKeys();
  };
  m_folderProbeFs = std::make_shared<PosixFileSystem>();
  services.probeFolders = [this](QObject* context, Onboarding::FoldersCompletion completion) {
    FolderAccess::probe(
        m_sources.defaults, m_folderProbeFs, context,
        [completion](const FolderAccess::Result& listed) {
          // A folder that could not be listed is either not there or not ours
          // to read; the page tells the two apart.
          Onboarding::Folders folders;
          for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
            const QByteArray path = FolderAccess::standardLocation(it.key());
            folders.insert(it.key(), it.value() ? Onboarding::FolderState::readable
                                     : !path.isEmpty() && QFileInfo::exists(QFile::decodeName(path))
                                         ? Onboarding::FolderState::unreadable
                                         : Onboarding::FolderState::missing);
          }
          completion(folders);
        });
  };
  services.openFolderSettings = [] { FolderAccess::openSettings(); };

  auto* view = new OnboardingView(m_sources.defaults, m_sources.timers, std::move(services),
                                  [this] { finishOnboarding(); });
  m_onboardingWindow = std::make_unique<OnboardingWindow>(view);
  OnboardingWindow& window = *m_onboardingWindow;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect centred(QPoint(), window.size());
    centred.moveCenter(screen->availableGeometry().center());
    window.move(centred.topLeft());
  }
}

void WindowController::showOnboarding(const QByteArray& startupId) {
  if (!m_onboardingWindow) createOnboardingWindow();
  OnboardingWindow& window = *m_onboardingWindow;
  m_sources.dock.clearance().show(window);
  WindowActivation::present(window, startupId);
}

void WindowController::finishOnboarding() {
  m_sources.defaults.setBoolean(kOnboardedKey, true);
  m_onboardingWindow->close();
  showStats();
}

void WindowController::reopen() {
  if (!showing(m_statsWindow.get()) && !showing(m_onboardingWindow.get())) showStats();
}

void WindowController::activate(const QByteArray& startupId) {
  // The welcome window keeps its place while it is what the user has open.
  if (showing(m_onboardingWindow.get()) && !showing(m_statsWindow.get())) {
    showOnboarding(startupId);
  } else {
    showStats(startupId);
  }
}

}  // namespace emberpot
