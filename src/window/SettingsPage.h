#pragma once

#include <QWidget>
#include <functional>

#include "disposal/DisposeMode.h"
#include "window/StatsWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace emberpot {

class Settings;
class TrayHost;
class ToneLabel;

// The main window's Settings page: one toggle per setting, written into the shared Settings at
// once and following changes made anywhere else (the tray menu, the dissolve confirmation).
// While the Delete capture is on but the session cannot give it what it needs, one row says
// what is missing; nothing in the session can be switched on from here, so it has no button.
// The rows follow the window's once-a-second permission refresh. The hint under the toggles
// offers to add "Feed to Emberpot" to the file managers while it is not there, and a line under
// the tray toggle says when the desktop shows no tray.
class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  using Automation = StatsWindow::Automation;

  // What the rows' buttons do; the controller provides them. Missing ones do nothing.
  struct Actions {
    // Whether "Feed to Emberpot" is in the user's file managers, and what adds it (what could
    // not be done, one sentence each).
    std::function<bool()> actionsAdded;
    std::function<QStringList()> addActions;
  };

  static constexpr const char* kIntro =
      QT_TR_NOOP("Drop files on the cauldron tile to feed the cauldron.");
  static constexpr const char* kDissolveTitle = QT_TR_NOOP("Dissolve forever");
  static constexpr const char* kDissolveOn =
      QT_TR_NOOP("Dissolve skips the Bin entirely. Gone means gone.");
  static constexpr const char* kDissolveOff =
      QT_TR_NOOP("Off: sacrifices go to the Bin, where Put Back still works.");
  static constexpr const char* kConfirmTitle = QT_TR_NOOP("Ask before dissolving");
  static constexpr const char* kSoundTitle = QT_TR_NOOP("Sizzle sound");
  static constexpr const char* kEscapeTitle = QT_TR_NOOP("Flames rise above the tile");
  static constexpr const char* kTrayTitle = QT_TR_NOOP("Show in the system tray");
  static constexpr const char* kCaptureTitle =
      QT_TR_NOOP("Delete in the file manager feeds the cauldron");
  static constexpr const char* kHint =
      QT_TR_NOOP("Or right-click files and choose Feed to Emberpot.");
  static constexpr const char* kAccessibilityText =
      QT_TR_NOOP("Delete in the file manager needs an X11 session.");
  static constexpr const char* kAutomationText =
      QT_TR_NOOP("Delete in the file manager needs the X server’s XTest and XFixes extensions.");
  //: A button: adds the “Feed to Emberpot” action to the file managers.
  static constexpr const char* kAddTitle = QT_TR_NOOP("Add");
  static constexpr const char* kAddDescription =
      QT_TR_NOOP("Add “Feed to Emberpot” to your file manager");
  static constexpr const char* kNoTrayText =
      QT_TR_NOOP("This desktop shows no system tray; GNOME needs an extension for one.");

  static constexpr int kSpacing = 16;
  static constexpr int kSpaceBelow = 12;
  static constexpr int kGroupSpacing = 10;
  static constexpr int kGroupPadding = 6;
  static constexpr int kIndent = 20;
  static constexpr int kRowSpacing = 8;

  // When each row shows. The flames need nothing from the session (the tile and the overlay
  // are our own windows), so only the Delete capture brings up a row, and only one: without an
  // X11 session the extensions do not matter.
  static bool showsAccessibilityRow(bool captureFinderDelete, bool accessible);
  static bool showsAutomationRow(bool captureFinderDelete, bool accessible, Automation automation);

  // The settings and the window must outlive the page.
  SettingsPage(Settings& settings, const StatsWindow& window, Actions actions,
               QWidget* parent = nullptr);

  // A further toggle at the end, below the rows; the caller binds it.
  QCheckBox* addToggle(const QString& title);
  // Where the tray line learns whether the desktop shows a tray; null: the line never shows.
  void setTrayHost(TrayHost* host);

  // The parts, for tests.
  QCheckBox* dissolveToggle() const { return m_dissolve; }
  QCheckBox* confirmToggle() const { return m_confirm; }
  QCheckBox* soundToggle() const { return m_sound; }
  QCheckBox* escapeToggle() const { return m_escape; }
  QCheckBox* trayToggle() const { return m_tray; }
  QCheckBox* captureToggle() const { return m_capture; }
  QLabel* explanation() const;
  // Hidden while its condition does not hold.
  QWidget* confirmRow() const { return m_confirmRow; }
  QWidget* accessibilityRow() const { return m_accessibilityRow; }
  QWidget* automationRow() const { return m_automationRow; }
  QLabel* accessibilityLabel() const { return m_accessibilityLabel; }
  QLabel* automationLabel() const { return m_automationLabel; }
  ToneLabel* hint() const { return m_hint; }
  // Beside the hint while the action is not in the file managers.
  QPushButton* addButton() const { return m_addButton; }
  ToneLabel* addProblem() const { return m_addProblem; }
  QWidget* trayRow() const { return m_trayRow; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QCheckBox* makeToggle(const QString& title);
  QWidget* makeRow(const QString& text, QLabel*& label);
  void bind(QCheckBox* toggle, bool (Settings::*get)() const, void (Settings::*set)(bool),
            void (Settings::*changed)(bool));
  void showMode(DisposeMode mode);
  void showRows();
  void showActions();
  void pressAdd();
  void showTray();
  void applyFonts();

  Settings& m_settings;
  const StatsWindow& m_window;
  Actions m_actions;

  ToneLabel* m_intro = nullptr;
  QVBoxLayout* m_group = nullptr;
  QCheckBox* m_dissolve = nullptr;
  ToneLabel* m_explanation = nullptr;
  QWidget* m_confirmRow = nullptr;
  QCheckBox* m_confirm = nullptr;
  QCheckBox* m_sound = nullptr;
  QCheckBox* m_escape = nullptr;
  QCheckBox* m_tray = nullptr;
  QCheckBox* m_capture = nullptr;
  ToneLabel* m_hint = nullptr;
  QWidget* m_accessibilityRow = nullptr;
  QWidget* m_automationRow = nullptr;
  QLabel* m_accessibilityLabel = nullptr;
  QLabel* m_automationLabel = nullptr;
  QPushButton* m_addButton = nullptr;
  ToneLabel* m_addProblem = nullptr;
  QWidget* m_trayRow = nullptr;
  TrayHost* m_trayHost = nullptr;
};

}  // namespace emberpot
