#pragma once

#include <functional>
#include <optional>

#include "platform/FileManagerSelection.h"
#include "platform/KeyEventTap.h"

namespace emberpot {

// Decides, for every event of the key tap, whether it goes on to the file manager, and what a
// captured Delete or Ctrl+Z starts. It keeps the capture's state and nothing of the window
// system: where the focus is comes from the two questions it is given.
class FinderKeyRules {
 public:
  using Verdict = KeyEventTap::Verdict;
  // A Delete this soon after the one that fed a batch, with nothing between, is the same press
  // bounced (or a finger landing twice): nobody chooses what the view selected next that fast.
  static constexpr qint64 kBounceMilliseconds = 90;

  // What to start once the event has been answered.
  enum class Follow { none, query, undo };
  struct Answer {
    Verdict verdict = Verdict::pass;
    Follow follow = Follow::none;
    bool operator==(const Answer&) const = default;
  };

  // What the answer of a selection query leads to. Empty ones do nothing.
  struct Effects {
    std::function<void(const QList<QUrl>&)> feed;  // the selection goes to the cauldron
    std::function<void()> explainDenial;           // once: why the file manager cannot be asked
    std::function<void()> beep;
    std::function<void()> passOn;  // the Delete belongs to the file manager: send it on
  };

  struct Focus {
    std::function<bool()> fileManager;
    std::function<bool()> text;
    // The file manager's find field is open over its view (optional).
    std::function<bool()> findField;
  };

  explicit FinderKeyRules(Focus focus);

  Answer handle(const TapEvent& event);
  // Ends the query that a captured Delete started. A Delete whose query finds no files goes on
  // to the file manager, unless another key or a click came meanwhile. An answer holding only
  // files the capture before it fed, with nothing but that Delete between them, is the file
  // manager's view not yet updated: it feeds nothing. Presses that come while an effect runs (a
  // question the cauldron asks) still count as arriving during the query.
  void finishQuery(const std::optional<SelectionResult>& answer, const Effects& effects);

  // Nothing is left for a following Ctrl+Z to undo (and after a timeout).
  void disarm() { setArmed(false); }
  bool undoArmed() const { return m_undoArmed; }
  bool querying() const { return m_querying; }
  bool reportedDenial() const { return m_reportedDenial; }
  std::optional<qint64> swallowing() const { return m_swallowing; }

  // Told each time undoArmed changes.
  std::function<void(bool armed)> armedChanged;

 private:
  void setArmed(bool armed);
  bool findFieldOpen() const;

  Focus m_focus;
  bool m_reportedDenial = false;
  bool m_undoArmed = false;
  std::optional<qint64> m_swallowing;
  bool m_querying = false;
  // The files the last capture fed, while nothing but Delete has come since. The file manager
  // shows them for a moment after they are gone: a Delete then reads them again.
  QList<QUrl> m_fed;
  QList<QUrl> m_fedBefore;             // m_fed as the pending query's Delete found it
  std::optional<qint64> m_lastDelete;  // when the last captured Delete went down
  bool m_overtaken = false;            // another key or a click came while the query ran
};

}  // namespace emberpot
