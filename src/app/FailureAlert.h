#pragma once

#include <QList>
#include <functional>

#include "platform/Alerts.h"
#include "platform/FileError.h"

namespace emberpot {

class ModalGate;

// One item that could not be handled: its name and why.
struct Failure {
  QString name;
  FileError error;
};

// The alert family that lists failures: a beep, then one alert naming the item (or the count)
// with at most eight lines of reasons.
namespace FailureAlert {

// The families, told apart by their English prefix; the title itself comes from the translation.
inline const QString kRejectPrefix = QStringLiteral("The cauldron rejected ");
inline const QString kCantRestorePrefix = QStringLiteral("Couldn't put back ");
inline const QString kCantDeletePrefix = QStringLiteral("Couldn't delete ");

AlertRequest request(const QString& prefix, const QList<Failure>& failures);

// Beeps and shows the alert at once, when the gate is free or from a task it runs; does nothing
// for an empty list.
void showNow(ModalGate& gate, const QString& prefix, const QList<Failure>& failures);

// Beeps and shows the alert in its turn on `gate`, then calls `then` (when given) once it has
// closed; for an empty list, calls `then` at once.
void show(ModalGate& gate, const QString& prefix, const QList<Failure>& failures,
          std::function<void()> then = {});

inline void reject(ModalGate& g, const QList<Failure>& f, std::function<void()> then = {}) {
  show(g, kRejectPrefix, f, std::move(then));
}
inline void cantRestore(ModalGate& g, const QList<Failure>& f, std::function<void()> then = {}) {
  show(g, kCantRestorePrefix, f, std::move(then));
}
inline void cantDelete(ModalGate& g, const QList<Failure>& f, std::function<void()> then = {}) {
  show(g, kCantDeletePrefix, f, std::move(then));
}

}  // namespace FailureAlert
}  // namespace emberpot
