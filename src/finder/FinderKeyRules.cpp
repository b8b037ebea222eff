#include "finder/FinderKeyRules.h"

#include <algorithm>
#include <utility>

namespace emberpot {

namespace {

using Modifier = TapEvent::Modifier;

}  // namespace

FinderKeyRules::FinderKeyRules(Focus focus) : m_focus(std::move(focus)) {}

void FinderKeyRules::setArmed(bool armed) {
  if (m_undoArmed == armed) return;
  m_undoArmed = armed;
  if (!armed) m_fed.clear();
  if (armedChanged) armedChanged(armed);
}

bool FinderKeyRules::findFieldOpen() const { return m_focus.findField && m_focus.findField(); }

FinderKeyRules::Answer FinderKeyRules::handle(const TapEvent& event) {
  switch (event.type) {
    case TapEvent::Type::mouseDown:
    case TapEvent::Type::focusLeft:
      m_overtaken = m_querying;
      setArmed(false);
      return {};
    case TapEvent::Type::keyObserved:
      // A key the tap cannot hold back still ends the repeats of the one before and disarms.
      if (!event.autoRepeat) {
        m_overtaken = m_querying;
        m_swallowing.reset();
        setArmed(false);
      }
      return {};
    case TapEvent::Type::keyDown:
      break;
  }

  if (event.autoRepeat) {
    return {m_swallowing == event.keyCode ? Verdict::swallow : Verdict::pass, Follow::none};
  }
  m_swallowing.reset();
  const bool wasArmed = m_undoArmed;
  const QList<QUrl> fedBefore = m_fed;
  setArmed(false);  // every fresh press disarms, whatever it is

  const bool undoKey = event.key == TapEvent::Key::undoKey && event.modifiers == Modifier::control;
  const bool deleteKey =
      event.key == TapEvent::Key::deleteKey && event.modifiers == TapEvent::Modifiers();
  // The cheap tests first: the focus questions ask the window system.
  if (!(undoKey && wasArmed) && !deleteKey) return {};
  if (!m_focus.fileManager()) return {};

  if (undoKey && wasArmed && !m_focus.text()) {
    m_swallowing = event.keyCode;
    return {Verdict::swallow, Follow::undo};
  }
  if (!deleteKey || m_focus.text()) return {};
  // The field closes as the key is grabbed: sent on, the Delete would reach the view.
  if (findFieldOpen()) return {Verdict::swallow, Follow::none};

  const std::optional<qint64> previous = std::exchange(m_lastDelete, event.milliseconds);
  m_swallowing = event.keyCode;
  setArmed(true);
  if (!fedBefore.isEmpty() && previous && event.milliseconds && *event.milliseconds >= *previous &&
      *event.milliseconds - *previous < kBounceMilliseconds) {
    m_fed = fedBefore;  // still armed for the batch that was fed
    return {Verdict::swallow, Follow::none};
  }
  if (m_querying) return {Verdict::swallow, Follow::none};
  m_querying = true;
  m_overtaken = false;
  m_fedBefore = fedBefore;
  return {Verdict::swallow, Follow::query};
}

void FinderKeyRules::finishQuery(const std::optional<SelectionResult>& answer,
                                 const Effects& effects) {
  const auto run = [](const std::function<void()>& effect) {
    if (effect) effect();
  };
  if (!answer && !m_fedBefore.isEmpty()) {
    // Nothing selected right after a capture, with nothing but Delete since: the view has
    // dropped what was fed. Sent on, the Delete would do nothing and Ctrl+Z would be lost.
    m_fed = m_fedBefore;
  } else if (!answer && m_overtaken) {
    // Keys or a click went on while the query ran (Return ending a rename): sent on now, the
    // Delete would land after them, on the file list, and the file manager would bin the file.
    setArmed(false);
    run(effects.beep);
  } else if (!answer) {
    setArmed(false);  // the Delete went on to the file manager, and so does its Ctrl+Z
    run(effects.passOn);
  } else if (!answer->has_value()) {
    setArmed(false);
    if (answer->error() == SelectionError::notPermitted && !m_reportedDenial) {
      m_reportedDenial = true;
      run(effects.explainDenial);
    } else {
      run(effects.beep);
    }
  } else {
    const QList<QUrl>& files = **answer;
    const bool stale = !files.isEmpty() && std::ranges::all_of(files, [this](const QUrl& file) {
      return m_fedBefore.contains(file);
    });
    if (stale) {
      m_fed = m_fedBefore;  // still armed for the batch that was fed
    } else if (findFieldOpen()) {
      setArmed(false);  // the Delete came with the letters typed into the find field
    } else {
      if (m_undoArmed) m_fed = files;
      if (effects.feed) effects.feed(files);
    }
  }
  m_fedBefore.clear();
  m_querying = false;
}

}  // namespace emberpot
