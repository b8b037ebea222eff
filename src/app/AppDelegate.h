#pragma once

#include "app/IntakePipeline.h"
#include "app/PutBack.h"
#include "app/SerialQueue.h"
#include "app/UndoHistory.h"
#include "records/Ledger.h"
#include "platform/Alerts.h"
#include "platform/FileManagerSelection.h"
#include "platform/KeyEventTap.h"
#include "records/Settings.h"

#include <QObject>
#include <QUrl>

#include <memory>

namespace emberpot {

class Alerts;
class AudioOutput;
class ApplicationBus;
class Bin;
class Clock;
class Defaults;
class Dock;
class FileSystem;
class FinderHotkey;
class Notifier;
class Progression;
class QtTimers;
class StatsWindow;
class ThumbnailService;

// The platform services the application runs on; main() makes the Linux ones.
struct PlatformServices {
  std::unique_ptr<Defaults> defaults;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Bin> bin;
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<Alerts> alerts;
  std::unique_ptr<AudioOutput> audio;  // may be null: no sound
  std::unique_ptr<Notifier> notifier;  // may be null: no notifications
  std::unique_ptr<ThumbnailService> thumbnails;
  // Both or neither: Delete in the file manager feeds the cauldron.
  std::unique_ptr<KeyEventTap> keyTap;
  std::unique_ptr<FileManagerSelection> fileManagerSelection;
};

// The application controller: owns every long-lived part and wires them together.
class AppDelegate : public QObject {
  Q_OBJECT

 public:
  explicit AppDelegate(PlatformServices services, QObject* parent = nullptr);
  ~AppDelegate() override;

  // Connects the single-instance service's requests to the controller.
  void attach(ApplicationBus& bus);

  // The launch sequence, once the event loop is about to run.
  void launch();

  // An open-file request: files on the command line, handed over by another instance, dropped.
  void open(const QList<QUrl>& urls);
  void consume(const QList<QUrl>& urls, bool fromFinder);
  // Plays the flames with one generic document, and the sizzle when sound is on; feeds nothing.
  void testFlames();

  // The main window, made on first use and kept: fitted on its screen and brought to the front.
  void showStats();
  // The first-run window; until it exists, the main window stands in for it.
  void showOnboarding();
  // The tile was clicked or the app activated: the main window, unless one is already showing.
  void reopen();
  // Null until the main window was first shown.
  StatsWindow* statsWindow() { return m_statsWindow.get(); }

  // Put Back and Delete Now of earlier sacrifices (history, status menu, undo).
  void restore(const QList<Sacrifice>& records);
  void deleteImmediately(const QList<Sacrifice>& records);

  Settings& settings() { return m_settings; }
  Ledger& ledger() { return m_ledger; }
  IntakePipeline& pipeline() { return m_pipeline; }
  SerialQueue& work() { return m_work; }
  // The Edit menu's Undo and Redo titles and states come from here.
  UndoHistory& undoHistory() { return m_undo; }

  // Created on first use, from the ledger's totals when nothing was stored yet.
  Progression& progression();

  static QStringList actions();
  static inline const QString kOnboardedKey = QStringLiteral("onboarded");
  static inline const QString kDebugMenuKey = QStringLiteral("debugMenu");
  static inline const QString kWindowFrameKey = QStringLiteral("Emberpot");

  // Fills the pipeline's slots with the work of the other parts of the application.
  void installSlots();

  // Null without a key tap among the services.
  FinderHotkey* finderHotkey() { return m_finderHotkey.get(); }
  // Says why the file manager's selection cannot be read, in an alert.
  void explainAutomation();

 private:
  void performAction(const QString& action);
  void createStatsWindow();
  void saveWindowFrame();
  bool eventFilter(QObject* watched, QEvent* event) override;
  // An informational alert, after whatever alert is open.
  void showAlert(const AlertRequest& request);
  // One alert when the settings file stops taking writes.
  void reportUnsavedHistory(const QString& fileName, const QString& reason);
  void setUpFinderHotkey();

  PlatformServices m_services;
  Settings m_settings;
  Ledger m_ledger;
  bool m_receivedFilesAtLaunch = false;
  SerialQueue m_work;
  IntakePipeline m_pipeline;
  PutBack m_putBack;
  UndoHistory m_undo;
  std::unique_ptr<Progression> m_progression;
  std::unique_ptr<Dock> m_dock;  // its animator uses the services above
  std::unique_ptr<QtTimers> m_timers;
  std::unique_ptr<FinderHotkey> m_finderHotkey;  // uses the key tap of the services
  std::unique_ptr<StatsWindow> m_statsWindow;  // last: it shows the parts above
};

}  // namespace emberpot
