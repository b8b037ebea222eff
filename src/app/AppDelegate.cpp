#include "app/AppDelegate.h"

#include <QApplication>
#include <QTimer>

#include "app/ActionNames.h"
#include "app/ActionWiring.h"
#include "app/AfterFirstFrame.h"
#include "app/BatchPictures.h"
#include "app/BatchRecords.h"
#include "app/FinderCapture.h"
#include "app/ProgressionSlots.h"
#include "app/WindowController.h"
#include "common/FileUrl.h"
#include "dock/Dock.h"
#include "dock/WindowIcon.h"
#include "menubar/MenuBar.h"
#include "platform/Alerts.h"
#include "platform/AudioOutput.h"
#include "platform/Bin.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/FileManagerSelection.h"
#include "platform/FileSystem.h"
#include "platform/KeyEventTap.h"
#include "platform/LoginItem.h"
#include "platform/Notifier.h"
#include "platform/ThumbnailService.h"
#include "platform/TrayHost.h"
#include "platform/linux/ApplicationBus.h"
#include "platform/linux/HistoryBus.h"
#include "platform/linux/ProcessMemory.h"
#include "platform/linux/QtTimers.h"
#include "platform/linux/WindowActivation.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/RecordsByPath.h"
#include "sound/Sizzle.h"
#include "window/StatsWindow.h"

namespace emberpot {

AppDelegate::AppDelegate(PlatformServices services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_settings(*m_services.defaults),
      m_ledger(*m_services.defaults, *m_services.clock),
      m_work(ApplicationBus::kServiceName + QStringLiteral(".work")),
      m_gate(*m_services.alerts),
      m_pipeline(m_settings, m_gate, {*m_services.bin, *m_services.fs}, m_work, *m_services.clock),
      m_putBack(m_ledger, m_gate, {*m_services.bin, *m_services.fs}, m_work),
      m_undo(*m_services.alerts,
             [this](const RestorableRecords& records) { m_putBack.restoreBatch(records); }) {
  Sizzle::shared().setOutput(m_services.audio.get());
  m_timers = std::make_unique<QtTimers>();
  m_dock =
      std::make_unique<Dock>(m_settings, *m_services.defaults, *m_services.thumbnails, *m_timers);
  m_actions = std::make_unique<ActionWiring>(*this, m_services, *m_timers, *m_dock);
  m_windows = std::make_unique<WindowController>(
      WindowSources{m_ledger, m_settings, *m_services.defaults, *m_services.clock, *m_timers,
                    *m_dock, [this]() -> Progression& { return progression(); }},
      [this](StatsWindow& window) { furnishStatsWindow(window); });
  connect(m_dock.get(), &Dock::filesDropped, this, &AppDelegate::open);
  connect(m_dock.get(), &Dock::clicked, this, &AppDelegate::reopen);
  if (m_services.notifier) {
    connect(m_services.notifier.get(), &Notifier::activated, this, [this] { showStats(); });
  }
  m_pipeline.setStore(m_services.defaults.get());
  // Memory freed is given back to the system, off the main thread: what a finished batch held,
  // once the batch is gone everywhere; what a Put Back held (a batch's records, made one by
  // one); what the flames held, once they are over (a swarm's pictures are megabytes).
  const auto returnFreed = [this] { m_work.async(&ProcessMemory::returnFreed); };
  connect(&m_pipeline, &IntakePipeline::batchCompleted, this, returnFreed, Qt::QueuedConnection);
  connect(&m_putBack, &PutBack::finished, this, returnFreed);
  connect(&m_dock->animator(), &DockIconAnimator::finished, this, returnFreed);
  m_services.defaults->setWriteFailureHandler(
      [this](const QString& fileName, const QString& reason) {
        reportUnsavedHistory(fileName, reason);
      });
  installSlots();
  setUpFinderHotkey();
}

void AppDelegate::setUpFinderHotkey() {
  m_capture = std::make_unique<FinderCapture>(
      m_services.keyTap.get(), m_services.fileManagerSelection.get(), m_services.textFocus.get(),
      *m_timers, m_settings, m_pipeline, m_putBack, m_undo, m_gate, *m_services.alerts);
}

AutomationStatus AppDelegate::automation() const { return m_capture->automation(); }

void AppDelegate::explainAutomation() { m_capture->explainAutomation(); }

void AppDelegate::reportUnsavedHistory(const QString& fileName, const QString& reason) {
  AlertRequest request;
  request.style = AlertRequest::Style::warning;
  request.message = tr("Emberpot can't save its history to %1: %2.").arg(fileName, reason);
  request.informative =
      tr("Feeding still works. What happens now is remembered while Emberpot runs, and "
         "saved as soon as the file can be written again.");
  // Told after the write that failed has returned, and never inside another alert.
  QTimer::singleShot(0, this, [this, request] { showAlert(request); });
}

AppDelegate::~AppDelegate() {
  m_windows->saveOnQuit();
  // Let a batch under way finish its disk work before the services it uses go away, and
  // record it: its completion would never come.
  m_pipeline.recordUnfinished();
  m_work.waitUntilIdle();
  Sizzle::shared().setOutput(nullptr);
}

void AppDelegate::installSlots() {
  IntakeSlots& hooks = m_pipeline.intakeSlots();
  hooks.sound = [this](const Batch&) {
    if (m_settings.sound()) Sizzle::shared().play();
  };
  hooks.undo = [this](Batch& batch) { m_undo.registerBatch(std::move(batch.restorable)); };
  m_undo.setShowAlert([this](const AlertRequest& request) { showAlert(request); });
  // The pictures set the success slot; the records and the progression add theirs after them.
  BatchPictures::install(
      hooks, *m_services.thumbnails, *m_timers, *m_services.fs,
      [dock = m_dock.get()](const auto& pictures) { dock->animator().play(pictures); });
  BatchRecords::install(hooks, m_ledger);
  ProgressionSlots::install(
      hooks, [this]() -> Progression& { return progression(); }, *m_services.fs);
}

// Created once and never replaced here, so the references handed to pages, tray and window stay
// valid. Starting over goes through reset() on the same object.
Progression& AppDelegate::progression() {
  if (!m_progression) {
    // The ledger's totals seed a first launch.
    m_progression = std::make_unique<Progression>(*m_services.defaults, *m_services.clock,
                                                  m_services.notifier.get(), &m_ledger);
  }
  return *m_progression;
}

QStringList AppDelegate::actions() { return actionNames(); }

void AppDelegate::attach(ApplicationBus& bus) {
  bus.setActions(actions());
  // Queued: the caller's reply means "taken", and must not wait for the questions the batch
  // may ask (a later run would time out and report files as refused that are then fed).
  connect(&bus, &ApplicationBus::openRequested, this, &AppDelegate::openPaths,
          Qt::QueuedConnection);
  // Files fed show no window: the launcher's notice of the start ends all the same.
  connect(&bus, &ApplicationBus::openRequested, this,
          [](const QList<QByteArray>&, const QList<QUrl>&, const QByteArray& startupId) {
            WindowActivation::endStartup(startupId);
          });
  connect(&bus, &ApplicationBus::actionRequested, this, &AppDelegate::performAction);
  connect(&bus, &ApplicationBus::activateRequested, this, &AppDelegate::activate,
          Qt::QueuedConnection);
}

void AppDelegate::attach(HistoryBus& history) {
  history.records = [this] {
    QList<Sacrifice> records = m_ledger.recent();
    std::stable_sort(records.begin(), records.end(),
                     [](const Sacrifice& a, const Sacrifice& b) { return a.date > b.date; });
    return records;
  };
  history.putBack = [this](const QByteArrayList& paths, const HistoryBus::Done& done) {
    const RecordsByPath::Selection chosen = RecordsByPath::select(m_ledger.recent(), paths);
    QByteArrayList failed = chosen.unmatched;
    QStringList reasons(failed.size(), tr("no record of it that can be put back"));
    if (chosen.records.isEmpty()) {
      done(failed, reasons);
      return;
    }
    // Each record's outcome is in the ledger once the call's file work is done.
    auto finished = std::make_shared<QMetaObject::Connection>();
    auto report = [this, finished, chosen, failed, reasons, done]() mutable {
      disconnect(*finished);
      for (const Sacrifice& asked : chosen.records) {
        const std::optional<Sacrifice> now = m_ledger.find(asked.id);
        if (now && now->restored) continue;
        failed.append(FileUrl::path(*asked.original));
        reasons.append(now && now->lost == true ? tr("no longer in the Bin")
                                                : tr("could not be put back"));
      }
      done(failed, reasons);
    };
    *finished = connect(&m_putBack, &PutBack::finished, this, report);
    if (!m_putBack.restore(chosen.records)) report();
  };
}

void AppDelegate::launch() {
  progression();  // restores the chosen skin before anything is drawn
  followAppIcon();
  m_dock->start();
  // The status item follows the setting from now on, starting with its current value, once the
  // first windows are on the screen: looking for the panel's tray waits for the bus.
  m_afterFirstFrame = std::make_unique<AfterFirstFrame>(
      [this] {
        menuBar().setVisible(m_settings.showMenuBarIcon());
        connect(&m_settings, &Settings::showMenuBarIconChanged, this,
                [this](bool shown) { menuBar().setVisible(shown); });
      },
      std::chrono::seconds(1));
  // A first launch introduces itself; later ones open the window, unless files were dropped
  // on the tile to start the app or the session started it.
  const std::optional<bool> onboarded = m_services.defaults->boolean(kOnboardedKey);
  if (!onboarded) m_services.defaults->discard(kOnboardedKey);
  if (!onboarded.value_or(false)) {
    showOnboarding();
  } else if (!m_receivedFilesAtLaunch && !m_startedInBackground) {
    showStats();
  }
}

// The lambda is copied into both connections, so what was last shown lives in members that all
// copies share. It is called once directly because the signals only report changes.
void AppDelegate::followAppIcon() {
  const auto show = [this] {
    // A stored skin name that is no longer known falls back to iron.
    const Skin skin = Skin::named(progression().progress().skin).value_or(Skin::iron());
    const bool badge = m_settings.mode() == DisposeMode::dissolve;
    // Every window without an icon of its own shows this one; it is sent to the window
    // manager again only when the skin or the badge changed.
    if (m_appIconSkin == skin.id && m_appIconBadge == badge) return;
    m_appIconSkin = skin.id;
    m_appIconBadge = badge;
    QApplication::setWindowIcon(WindowIcon::icon(skin, badge));
  };
  show();
  connect(&progression(), &Progression::progressChanged, this, show);
  connect(&m_settings, &Settings::modeChanged, this, show);
}

MenuBar& AppDelegate::menuBar() { return m_actions->menuBar(); }

void AppDelegate::furnishStatsWindow(StatsWindow& window) { m_actions->furnish(window); }

void AppDelegate::showStats(const QByteArray& startupId) { m_windows->showStats(startupId); }

void AppDelegate::showOnboarding(const QByteArray& startupId) {
  m_windows->showOnboarding(startupId);
}

void AppDelegate::reopen() { m_windows->reopen(); }

void AppDelegate::activate(const QByteArray& startupId) { m_windows->activate(startupId); }

void AppDelegate::showAlert(const AlertRequest& request) { m_gate.show(request); }

// For files given to the tile. The flag is read only by launch; later calls set it again without
// effect.
void AppDelegate::open(const QList<QUrl>& urls) {
  m_receivedFilesAtLaunch = true;
  consume(urls, false);
}

void AppDelegate::openPaths(const QList<QByteArray>& paths, const QList<QUrl>& refused) {
  m_receivedFilesAtLaunch = true;
  m_pipeline.consumePaths(paths, false);
  consume(refused, false);
}

void AppDelegate::consume(const QList<QUrl>& urls, bool fromFinder) {
  m_pipeline.consume(urls, fromFinder);
}

void AppDelegate::restore(const QList<Sacrifice>& records) { m_putBack.restore(records); }

void AppDelegate::deleteImmediately(const QList<Sacrifice>& records) {
  m_putBack.deleteImmediately(records);
}

void AppDelegate::testFlames() { m_actions->testFlames(); }

void AppDelegate::performAction(const QString& action, const QByteArray& startupId) {
  m_actions->performAction(action, startupId);
}

}  // namespace emberpot
