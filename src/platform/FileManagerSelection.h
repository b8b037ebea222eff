#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <expected>
#include <functional>
#include <optional>

class QObject;

namespace emberpot {

enum class SelectionError {
  notPermitted,  // the file manager cannot be asked (the session lacks what asking needs)
  failed,        // asking went wrong in any other way
};

// The file manager's selection: its items in its order (possibly none), or why it is not known.
using SelectionResult = std::expected<QList<QUrl>, SelectionError>;

enum class AutomationStatus { granted, notAsked, denied };

// Reads what is selected in the focused file manager.
class FileManagerSelection {
 public:
  virtual ~FileManagerSelection() = default;

  // The selection, or nothing when what had the focus holds no file selection (a text field,
  // an empty view): then the key that asked belongs to the file manager after all.
  using Answer = std::function<void(const std::optional<SelectionResult>&)>;

  // Reads the selection and gives it to `answer` once it is known, on the main thread: at once,
  // or later when other programs have to answer first (the event loop runs meanwhile). Never
  // called once `context` is gone. One query at a time.
  virtual void selection(QObject* context, Answer answer) = 0;

  // Whether the session offers what reading the selection needs.
  virtual AutomationStatus automation() const = 0;
  // One sentence for people: what the session lacks; empty when nothing is missing.
  virtual QString missingForAutomation() const = 0;
};

}  // namespace emberpot
