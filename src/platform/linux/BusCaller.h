#pragma once

#include <QString>

class QDBusConnection;
class QDBusMessage;

namespace emberpot {

// Who is calling one of our objects on the bus. A session bus is the user's own, but its policy
// may admit other users; everything we export answers only the user running Emberpot.
namespace BusCaller {

inline const QString kRefusal = QStringLiteral("Only the user running Emberpot may use it.");

// Whether the sender of `call`, as the bus reports it, runs under our own uid. False when the
// bus cannot say.
bool isOwnUser(const QDBusConnection& bus, const QDBusMessage& call);

// Answers `call` with AccessDenied and kRefusal.
void refuse(const QDBusConnection& bus, const QDBusMessage& call);

// isOwnUser(); when it is false, `call` has been answered with the refusal.
bool admit(const QDBusConnection& bus, const QDBusMessage& call);

}  // namespace BusCaller

}  // namespace emberpot
