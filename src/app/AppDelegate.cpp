#include "app/AppDelegate.h"

#include "app/BatchPictures.h"
#include "app/BatchRecords.h"
#include "dock/Dock.h"
#include "finder/FinderHotkey.h"
#include "platform/FileManagerSelection.h"
#include "platform/KeyEventTap.h"
#include "platform/ThumbnailService.h"
#include "platform/Alerts.h"
#include "platform/AudioOutput.h"
#include "platform/linux/ApplicationBus.h"
#include "platform/Bin.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/FileSystem.h"
#include "platform/Notifier.h"

#include "progression/Progression.h"
#include "app/ProgressionSlots.h"
#include "records/Ledger.h"
#include "sound/Sizzle.h"

#include "app/FitOnScreen.h"
#include "app/MainMenu.h"
#include "app/Probe.h"
#include "app/UpdateCheck.h"
#include "platform/linux/QtTimers.h"
#include "window/StatsWindow.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

namespace emberpot {

AppDelegate::AppDelegate(PlatformServices services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_settings(*m_services.defaults),
      m_ledger(*m_services.defaults, *m_services.clock),
      m_work(ApplicationBus::kServiceName + QStringLiteral(".work")),
      m_pipeline(m_settings, *m_services.alerts, {*m_services.bin, *m_services.fs}, m_work,
                 *m_services.clock),
      m_putBack(m_ledger, *m_services.alerts, {*m_services.bin, *m_services.fs}, m_work),
      m_undo(*m_services.alerts, [this](const QList<Sacrifice>& records) { restore(records); }) {
  Sizzle::shared().setOutput(m_services.audio.get());
  m_dock = std::make_unique<Dock>(m_settings, *m_services.defaults, *m_services.thumbnails);
  connect(m_dock.get(), &Dock::filesDropped, this, &AppDelegate::open);
  connect(m_dock.get(), &Dock::clicked, this, &AppDelegate::reopen);
  if (m_services.notifier) {
    connect(m_services.notifier.get(), &Notifier::activated, this, &AppDelegate::showStats);
  }
  m_timers = std::make_unique<QtTimers>();
  m_pipeline.setStore(m_services.defaults.get());
  m_services.defaults->setWriteFailureHandler(
      [this](const QString& fileName, const QString& reason) { reportUnsavedHistory(fileName, reason); });
  installSlots();
  setUpFinderHotkey();
}

void AppDelegate::setUpFinderHotkey() {
  if (!m_services.keyTap || !m_services.fileManagerSelection) return;
  m_finderHotkey = std::make_unique<FinderHotkey>(*m_services.keyTap, *m_services.fileManagerSelection);
  FinderHotkey& hotkey = *m_finderHotkey;
  hotkey.onTrigger = [this](const QList<QUrl>& urls) { consume(urls, true); };
  hotkey.onAutomationDenied = [this] { explainAutomation(); };
  hotkey.onUndo = [this] { m_undo.undoOrBeep(); };
  hotkey.beep = [this] { m_services.alerts->beep(); };
  // Whenever nothing is left for the next Ctrl+Z in the file manager to undo here, it goes to
  // the file manager again.
  IntakeSlots& hooks = m_pipeline.intakeSlots();
  const auto disarmFromFinder = [this](const Batch& batch) {
    if (batch.fromFinder) m_finderHotkey->disarm();
  };
  hooks.declined = disarmFromFinder;
  hooks.dissolving = disarmFromFinder;
  hooks.undo = [this](Batch& batch) {
    if (!m_undo.registerBatch(batch.records) && batch.fromFinder) m_finderHotkey->disarm();
  };
  m_putBack.putBackSlot = [this] { m_finderHotkey->disarm(); };

  const auto follow = [this](bool capture) {
    if (capture) {
      m_finderHotkey->start();
    } else {
      m_finderHotkey->stop();
    }
  };
  connect(&m_settings, &Settings::captureFinderDeleteChanged, this, follow);
  follow(m_settings.captureFinderDelete());
}

void AppDelegate::explainAutomation() {
  AlertRequest request;
  request.message = QStringLiteral("Emberpot can't see what's selected in the file manager");
  const QString missing = m_finderHotkey ? m_finderHotkey->automationMissing() : QString();
  request.informative =
      (missing.isEmpty() ? QString() : missing + QLatin1Char(' ')) + QStringLiteral("Or turn off ") +
      QLatin1Char('"') + QStringLiteral("Delete in the file manager feeds the cauldron") + QLatin1Char('"') +
      QStringLiteral(" in the Emberpot window.");
  showAlert(request);
}

void AppDelegate::reportUnsavedHistory(const QString& fileName, const QString& reason) {
  AlertRequest request;
  request.style = AlertRequest::Style::warning;
  request.message = QStringLiteral("Emberpot can't save its history to %1: %2.").arg(fileName, reason);
  request.informative =
      QStringLiteral("Feeding still works. What happens now is remembered while Emberpot runs, and "
                     "saved as soon as the file can be written again.");
  // Told after the write that failed has returned, and never inside another alert.
  QTimer::singleShot(0, this, [this, request] { showAlert(request); });
}

AppDelegate::~AppDelegate() {
  if (m_statsWindow) {
    // Saved once here: the window's own hide while it is destroyed must not save it again.
    m_statsWindow->removeEventFilter(this);
    if (m_statsWindow->isVisible()) saveWindowFrame();
  }
  // Let a batch under way finish its disk work before the services it uses go away.
  m_work.waitUntilIdle();
  Sizzle::shared().setOutput(nullptr);
}

void AppDelegate::installSlots() {
  IntakeSlots& hooks = m_pipeline.intakeSlots();
  hooks.sound = [this](const Batch&) {
    if (m_settings.sound()) Sizzle::shared().play();
  };
  hooks.records = [this](Batch& batch) {
    batch.records = BatchRecords::make(batch);
    m_ledger.record(batch.records);
  };
  hooks.undo = [this](Batch& batch) { m_undo.registerBatch(batch.records); };
  // The pictures set the success slot; the progression then adds its offering after them.
  BatchPictures::install(hooks, *m_services.thumbnails, *m_services.fs,
                         [dock = m_dock.get()](const auto& pictures) {
                           dock->animator().play(pictures);
                         });
  ProgressionSlots::install(
      hooks, [this]() -> Progression& { return progression(); }, *m_services.fs);
}

Progression& AppDelegate::progression() {
  if (!m_progression) {
    // The ledger's totals seed a first launch.
    m_progression = std::make_unique<Progression>(*m_services.defaults, *m_services.clock,
                                                  m_services.notifier.get(), &m_ledger);
  }
  return *m_progression;
}

QStringList AppDelegate::actions() {
  return {QStringLiteral("show"), QStringLiteral("put-back-last"), QStringLiteral("test-flames"),
          QStringLiteral("quit")};
}

void AppDelegate::attach(ApplicationBus& bus) {
  bus.setActions(actions());
  // Queued: the caller's reply means "taken", and must not wait for the questions the batch
  // may ask (a later run would time out and report files as refused that are then fed).
  connect(&bus, &ApplicationBus::openRequested, this, &AppDelegate::open, Qt::QueuedConnection);
  connect(&bus, &ApplicationBus::actionRequested, this, &AppDelegate::performAction);
  connect(&bus, &ApplicationBus::activateRequested, this, &AppDelegate::reopen, Qt::QueuedConnection);
}

void AppDelegate::launch() {
  progression();  // restores the chosen skin before anything is drawn
  m_dock->start();
  // A first launch introduces itself; later ones open the window, unless files were dropped
  // on the tile to start the app.
  if (!m_services.defaults->boolean(kOnboardedKey).value_or(false)) {
    showOnboarding();
  } else if (!m_receivedFilesAtLaunch) {
    showStats();
  }
}

void AppDelegate::createStatsWindow() {
  m_statsWindow = std::make_unique<StatsWindow>(m_ledger, m_settings, progression(), *m_services.clock,
                                                *m_timers);
  StatsWindow& window = *m_statsWindow;
  window.setPermissionProbes(
      [] {
        return Probe::accessibleSession(QGuiApplication::platformName(),
                                        qEnvironmentVariable("XDG_SESSION_TYPE"));
      },
      [this] {
        if (!m_finderHotkey) return StatsWindow::Automation::notAsked;
        switch (m_finderHotkey->automation()) {
          case AutomationStatus::granted: return StatsWindow::Automation::granted;
          case AutomationStatus::denied: return StatsWindow::Automation::denied;
          case AutomationStatus::notAsked: break;
        }
        return StatsWindow::Automation::notAsked;
      });
  connect(&window, &StatsWindow::filesDropped, this,
          [this](const QList<QUrl>& urls) { consume(urls, false); });

  MainMenuActions actions;
  actions.showAbout = [this] {
    showAlert(MainMenu::aboutAlert(QCoreApplication::applicationVersion()));
  };
  actions.checkForUpdates = [this] {
    UpdateCheck::check(this, QCoreApplication::applicationVersion(),
                       [this](const AlertRequest& request) { showAlert(request); });
  };
  actions.showStats = [this] { showStats(); };
  actions.showOnboarding = [this] { showOnboarding(); };
  actions.hide = [this] { m_statsWindow->hide(); };
  actions.quit = [] { QApplication::quit(); };
  actions.unlockEverything = [this] {
    progression().unlockAll();
    showStats();
  };
  actions.resetProgress = [this] {
    progression().reset();
    showStats();
  };
  MainMenu::build(window, m_undo, actions,
                  m_services.defaults->boolean(kDebugMenuKey).value_or(false));

  const QImage icon = m_dock->tile().windowIconImage();
  if (!icon.isNull()) window.setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  const std::optional<QByteArray> frame = m_services.defaults->data(kWindowFrameKey);
  if (!frame || !window.restoreGeometry(*frame)) {
    window.resize(StatsWindow::kDefaultSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect centred(QPoint(), window.size());
      centred.moveCenter(screen->availableGeometry().center());
      window.move(centred.topLeft());
    }
  }
  // Closing only hides the window; its frame is kept for the next showing and the next run.
  window.installEventFilter(this);
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
  // Hidden means closed, hidden from the menu or minimised: the frame is worth keeping then.
  if (m_statsWindow && watched == m_statsWindow.get() && event->type() == QEvent::Hide) {
    saveWindowFrame();
  }
  return QObject::eventFilter(watched, event);
}

void AppDelegate::saveWindowFrame() {
  m_services.defaults->setData(kWindowFrameKey, m_statsWindow->saveGeometry());
}

void AppDelegate::showStats() {
  if (!m_statsWindow) createStatsWindow();
  StatsWindow& window = *m_statsWindow;
  // A frame saved on a monitor that is gone comes back wholly on a screen that is here.
  if (window.isMinimized()) window.showNormal();
  window.show();
  fitOnScreen(window);
  window.raise();
  window.activateWindow();
}

void AppDelegate::showOnboarding() { showStats(); }

void AppDelegate::reopen() {
  const bool showing = m_statsWindow && m_statsWindow->isVisible() && !m_statsWindow->isMinimized();
  if (!showing) showStats();
}

void AppDelegate::showAlert(const AlertRequest& request) {
  m_pipeline.gate().whenFree([this, request] { m_pipeline.gate().run(*m_services.alerts, request); });
}

void AppDelegate::open(const QList<QUrl>& urls) {
  m_receivedFilesAtLaunch = true;
  consume(urls, false);
}

void AppDelegate::consume(const QList<QUrl>& urls, bool fromFinder) {
  m_pipeline.consume(urls, fromFinder);
}

void AppDelegate::restore(const QList<Sacrifice>& records) { m_putBack.restore(records); }

void AppDelegate::deleteImmediately(const QList<Sacrifice>& records) {
  m_putBack.deleteImmediately(records);
}

void AppDelegate::testFlames() {
  m_dock->animator().play({m_services.thumbnails->iconForType(QStringLiteral("application/pdf"))});
  if (m_settings.sound()) Sizzle::shared().play();
}

void AppDelegate::performAction(const QString& action) {
  if (action == QLatin1String("show")) showStats();
  if (action == QLatin1String("put-back-last")) m_undo.undoOrBeep();
  if (action == QLatin1String("test-flames")) testFlames();
  if (action == QLatin1String("quit")) QApplication::quit();
}

}  // namespace emberpot
