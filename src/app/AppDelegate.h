#pragma once

#include <QObject>
#include <QUrl>
#include <memory>

#include "app/FinderCapture.h"
#include "app/IntakePipeline.h"
#include "app/ModalGate.h"
#include "app/PutBack.h"
#include "app/SerialQueue.h"
#include "app/UndoHistory.h"
#include "app/WindowController.h"
#include "platform/Alerts.h"
#include "platform/FileManagerSelection.h"
#include "platform/KeyEventTap.h"
#include "platform/LoginItem.h"
#include "platform/TextFocusWatch.h"
#include "platform/TrayHost.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "window/StatsWindow.h"

namespace emberpot {

class ActionWiring;
class AfterFirstFrame;
class Alerts;
class AudioOutput;
class ApplicationBus;
class HistoryBus;
class Bin;
class Clock;
class Defaults;
class Dock;
class FileSystem;
class MenuBar;
class FinderHotkey;
class Notifier;
class OnboardingWindow;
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
  std::unique_ptr<TrayHost> trayHost;    // may be null: no status item
  std::unique_ptr<LoginItem> loginItem;  // may be null: nothing starts Emberpot at login
  // Both or neither: Delete in the file manager feeds the cauldron.
  std::unique_ptr<KeyEventTap> keyTap;
  std::unique_ptr<FileManagerSelection> fileManagerSelection;
  // May be null: text fields of the file manager are then found out by the selection query.
  std::unique_ptr<TextFocusWatch> textFocus;
};

// The application controller: owns every long-lived part and wires them together.
class AppDelegate : public QObject {
  Q_OBJECT

 public:
  explicit AppDelegate(PlatformServices services, QObject* parent = nullptr);
  ~AppDelegate() override;

  // Connects the single-instance service's requests to the controller.
  void attach(ApplicationBus& bus);
  // Answers the History's calls from the command line with the ledger and Put Back.
  void attach(HistoryBus& history);

  // The launch sequence, once the event loop is about to run.
  void launch();
  // A start by the session (at login, or by the bus to answer a call) opens no window once
  // onboarding is done, like a start with files.
  void setStartedInBackground(bool background) { m_startedInBackground = background; }

  // An open-file request: files on the command line, handed over by another instance, dropped.
  void open(const QList<QUrl>& urls);
  // The same for the raw paths another instance handed over, and the URIs it handed over that
  // name no file exactly (refused, with the reason, like any other item the intake refuses).
  void openPaths(const QList<QByteArray>& paths, const QList<QUrl>& refused);
  void consume(const QList<QUrl>& urls, bool fromFinder);
  // Plays the flames with one generic document, and the sizzle when sound is on; feeds nothing.
  void testFlames();
  // Says what the Delete capture needs from the session to read the file manager's selection.
  void explainAutomation();
  // Whether the capture can read the file manager's selection in this session.
  AutomationStatus automation() const;

  // The main window, made on first use and kept: fitted on its screen and brought to the front,
  // for the launcher's action that `startupId` names when there is one.
  void showStats(const QByteArray& startupId = {});
  // The first-run window, made on first use and kept: brought to the front.
  void showOnboarding(const QByteArray& startupId = {});
  // The tile was clicked: the main window, unless one is already showing.
  void reopen();
  // A launcher activated the app: the window reopen() would show, or the one showing, comes to
  // the front and takes the focus, even from behind other windows.
  void activate(const QByteArray& startupId);
  // Null until the main window was first shown.
  StatsWindow* statsWindow() { return m_windows->statsWindow(); }
  // Null until the onboarding window was first shown.
  OnboardingWindow* onboardingWindow() { return m_windows->onboardingWindow(); }

  // Put Back and Delete Now of earlier sacrifices (history, status menu, undo).
  void restore(const QList<Sacrifice>& records);
  void deleteImmediately(const QList<Sacrifice>& records);

  Settings& settings() { return m_settings; }
  Ledger& ledger() { return m_ledger; }
  IntakePipeline& pipeline() { return m_pipeline; }
  // Every modal alert of the application takes its turn here, one at a time.
  ModalGate& gate() { return m_gate; }
  SerialQueue& work() { return m_work; }
  // The Edit menu's Undo and Redo titles and states come from here.
  UndoHistory& undoHistory() { return m_undo; }

  // Created on first use, from the ledger's totals when nothing was stored yet.
  Progression& progression();
  // The status item, created on first use; shown while `showMenuBarIcon` is on.
  MenuBar& menuBar();

  static QStringList actions();
  static inline const QString kOnboardedKey = WindowController::kOnboardedKey;
  static inline const QString kDebugMenuKey = QStringLiteral("debugMenu");
  static inline const QString kWindowFrameKey = WindowController::kWindowFrameKey;

  // Fills the pipeline's slots with the work of the other parts of the application.
  void installSlots();

  // Null without a key tap among the services.
  FinderHotkey* finderHotkey() { return m_capture->hotkey(); }

 private:
  void performAction(const QString& action, const QByteArray& startupId);
  // The main window's pages, menus and actions, once it is made.
  void furnishStatsWindow(StatsWindow& window);
  // The application's icon: the still cauldron in the chosen skin, badged in dissolve mode.
  void followAppIcon();
  // An informational alert, after whatever alert is open.
  void showAlert(const AlertRequest& request);
  // One alert when the settings file stops taking writes.
  void reportUnsavedHistory(const QString& fileName, const QString& reason);
  void setUpFinderHotkey();

  PlatformServices m_services;
  Settings m_settings;
  Ledger m_ledger;
  bool m_receivedFilesAtLaunch = false;
  QString m_appIconSkin;
  bool m_appIconBadge = false;
  bool m_startedInBackground = false;
  SerialQueue m_work;
  ModalGate m_gate;
  IntakePipeline m_pipeline;
  PutBack m_putBack;
  UndoHistory m_undo;
  std::unique_ptr<Progression> m_progression;
  std::unique_ptr<Dock> m_dock;  // its animator uses the services above
  std::unique_ptr<QtTimers> m_timers;
  std::unique_ptr<ActionWiring> m_actions;             // owns the status item
  std::unique_ptr<FinderCapture> m_capture;            // uses the key tap of the services
  std::unique_ptr<WindowController> m_windows;         // last: the windows show the parts above
  std::unique_ptr<AfterFirstFrame> m_afterFirstFrame;  // what launch() leaves for later
};

}  // namespace emberpot
