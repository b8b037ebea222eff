/*
 * Connects the key tap to FinderKeyRules and carries out what the rules decide. handle() answers
 * each tap event at once and posts queries and undo to the event loop; a query's answer returns
 * through finishQuery(), which picks the effect to run. m_installed guards the calls made back
 * into the tap after installation.
 */
#include "finder/FinderHotkey.h"

#include <QTimer>

#include "platform/FileManagerSelection.h"
#include "platform/KeyEventTap.h"
#include "platform/TextFocusWatch.h"
#include "platform/Timers.h"

namespace emberpot {

FinderHotkey::FinderHotkey(KeyEventTap& tap, FileManagerSelection& selection, Timers& timers,
                           QObject* parent)
    : QObject(parent),
      m_tap(tap),
      m_selection(selection),
      m_timers(timers),
      m_rules({[this] { return m_tap.fileManagerFocused(); },
               [this] { return m_tap.focusIsText(); }, [this] { return m_tap.findFieldOpen(); }}) {
  m_rules.armedChanged = [this](bool armed) { armedChanged(armed); };
}

FinderHotkey::~FinderHotkey() { stop(); }

void FinderHotkey::start() {
  if (m_installed) return;
  if (install()) {
    m_retry.reset();
    return;
  }
  if (m_retry) return;
  m_retry = m_timers.every(kRetrySeconds, this, [this] {
    if (install()) m_retry.reset();
  });
}

void FinderHotkey::stop() {
  m_retry.reset();
  if (m_installed) {
    if (m_textFocus) m_textFocus->stop();
    m_tap.uninstall();
  }
  // Cleared before disarm(), whose armedChanged would otherwise call setUndoKeyWanted on the tap
  // just uninstalled.
  m_installed = false;
  m_rules.disarm();
}

bool FinderHotkey::install() {
  m_installed = m_tap.install([this](const TapEvent& event) { return handle(event); });
  if (m_installed && m_textFocus) {
    m_textFocus->start([this](bool editable) {
      if (m_installed) m_tap.setTextFocused(editable);
    });
  }
  return m_installed;
}

KeyEventTap::Verdict FinderHotkey::handle(const TapEvent& event) {
  const FinderKeyRules::Answer answer = m_rules.handle(event);
  switch (answer.follow) {
    // The rules ask for no second query until finishQuery() has ended this one, so m_captured
    // still holds the Delete that passOn replays.
    case FinderKeyRules::Follow::query:
      // The tap's callback only answers; the query runs once it has returned.
      m_captured = event;
      QTimer::singleShot(0, this, &FinderHotkey::runQuery);
      break;
    case FinderKeyRules::Follow::undo:
      QTimer::singleShot(0, this, [this] {
        if (onUndo) onUndo();
      });
      break;
    case FinderKeyRules::Follow::none:
      break;
  }
  return answer.verdict;
}

// The answer may come later (the file manager and the clipboard's owner are other programs);
// presses until then count as arriving during the query.
void FinderHotkey::runQuery() {
  m_selection.selection(this, [this](const std::optional<SelectionResult>& answer) {
    FinderKeyRules::Effects effects;
    effects.feed = onTrigger;
    effects.explainDenial = onAutomationDenied;
    effects.beep = beep;
    effects.passOn = [this] {
      // The answer can arrive after stop(), when the tap is no longer installed.
      if (m_installed) m_tap.replay(m_captured);
    };
    m_rules.finishQuery(answer, effects);
  });
}

void FinderHotkey::armedChanged(bool armed) {
  // Disarming drops the timeout, from inside its own call too.
  if (armed) {
    // A captured Delete disarms before it arms again, so the timeout restarts: a second one 3
    // seconds after the first keeps Ctrl+Z until second 8, not 5.
    m_undoTimeout = m_timers.after(kUndoSeconds, this, [this] { disarm(); });
  } else {
    m_undoTimeout.reset();
  }
  if (m_installed) m_tap.setUndoKeyWanted(armed);
}

AutomationStatus FinderHotkey::automation() const { return m_selection.automation(); }

QString FinderHotkey::automationMissing() const { return m_selection.missingForAutomation(); }

}  // namespace emberpot
