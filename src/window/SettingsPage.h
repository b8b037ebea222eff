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
class ToneLabel;

// The main window's Settings page: one toggle per setting, written into the shared Settings at
// once and following changes made anywhere else (the tray menu, the dissolve confirmation).
// While the Delete capture is on but the session cannot give it what it needs, a row says so,
// with a button that explains more. The rows follow the window's once-a-second permission
// refresh; the page reads nothing on its own.
class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  using Automation = StatsWindow::Automation;

  // What the rows' buttons do; the controller provides them. Missing ones do nothing.
  struct Actions {
    std::function<void()> allowAccessibility;
    // While automation is denied the system will not ask again: its settings open instead.
    std::function<void()> requestAutomation;
    std::function<void()> openAutomationSettings;
  };

  static inline const QString kIntro =
      QStringLiteral("Drop files on the cauldron tile to feed the cauldron.");
  static inline const QString kDissolveTitle = QStringLiteral("Dissolve forever");
  static inline const QString kDissolveOn =
      QStringLiteral("Dissolve skips the Bin entirely. Gone means gone.");
  static inline const QString kDissolveOff =
      QStringLiteral("Off: sacrifices go to the Bin, where Put Back still works.");
  static inline const QString kConfirmTitle = QStringLiteral("Ask before dissolving");
  static inline const QString kSoundTitle = QStringLiteral("Sizzle sound");
  static inline const QString kEscapeTitle = QStringLiteral("Flames rise above the tile");
  static inline const QString kTrayTitle = QStringLiteral("Show in the system tray");
  static inline const QString kCaptureTitle =
      QStringLiteral("Delete in the file manager feeds the cauldron");
  static inline const QString kHint =
      QStringLiteral("Or right-click files and choose Feed to Emberpot.");
  static inline const QString kAccessibilityText =
      QStringLiteral("Needs an X11 session for the Delete shortcut.");
  static inline const QString kAutomationText = QStringLiteral(
      "Delete needs the XTest and XFixes extensions to ask the file manager for the selection.");
  static inline const QString kAllowTitle = QStringLiteral("Allow…");

  static constexpr int kSpacing = 16;
  static constexpr int kSpaceBelow = 12;
  static constexpr int kGroupSpacing = 10;
  static constexpr int kGroupPadding = 6;
  static constexpr int kIndent = 20;
  static constexpr int kRowSpacing = 8;

  // When each row shows. The flames need nothing from the session (the tile and the overlay
  // are our own windows), so only the Delete capture brings up the first row.
  static bool showsAccessibilityRow(bool captureFinderDelete, bool accessible);
  static bool showsAutomationRow(bool captureFinderDelete, Automation automation);

  // The settings and the window must outlive the page.
  SettingsPage(Settings& settings, const StatsWindow& window, Actions actions,
               QWidget* parent = nullptr);

  // A further toggle at the end of the toggles, above the hint; the caller binds it.
  QCheckBox* addToggle(const QString& title);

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
  QPushButton* accessibilityButton() const { return m_accessibilityButton; }
  QPushButton* automationButton() const { return m_automationButton; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QCheckBox* makeToggle(const QString& title);
  QWidget* makeRow(const QString& text, QPushButton*& button);
  void bind(QCheckBox* toggle, bool (Settings::*get)() const, void (Settings::*set)(bool),
            void (Settings::*changed)(bool));
  void showMode(DisposeMode mode);
  void showRows();
  void pressAutomation();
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
  QPushButton* m_accessibilityButton = nullptr;
  QPushButton* m_automationButton = nullptr;
};

}  // namespace emberpot
