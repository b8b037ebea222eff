/*
 * Packs restorable records into fixed-size entries, one shared buffer of names and a table of
 * distinct places, and rebuilds full records on request. Appending splits both paths into folder
 * and name, finds or adds their place and writes the names end to end; toList cuts them out again
 * by the offset and lengths in the entry, so the two must agree on the order of the names.
 */
#include "records/RestorableRecords.h"

#include <limits>

#include "common/FileUrl.h"

namespace emberpot {
namespace {

// A path as its folder and last name, when joining the two gives the path back; otherwise the
// whole path as the folder and no name.
std::pair<QByteArray, QByteArray> split(const QByteArray& path) {
  QByteArray folder = FileUrl::parentPath(path);
  QByteArray name = FileUrl::lastComponent(path);
  // Name lengths are stored as quint16, so a name over 65535 bytes stays part of the folder;
  // joined() takes the empty name as the sign to return the folder unchanged.
  if (name.size() > std::numeric_limits<quint16>::max() || FileUrl::joinPath(folder, name) != path) {
    return {path, QByteArray()};
  }
  return {std::move(folder), std::move(name)};
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
  return name.isEmpty() ? folder : FileUrl::joinPath(folder, name);
}

}  // namespace

void RestorableRecords::append(const Sacrifice& record) {
  if (!record.canRestore()) return;
  auto [fromFolder, fromName] = split(FileUrl::path(*record.original));
  auto [toFolder, toName] = split(FileUrl::path(*record.trashed));
  Place place{std::move(fromFolder), std::move(toFolder), 0, QByteArray(), record.binEntry.has_value()};
  if (record.binEntry) {
    place.device = record.binEntry->device;
    place.deletionDate = record.binEntry->deletionDate;
  }
  auto found = m_placeIndex.constFind(place);
  if (found == m_placeIndex.constEnd()) {
    // The size before the append is the index the new place will get, so this has to come first.
    found = m_placeIndex.insert(place, quint32(m_places.size()));
    m_places.append(place);
  }
  const QByteArray ownName = record.name == FileUrl::displayName(FileUrl::path(*record.original))
                                ? QByteArray()
                                : record.name.toUtf8().left(std::numeric_limits<quint16>::max());
  Entry entry;
  entry.id = record.id;
  entry.bytes = record.bytes;
  entry.date = record.date;
  entry.hasOwnName = !ownName.isNull();
  entry.ownName = quint16(ownName.size());
  entry.inode = record.binEntry ? record.binEntry->inode : 0;
  entry.place = *found;
  // Taken before the names are added. At offset 100 with names of 5 and 7 bytes, the original's
  // name starts at 100, the Bin's at 105 and the record's own at 112.
  entry.names = quint32(m_names.size());
  entry.originalName = quint16(fromName.size());
  entry.binName = quint16(toName.size());
  m_names += fromName;
  m_names += toName;
  m_names += ownName;
  m_entries.push_back(entry);
}

void RestorableRecords::squeeze() {
  m_entries.shrink_to_fit();
  m_names.squeeze();
  m_places.squeeze();
}

QList<Sacrifice> RestorableRecords::toList() const {
  QList<Sacrifice> out;
  out.reserve(size());
  for (const Entry& e : m_entries) {
    const Place& place = m_places[e.place];
    const QByteArray fromName = m_names.mid(e.names, e.originalName);
    const QByteArray toName = m_names.mid(e.names + e.originalName, e.binName);
    const QByteArray original = joined(place.from, fromName);
    Sacrifice s;
    s.id = e.id;
    s.name = e.hasOwnName
                 ? QString::fromUtf8(m_names.mid(e.names + e.originalName + e.binName, e.ownName))
                 : FileUrl::displayName(original);
    s.bytes = e.bytes;
    s.date = e.date;
    s.mode = DisposeMode::bin;
    s.original = FileUrl::fromPath(original);
    s.trashed = FileUrl::fromPath(joined(place.to, toName));
    // Without the flag, a record that had no Bin entry would come back with one made of zeros.
    if (place.hasEntry) s.binEntry = BinEntry{place.device, e.inode, place.deletionDate};
    out.append(std::move(s));
  }
  return out;
}

}  // namespace emberpot
