/*
 * Wires a hotkey listener to the parts of the application that act on it: a trigger feeds the
 * selected URLs into the intake pipeline, and an undo request goes to the undo history. Control
 * also flows back, through hooks set on the pipeline and on Put Back that disarm the hotkey. The
 * wiring is done once, in the constructor; after that the setting starts and stops the listener.
 */
#include "app/FinderCapture.h"

#include "app/IntakePipeline.h"
#include "app/ModalGate.h"
#include "app/PermissionAlerts.h"
#include "app/PutBack.h"
#include "app/UndoHistory.h"
#include "finder/FinderHotkey.h"
#include "platform/Alerts.h"
#include "records/Settings.h"

namespace emberpot {

FinderCapture::FinderCapture(KeyEventTap* keyTap, FileManagerSelection* selection,
                             TextFocusWatch* textFocus, Timers& timers, Settings& settings,
                             IntakePipeline& pipeline, PutBack& putBack, UndoHistory& undo,
                             ModalGate& gate, Alerts& alerts, QObject* parent)
    : QObject(parent), m_gate(gate) {
  // Returning here leaves m_hotkey null and the setting unconnected, so follow() only runs with a
  // hotkey; automation() and explainAutomation() check for null themselves.
  if (!keyTap || !selection) return;
  m_hotkey = std::make_unique<FinderHotkey>(*keyTap, *selection, timers);
  FinderHotkey& hotkey = *m_hotkey;
  hotkey.setTextFocusWatch(textFocus);
  // The true marks the batch as fromFinder, which the hooks below test before they disarm.
  hotkey.onTrigger = [&pipeline](const QList<QUrl>& urls) { pipeline.consume(urls, true); };
  hotkey.onAutomationDenied = [this] { explainAutomation(); };
  hotkey.onUndo = [&undo] { undo.undoOrBeep(); };
  hotkey.beep = [&alerts] { alerts.beep(); };
  // Whenever nothing is left for the next Ctrl+Z in the file manager to undo here, it goes to
  // the file manager again.
  IntakeSlots& hooks = pipeline.intakeSlots();
  const auto disarmFromFinder = [this](const Batch& batch) {
    if (batch.fromFinder) m_hotkey->disarm();
  };
  hooks.declined = disarmFromFinder;
  hooks.dissolving = disarmFromFinder;
  hooks.undo = [this, &undo](Batch& batch) {
    if (!undo.registerBatch(std::move(batch.restorable)) && batch.fromFinder) m_hotkey->disarm();
  };
  putBack.putBackSlot = [this] { m_hotkey->disarm(); };

  connect(&settings, &Settings::captureFinderDeleteChanged, this, &FinderCapture::follow);
  // The signal tells only of later changes, so the current value is applied by hand.
  follow(settings.captureFinderDelete());
}

FinderCapture::~FinderCapture() = default;

void FinderCapture::follow(bool capture) {
  if (capture) {
    m_hotkey->start();
  } else {
    m_hotkey->stop();
  }
}

AutomationStatus FinderCapture::automation() const {
  return m_hotkey ? m_hotkey->automation() : AutomationStatus::notAsked;
}

void FinderCapture::explainAutomation() {
  m_gate.show(PermissionAlerts::automation(m_hotkey ? m_hotkey->automationMissing() : QString()));
}

}  // namespace emberpot
