#pragma once

#include <QByteArray>
#include <optional>

class QWidget;

namespace emberpot::WindowActivation {

// The X server time of the user's action that a launcher's startup id names ("…_TIME<time>",
// as the startup-notification spec lets launchers say); none when the id does not say.
std::optional<quint32> actionTime(const QByteArray& startupId);

// Ends the startup notice (a busy pointer, a spinning task entry) the launcher shows for
// `startupId`, as the started program must once it has answered. Nothing without X11.
void endStartup(const QByteArray& startupId);

// Raises the top-level `window`, shown already or just being shown, and gives it the focus for
// the launcher's action that `startupId` names: the window manager weighs the time of that
// action against the user's latest, as it does for a launcher that starts a program. Without
// an id the focus is asked for as Qt does, at the time of the last event Qt saw. Ends the
// startup notice.
void present(QWidget& window, const QByteArray& startupId);

// A startup id for this moment, "_TIME<now>", made the way toolkits make one for a run from a
// terminal that hands its request to a running instance; empty without an X display.
QByteArray startupIdForNow();

}  // namespace emberpot::WindowActivation
