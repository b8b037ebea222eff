#pragma once

#include <QByteArrayList>

namespace emberpot {

// emberpot --list and emberpot --put-back: the running Emberpot's History over the session bus,
// started in the background when none runs. Each needs a QCoreApplication and returns the exit
// status.
namespace HistoryCommand {

// The recent records, newest first, one a line on standard output: date, size, state and
// original path, or with `porcelain` tab-separated: UTC date (ISO 8601), bytes, state keyword
// and the path with backslash, tab and newline written \\, \t and \n. 0, or 1 when Emberpot
// cannot be reached.
int list(bool porcelain);

// Puts back the newest restorable record of each absolute path (of a folder, also those from
// inside it). One line on standard error per path that failed; 0 when none did, else 1.
int putBack(const QByteArrayList& paths);

// `path` written for --porcelain.
QByteArray escaped(const QByteArray& path);

}  // namespace HistoryCommand

}  // namespace emberpot
