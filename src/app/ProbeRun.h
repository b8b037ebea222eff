#pragma once

#include "app/Probe.h"

namespace emberpot {

class Defaults;

namespace Probe {

// Whether this application's session lets it capture keys in other programs: accessibleSession
// for the running QGuiApplication's platform and XDG_SESSION_TYPE.
bool sessionAccessible();

// The live report of the running QGuiApplication: its screens in Qt's order and the tile: the
// client area of a running Emberpot's tile on this display, else where it would first appear
// (the place kept in `defaults`, or its default place).
Report collect(const Defaults& defaults);

}  // namespace Probe

// `emberpot --probe`: prints the report and returns the exit status (always 0). Needs no
// display: without one, or when it cannot be reached, the report is empty. Creates a
// QGuiApplication only, so no window and no animation can appear.
int runProbe(int argc, char** argv);

}  // namespace emberpot
