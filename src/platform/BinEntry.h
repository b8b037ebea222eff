#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace emberpot {

// The entry an item became in the Bin: the device and inode of the item in files/ and the exact
// DeletionDate= text of its .trashinfo. Once an entry is gone its name can be taken again, by
// another tool even, with a record naming the same original; these tell the two apart.
struct BinEntry {
  qint64 device = 0;
  qint64 inode = 0;  // the bits of the unsigned ino_t
  QByteArray deletionDate;

  bool operator==(const BinEntry&) const = default;
};

}  // namespace emberpot
