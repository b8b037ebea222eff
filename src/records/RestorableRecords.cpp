/*
 * Packs restorable records into compact entries, a table of shared places and one byte string of
 * names, and rebuilds full records on demand. append splits both paths into folder and name, finds
 * or adds the place through m_placeIndex, and writes the names at the offset the entry holds; at
 * reads them back in the same order. squeeze also empties the index, so it belongs after the last
 * append: a later one would store its place a second time.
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
  if (FileUrl::joinPath(folder, name) != path) return {path, QByteArray()};
  return {std::move(folder), std::move(name)};
}

// Undoes split: an empty name means that the folder already holds the whole path.
QByteArray joined(const QByteArray& folder, const QByteArray& name) {
  return name.isEmpty() ? folder : FileUrl::joinPath(folder, name);
}

// The flags after the original name.
constexpr char kOwnBinName = 1;  // the name in the Bin differs from the original's
constexpr char kOwnName = 2;     // the record's name is not the original's last part

// Lengths are written in 7-bit groups, low first: one byte for any name shorter than 128.
void appendSized(QByteArray& out, const QByteArray& bytes) {
  // A size of 300 becomes the bytes 0xAC 0x02: the low seven bits, 44, with the high bit set to
  // say more follows, then 2. An empty name still writes one zero byte, so the reader finds the
  // flags right after it.
  for (quint64 n = quint64(bytes.size());; n >>= 7) {
    const char low = char(n & 0x7f);
    if (n < 0x80) {
      out += low;
      break;
    }
    out += char(low | 0x80);
  }
  out += bytes;
}

// Reads fields one after another, each call moving on past what it returned. It must start at an
// entry's names offset and be asked for fields in the order append wrote them; it refers to the
// data without copying it, so the data must outlive it.
class Reader {
 public:
  Reader(const QByteArray& data, qsizetype at) : m_data(data), m_at(at) {}
  char flags() { return m_data[m_at++]; }
  QByteArray sized() {
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
      const unsigned char b = static_cast<unsigned char>(m_data[m_at++]);
      n |= quint64(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    const QByteArray out = m_data.mid(m_at, qsizetype(n));
    m_at += qsizetype(n);
    return out;
  }

 private:
  const QByteArray& m_data;
  qsizetype m_at;
};

}  // namespace

void RestorableRecords::append(const Sacrifice& record) {
  if (!record.canRestore()) return;
  auto [fromFolder, fromName] = split(FileUrl::path(*record.original));
  auto [toFolder, toName] = split(FileUrl::path(*record.trashed));
  Place place{std::move(fromFolder), std::move(toFolder), 0, QByteArray(),
              record.binEntry.has_value()};
  if (record.binEntry) {
    place.device = record.binEntry->device;
    place.deletionDate = record.binEntry->deletionDate;
  }
  auto found = m_placeIndex.constFind(place);
  if (found == m_placeIndex.constEnd()) {
    // The index is the size before the place is appended, so this has to come first.
    found = m_placeIndex.insert(place, quint32(m_places.size()));
    m_places.append(place);
  }
  const bool ownName = record.name != FileUrl::displayName(FileUrl::path(*record.original));
  const bool ownBinName = toName != fromName;
  Entry entry;
  entry.id = record.id;
  entry.bytes = record.bytes;
  entry.date = record.date;
  entry.inode = record.binEntry ? record.binEntry->inode : 0;
  entry.place = *found;
  // Taken before anything is written, so it points at the length of the original name.
  entry.names = quint32(m_names.size());
  appendSized(m_names, fromName);
  // When both flags are clear nothing follows this byte: a.txt, unchanged in the Bin and as the
  // record's name, takes 7 bytes, one for the length, five for the name and one for the flags.
  m_names += char((ownBinName ? kOwnBinName : 0) | (ownName ? kOwnName : 0));
  if (ownBinName) appendSized(m_names, toName);
  if (ownName) appendSized(m_names, record.name.toUtf8());
  m_entries.push_back(entry);
}

void RestorableRecords::squeeze() {
  m_entries.shrink_to_fit();
  m_names.squeeze();
  m_places.squeeze();
  m_placeIndex = {};
}

QList<Sacrifice> RestorableRecords::toList() const {
  QList<Sacrifice> out;
  out.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) out.append(at(i));
  return out;
}

Sacrifice RestorableRecords::at(qsizetype i) const {
  const Entry& e = m_entries[size_t(i)];
  const Place& place = m_places[e.place];
  Reader names(m_names, e.names);
  const QByteArray fromName = names.sized();
  const char flags = names.flags();
  // Has to be read before the record's own name below, which lies after it in the bytes.
  const QByteArray toName = (flags & kOwnBinName) ? names.sized() : fromName;
  const QByteArray original = joined(place.from, fromName);
  Sacrifice s;
  s.id = e.id;
  s.name = (flags & kOwnName) ? QString::fromUtf8(names.sized()) : FileUrl::displayName(original);
  s.bytes = e.bytes;
  s.date = e.date;
  s.mode = DisposeMode::bin;
  s.original = FileUrl::fromPath(original);
  s.trashed = FileUrl::fromPath(joined(place.to, toName));
  if (place.hasEntry) s.binEntry = BinEntry{place.device, e.inode, place.deletionDate};
  return s;
}

}  // namespace emberpot
