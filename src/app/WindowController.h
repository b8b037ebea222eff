#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace emberpot {

class Clock;
class Defaults;
class Dock;
class FileSystem;
class Ledger;
class OnboardingWindow;
class Progression;
class Settings;
class StatsWindow;
class Timers;

// What the two windows are made from.
struct WindowSources {
  Ledger& ledger;
  Settings& settings;
  Defaults& defaults;
  const Clock& clock;
  Timers& timers;
  Dock& dock;  // the windows share its clock and keep clear of its tile
  // Made on first use by its owner.
  std::function<Progression&()> progression;
};

// Makes the main window and the first-run window on first use and keeps them: fits and
// centres them, brings them to the front, and keeps the main window's frame for the next run.
class WindowController : public QObject {
  Q_OBJECT

 public:
  // `furnish` adds the pages, menus and actions to the main window just made, before its frame
  // is restored.
  WindowController(WindowSources sources, std::function<void(StatsWindow&)> furnish,
                   QObject* parent = nullptr);
  ~WindowController() override;

  static inline const QString kOnboardedKey = QStringLiteral("onboarded");
  static inline const QString kWindowFrameKey = QStringLiteral("Emberpot");

  // The main window, fitted on its screen and brought to the front, for the launcher's action
  // that `startupId` names when there is one.
  void showStats(const QByteArray& startupId = {});
  // The first-run window, brought to the front.
  void showOnboarding(const QByteArray& startupId = {});
  // The main window, unless one is already showing.
  void reopen();
  // The window reopen() would show, or the one showing, comes to the front and takes the focus.
  void activate(const QByteArray& startupId);
  // Keeps the main window's frame when it is showing as the application quits.
  void saveOnQuit();

  // Null until first shown.
  StatsWindow* statsWindow() { return m_statsWindow.get(); }
  OnboardingWindow* onboardingWindow() { return m_onboardingWindow.get(); }

 private:
  void createStatsWindow();
  void createOnboardingWindow();
  // The onboarding's last button: onboarding is done, the main window takes over.
  void finishOnboarding();
  void saveWindowFrame();
  bool eventFilter(QObject* watched, QEvent* event) override;

  WindowSources m_sources;
  std::function<void(StatsWindow&)> m_furnish;
  std::unique_ptr<StatsWindow> m_statsWindow;
  std::shared_ptr<FileSystem> m_folderProbeFs;  // kept by a probe until its listing is done
  std::unique_ptr<OnboardingWindow> m_onboardingWindow;
};

}  // namespace emberpot
