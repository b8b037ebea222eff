#pragma once

#include <QByteArray>
#include <QString>

namespace emberpot {

// The system's text for an errno ("Permission denied").
QString errnoText(int code);

// Whether anything is at `path`, links not followed: a dangling link counts.
bool lexists(const QString& path);

// “name” in typographic quotes, the display form of a file name inside sentences (“/” for
// the root folder).
QString quotedName(const QByteArray& path);

// The whole path in typographic quotes (“/media/usb/a.txt”), for sentences that must say where.
QString quotedPath(const QByteArray& path);

}  // namespace emberpot
