#pragma once

#include <QObject>
#include <memory>

#include "platform/FileManagerSelection.h"

namespace emberpot {

class Alerts;
class FinderHotkey;
class IntakePipeline;
class KeyEventTap;
class ModalGate;
class PutBack;
class Settings;
class TextFocusWatch;
class Timers;
class UndoHistory;

// Delete and Ctrl+Z in the file manager, wired to the intake, Put Back and the undo history,
// and following the setting that turns the capture on and off.
class FinderCapture : public QObject {
  Q_OBJECT

 public:
  // Without a key tap or a selection there is no capture; `textFocus` may be null.
  FinderCapture(KeyEventTap* keyTap, FileManagerSelection* selection, TextFocusWatch* textFocus,
                Timers& timers, Settings& settings, IntakePipeline& pipeline, PutBack& putBack,
                UndoHistory& undo, ModalGate& gate, Alerts& alerts, QObject* parent = nullptr);
  ~FinderCapture() override;

  // Says what the capture needs from the session to read the file manager's selection.
  void explainAutomation();
  // Whether the capture can read the file manager's selection in this session.
  AutomationStatus automation() const;
  // Null without a capture.
  FinderHotkey* hotkey() { return m_hotkey.get(); }

 private:
  void follow(bool capture);

  ModalGate& m_gate;
  std::unique_ptr<FinderHotkey> m_hotkey;
};

}  // namespace emberpot
