#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUuid>

#include <vector>

#include "records/Sacrifice.h"

namespace emberpot {

// Records that Put Back can still act on, kept small: the undo step of a batch holds all of
// its items for as long as the app runs, and a batch can have a hundred thousand of them. A
// record that can be put back has no outcome yet and went to the Bin, so what is left of it
// is its id, size and date, where the item came from, where it lies in the Bin and the entry
// it became there; folders and deletion dates are shared between records, and the name is
// kept only when it is not the last part of the original path, as it is when made.
class RestorableRecords {
 public:
  // Records that cannot be put back are not taken.
  void append(const Sacrifice& record);

  qsizetype size() const { return qsizetype(m_entries.size()); }
  bool isEmpty() const { return m_entries.empty(); }

  // Gives back the room kept for more records; for a list that is complete.
  void squeeze();

  // The records, equal to those appended and in the same order.
  QList<Sacrifice> toList() const;

 private:
  // What many records share: the folder an item came from, the folder it went to and the
  // rest of its entry in the Bin but the inode.
  struct Place {
    QByteArray from;
    QByteArray to;
    qint64 device = 0;
    QByteArray deletionDate;
    bool hasEntry = false;
    bool operator==(const Place&) const = default;
  };
  friend size_t qHash(const Place& p, size_t seed) {
    return qHashMulti(seed, p.from, p.to, p.device, p.deletionDate, p.hasEntry);
  }
  struct Entry {
    QUuid id;
    qint64 bytes = 0;
    Date date = 0;
    qint64 inode = 0;
    quint32 place = 0;
    // Offset in m_names of the original path's last part, then the one in the Bin, then the
    // record's own name when it differs (UTF-8).
    quint32 names = 0;
    quint16 originalName = 0;
    quint16 binName = 0;
    quint16 ownName = 0;
    bool hasOwnName = false;
  };

  std::vector<Entry> m_entries;
  QList<Place> m_places;
  QHash<Place, quint32> m_placeIndex;
  QByteArray m_names;
};

}  // namespace emberpot
