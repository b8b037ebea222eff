#pragma once

#include "platform/Alerts.h"
#include "platform/FileError.h"

#include <QList>

namespace emberpot {

class Alerts;

// One item that could not be handled: its name and why.
struct Failure {
  QString name;
  FileError error;
};

// The alert family that lists failures: a beep, then one alert naming the item (or the count)
// with at most eight lines of reasons.
namespace FailureAlert {

inline const QString kRejectPrefix = QStringLiteral("The cauldron rejected ");
inline const QString kCantRestorePrefix = QStringLiteral("Couldn't put back ");
inline const QString kCantDeletePrefix = QStringLiteral("Couldn't delete ");

AlertRequest request(const QString& prefix, const QList<Failure>& failures);

// Beeps and shows the alert; does nothing for an empty list.
void show(Alerts& alerts, const QString& prefix, const QList<Failure>& failures);

inline void reject(Alerts& a, const QList<Failure>& f) { show(a, kRejectPrefix, f); }
inline void cantRestore(Alerts& a, const QList<Failure>& f) { show(a, kCantRestorePrefix, f); }
inline void cantDelete(Alerts& a, const QList<Failure>& f) { show(a, kCantDeletePrefix, f); }

}  // namespace FailureAlert
}  // namespace emberpot
