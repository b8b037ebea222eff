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
// it became there. Folders and deletion dates are shared between records; of the names, the
// one in the Bin is kept only when it differs from the original's, and the record's own only
// when it is not the original's last part, as it is when made.
class RestorableRecords {
 public:
  // Records that cannot be put back are not taken.
  void append(const Sacrifice& record);

  qsizetype size() const { return qsizetype(m_entries.size()); }
  bool isEmpty() const { return m_entries.empty(); }

  // Room for `count` records, so that a big batch grows its list once.
  void reserve(qsizetype count) { m_entries.reserve(size_t(count)); }
  // Gives back the room kept for more records, and the index that lets records share their
  // folders; for a list that is complete (records appended later share nothing with earlier).
  void squeeze();

  // The records, equal to those appended and in the same order.
  QList<Sacrifice> toList() const;
  // One of them, 0 ≤ i < size(), made only when asked for; and its id alone.
  Sacrifice at(qsizetype i) const;
  QUuid id(qsizetype i) const { return m_entries[size_t(i)].id; }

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
  // 48 bytes a record; its names lie in m_names from `names` on: the original path's last
  // part, a byte of flags, then the name in the Bin and the record's own name when kept, each
  // after its length.
  struct Entry {
    QUuid id;
    qint64 bytes = 0;
    Date date = 0;
    qint64 inode = 0;
    quint32 place = 0;
    quint32 names = 0;
  };

  std::vector<Entry> m_entries;
  QList<Place> m_places;
  QHash<Place, quint32> m_placeIndex;
  QByteArray m_names;
};

}  // namespace emberpot
