#pragma once

#include <QString>

class QDBusConnection;
class QDBusMessage;

namespace emberpot {

// Who is calling one of our objects on the bus. A session bus is the user's own, but its policy
// may admit other users; everything we export answers only the user running Emberpot.
namespace BusCaller {

inline const QString kRefusal = QStringLiteral("Only the user running Emberpot may use it.");

// Whether the sender of `call` runs under our own uid. The bus is asked while the call is being
// delivered. A caller that has left the bus already (a launcher that sends its call and does not
// wait for the answer) can no longer be asked about: it is ours only when `bus` is the session
// bus and nobody else can reach that bus at all (sessionBusIsPrivate()). False when the bus
// cannot say.
bool isOwnUser(const QDBusConnection& bus, const QDBusMessage& call);

// Answers `call` with AccessDenied and kRefusal.
void refuse(const QDBusConnection& bus, const QDBusMessage& call);

// isOwnUser(); when it is false, `call` has been answered with the refusal.
bool admit(const QDBusConnection& bus, const QDBusMessage& call);

// Whether no user but ours, and root, can connect to the bus at the D-Bus `address`: each of its
// entries is a socket file (unix:path=) with a directory on its way that only we or root own and
// no one else may enter, as /run/user/UID is. A socket in /tmp, an abstract socket or TCP leaves
// it to the bus's policy, which a client cannot read.
bool onlyWeCanReach(const QString& address);

// The address libdbus reaches the session bus at: DBUS_SESSION_BUS_ADDRESS, else the socket
// $XDG_RUNTIME_DIR/bus when it is ours. Empty when neither says.
QString sessionBusAddress();

// onlyWeCanReach() for the session bus.
bool sessionBusIsPrivate();

}  // namespace BusCaller

}  // namespace emberpot
