#pragma once

#include <QByteArray>

namespace emberpot {

// Allocated bytes (st_blocks × 512) of the item at `path`; for a folder the sum over every
// entry below it that is not a folder (hidden ones and hard links included, links not
// followed, unreadable parts counting 0). Folders are walked by several threads at once, each
// holding two folders open whatever the depth; they hand each other open folders, so paths of
// any length work. A mount whose root is a folder on the way to it (a bind mount that makes the
// tree contain itself) is not entered.
qint64 treeAllocatedSize(const QByteArray& path, int threads = 0);

}  // namespace emberpot
