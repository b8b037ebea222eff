#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace emberpot {

// Whether `path` is `dir` or lies below it.
bool isInside(QByteArrayView path, QByteArrayView dir);

// `path` with every link resolved, or nothing when it cannot be.
std::optional<QByteArray> realPath(const QByteArray& path);

// The path an open directory descriptor refers to.
std::optional<QByteArray> pathOf(int fd);

// One line of /proc/self/mountinfo: the mount's id and where it is mounted.
struct MountEntry {
  quint64 id = 0;
  QByteArray point;
};

// The mounts as this process sees them, read only when the kernel cannot name a folder's mount
// itself (STATX_MNT_ID came with Linux 5.8).
class MountTable {
 public:
  // The id of the mount holding `canonical`: of the mounts whose mount point is the longest
  // that the path starts with, the last listed, since a later mount there hides the earlier.
  std::optional<quint64> mountOf(const QByteArray& canonical);

 private:
  static QList<MountEntry> read();

  std::optional<QList<MountEntry>> m_entries;
};

// The device a folder lies on and the mount it is reached through; a bind mount of a folder of
// the same file system shares the device but not the mount, and rename(2) cannot cross it.
struct Volume {
  dev_t device = 0;
  std::optional<quint64> mount;

  bool operator==(const Volume&) const = default;
};

// The volume of the folder `name` in `dirFd` ("" for `dirFd` itself), whose resolved path is
// `canonical`.
std::optional<Volume> volumeOf(int dirFd, const char* name, const QByteArray& canonical,
                               MountTable& table);
std::optional<Volume> volumeOf(const QByteArray& canonical, MountTable& table);

// The top folder of the volume holding `canonicalDir`: the highest folder above it on the same
// device and the same mount, which is a mount point, a bind mount's own top or a subvolume's.
QByteArray mountTop(const QByteArray& canonicalDir);

// The top folder of the volume of the trash folder `trashDir` when that volume is away
// (unplugged); nothing when it is there, or for the home trash and the root's.
std::optional<QByteArray> absentVolumeOf(const QByteArray& trashDir);

}  // namespace emberpot
