/*
 * Tells which volume a path lies on, a volume being a device number together with a mount id, and
 * builds on that to find a volume's top folder and to tell whether a trash folder's volume is
 * away. volumeOf() takes both numbers from statx and turns to the MountTable only when the kernel
 * left the mount id out. mountTop() and absentVolumeOf() work by comparing a folder's volume with
 * its parent's. Paths are compared byte by byte, so they have to be resolved first, for instance
 * by realPath().
 */
#include "platform/linux/BinVolumes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "common/FileUrl.h"
#include "platform/linux/TrashFolders.h"
#include "platform/linux/UnixFd.h"

namespace emberpot {

namespace {

// A mountinfo field with its octal escapes ("\040" for a space) undone.
QByteArray unescapedField(const QByteArray& field) {
  QByteArray out;
  for (qsizetype i = 0; i < field.size(); ++i) {
    // "\040" becomes 0<<6 | 4<<3 | 0 = 32, a space. A backslash without three digits after it is
    // copied as it is.
    if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(uchar(field[i + 1])) &&
        std::isdigit(uchar(field[i + 2])) && std::isdigit(uchar(field[i + 3]))) {
      out += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// glibc 2.36 does not name stx_mnt_id yet: it is the 64 bits after stx_dev_minor.
static_assert(offsetof(struct statx, stx_dev_minor) == 0x8c);
// Offset 0x90 is the 0x8c asserted above plus the four bytes of stx_dev_minor. The value means
// something only when stx_mask has STATX_MNT_ID.
quint64 mountIdField(const struct statx& stx) {
  quint64 id;
  std::memcpy(&id, reinterpret_cast<const char*>(&stx) + 0x90, sizeof id);
  return id;
}

}  // namespace

// Called several times for every item of a batch, so it compares in place.
bool isInside(QByteArrayView path, QByteArrayView dir) {
  if (dir.isEmpty() || !path.startsWith(dir)) return false;
  // "/a/bc" starts with "/a" but is not inside it, as the byte after the prefix is 'b'. A `dir` of
  // "/" ends with the slash itself, so no further one is looked for.
  return path.size() == dir.size() || dir.endsWith('/') || path[dir.size()] == '/';
}

std::optional<QByteArray> realPath(const QByteArray& path) {
  // Given no buffer, realpath allocates the result with malloc, so it is freed here once copied.
  char* resolved = realpath(path.constData(), nullptr);
  if (!resolved) return std::nullopt;
  QByteArray out(resolved);
  free(resolved);
  return out;
}

std::optional<QByteArray> pathOf(int fd) {
  // The extra byte tells a path of exactly PATH_MAX bytes, which is accepted, from one that was
  // cut.
  char buffer[PATH_MAX + 1];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  errno = 0;
  const ssize_t n = readlink(link.constData(), buffer, sizeof buffer);
  if (n <= 0) return std::nullopt;
  // readlink cuts a longer answer silently.
  if (n > PATH_MAX) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  return QByteArray(buffer, n);
}

std::optional<quint64> MountTable::mountOf(const QByteArray& canonical) {
  // A failed read leaves an empty list, which is kept too: the file is not tried again by this
  // table.
  if (!m_entries) m_entries = read();
  const MountEntry* best = nullptr;
  for (const MountEntry& m : *m_entries) {
    // For "/mnt/usb/a" the points "/", "/mnt" and "/mnt/usb" all match and the longest wins; >=
    // lets the later of two equal ones replace the earlier.
    if (isInside(canonical, m.point) && (!best || m.point.size() >= best->point.size())) {
      best = &m;
    }
  }
  return best ? std::optional<quint64>(best->id) : std::nullopt;
}

QList<MountEntry> MountTable::read() {
  QList<MountEntry> out;
  UnixFd fd(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
  if (!fd) return out;
  QByteArray text;
  char buffer[16384];
  for (ssize_t n; (n = ::read(fd.get(), buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, n);
  }
  for (const QByteArray& line : text.split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    // Field 0 is the mount id and field 4 the mount point. The empty piece after the last newline
    // is dropped here.
    if (fields.size() < 5) continue;
    bool ok = false;
    const quint64 id = fields[0].toULongLong(&ok);
    if (ok) out.append({id, unescapedField(fields[4])});
  }
  return out;
}

std::optional<Volume> volumeOf(int dirFd, const char* name, const QByteArray& canonical,
                               MountTable& table) {
  struct statx stx;
  // statx describes `dirFd` itself for an empty name only with AT_EMPTY_PATH.
  const int flags = *name ? 0 : AT_EMPTY_PATH;
  if (statx(dirFd, name, flags, STATX_BASIC_STATS | STATX_MNT_ID, &stx) != 0) return std::nullopt;
  Volume out{makedev(stx.stx_dev_major, stx.stx_dev_minor), std::nullopt};
  out.mount = (stx.stx_mask & STATX_MNT_ID) ? std::optional<quint64>(mountIdField(stx))
                                            : table.mountOf(canonical);
  return out;
}

std::optional<Volume> volumeOf(const QByteArray& canonical, MountTable& table) {
  return volumeOf(AT_FDCWD, canonical.constData(), canonical, table);
}

QByteArray mountTop(const QByteArray& canonicalDir) {
  MountTable table;
  const std::optional<Volume> here = volumeOf(canonicalDir, table);
  QByteArray current = canonicalDir;
  // With a volume mounted at /mnt/usb, /mnt/usb/a climbs to /mnt/usb and stops, since /mnt is on
  // another volume. A parent that cannot be examined also ends the climb, and an unreadable start
  // is returned unchanged.
  while (here && current != "/") {
    const QByteArray parent = FileUrl::parentPath(current);
    if (volumeOf(parent, table) != here) return current;
    current = parent;
  }
  return current;
}

std::optional<QByteArray> absentVolumeOf(const QByteArray& trashDir) {
  if (trashDir == homeTrashPath()) return std::nullopt;
  const std::optional<QByteArray> top = volumeTopOf(trashDir);
  if (!top || *top == "/") return std::nullopt;  // the home trash, or the root, always there
  // Unplugged: the folder it was mounted at was removed, or holds nothing mounted any more, or
  // another volume is mounted there now, which has no trash folder of ours.
  MountTable mounts;
  errno = 0;
  const std::optional<Volume> here = volumeOf(*top, mounts);
  if (!here) {
    // Only a missing path proves the volume gone; another error, such as a denied permission,
    // proves nothing.
    if (errno == ENOENT || errno == ENOTDIR) return top;
    return std::nullopt;
  }
  // Sharing the parent's volume means that nothing is mounted at the folder now.
  if (volumeOf(FileUrl::parentPath(*top), mounts) == here) return top;
  struct stat st;
  if (lstat(trashDir.constData(), &st) != 0 && errno == ENOENT) return top;
  return std::nullopt;
}

}  // namespace emberpot
