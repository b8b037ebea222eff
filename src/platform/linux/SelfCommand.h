#pragma once

#include <QString>

namespace emberpot {

// How entries written for other programs (the login entry, file-manager actions) start Emberpot.
namespace SelfCommand {

// "emberpot" when that name on PATH is the program at `self`, otherwise `self` itself (a build
// tree, or a prefix the session's PATH does not hold). A path that launchers would read as
// holding field codes or line breaks falls back on the name.
QString program(const QString& self, const QString& path);

// One argument quoted for a POSIX shell (and GLib's command-line parser), bare when it is safe.
QString shellQuoted(const QString& argument);

// One argument quoted for a desktop entry's Exec key, bare when it is safe.
QString execQuoted(const QString& argument);

}  // namespace SelfCommand

}  // namespace emberpot
