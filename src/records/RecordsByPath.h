#pragma once

#include <QByteArray>
#include <QList>

#include "records/Sacrifice.h"

namespace emberpot {

// Finds the records that putting back by original path acts on.
namespace RecordsByPath {

struct Selection {
  QList<Sacrifice> records;     // newest first, each record once
  QList<QByteArray> unmatched;  // the paths no restorable record came from, as given
};

// For each absolute path in `paths` (trailing slashes ignored), the newest record among `records`
// that can still be put back and came from that path, and, for a folder, the newest such record
// of each item that came from inside it. Paths are compared as bytes.
Selection select(const QList<Sacrifice>& records, const QList<QByteArray>& paths);

}  // namespace RecordsByPath

}  // namespace emberpot
