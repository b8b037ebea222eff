#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

#include "finder/FinderKeyRules.h"

namespace emberpot {

class FileManagerSelection;
class KeyEventTap;
class RepeatingTimer;
class SingleShotTimer;
class TextFocusWatch;
class Timers;

// Delete in the file manager feeds the cauldron: while started, a captured Delete sends the
// file manager's selection to `onTrigger` instead of the file manager's own Bin, and the
// Ctrl+Z right after it goes to `onUndo`. Installing the tap is retried every two seconds
// while the session refuses it. With a text-focus watch, Delete is left to the file manager
// while one of its text fields has the focus; without one (or where the watch hears nothing)
// the selection query finds that out, at the cost of a moment's wait.
class FinderHotkey : public QObject {
  Q_OBJECT

 public:
  static constexpr double kRetrySeconds = 2;
  // How long a capture keeps Ctrl+Z for the application's undo when nothing else happens.
  static constexpr double kUndoSeconds = 5;

  // All three must outlive the object.
  FinderHotkey(KeyEventTap& tap, FileManagerSelection& selection, Timers& timers,
               QObject* parent = nullptr);
  ~FinderHotkey() override;

  // Optional; it must outlive the object, and be set before start(). It runs while the tap is
  // installed.
  void setTextFocusWatch(TextFocusWatch* watch) { m_textFocus = watch; }

  void start();
  void stop();
  bool installed() const { return m_installed; }
  bool retrying() const { return bool(m_retry); }

  std::function<void(const QList<QUrl>&)> onTrigger;
  std::function<void()> onAutomationDenied;
  std::function<void()> onUndo;
  std::function<void()> beep;

  // For the slots of the intake pipeline and Put Back: nothing is left for Ctrl+Z to undo.
  void disarm() { m_rules.disarm(); }
  const FinderKeyRules& rules() const { return m_rules; }

  // Whether the file manager's selection can be read. There is nothing to ask on Linux, so
  // requesting only reads it, and there are no settings to open.
  AutomationStatus automation() const;
  AutomationStatus requestAutomation() const { return automation(); }
  // One sentence: what the session lacks for reading the selection.
  QString automationMissing() const;

 private:
  bool install();
  KeyEventTap::Verdict handle(const TapEvent& event);
  void runQuery();
  void armedChanged(bool armed);

  KeyEventTap& m_tap;
  FileManagerSelection& m_selection;
  Timers& m_timers;
  TextFocusWatch* m_textFocus = nullptr;
  FinderKeyRules m_rules;
  bool m_installed = false;
  std::unique_ptr<RepeatingTimer> m_retry;
  std::unique_ptr<SingleShotTimer> m_undoTimeout;
  TapEvent m_captured;  // the Delete whose query is pending, sent on when it holds no files
};

}  // namespace emberpot
