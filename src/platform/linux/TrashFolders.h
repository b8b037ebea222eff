#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayView>
#include <expected>
#include <memory>
#include <optional>

#include "platform/linux/UnixFd.h"

namespace emberpot {

// An open trash folder: where it is and descriptors of its files/ and info/.
struct TrashDir {
  QByteArray path;
  QByteArray canonical;
  QByteArray topdir;  // empty for the home trash, whose Path= lines are absolute
  UnixFd files;
  UnixFd info;
  dev_t device = 0;
  ino_t filesInode = 0;
  ino_t infoInode = 0;
  std::optional<quint64> mount;  // the id of the mount files/ lies on, where known
  int nameMax = 255;
};

// $XDG_DATA_HOME/Trash, the user's home trash.
QByteArray homeTrashPath();

// Whether a path component names a volume's trash folder: .Trash or .Trash-$uid.
bool isTrashFolderName(QByteArrayView component);

// The home trash, made (mode 0700) where it is missing, and opened.
std::expected<TrashDir, int> openHomeTrash();

// The trash folder of the volume on `device`, found or made as the freedesktop rules say:
// $topdir/.Trash/$uid when .Trash is a real sticky folder, else $topdir/.Trash-$uid, each a
// real folder (not a link) of the user's. EXDEV when the volume has none that can be used.
std::expected<TrashDir, int> openVolumeTrash(dev_t device, const QByteArray& canonicalParent);

// Whether `path` is the folder `inode` on `device`.
bool sameEntry(const QByteArray& path, dev_t device, ino_t inode);

// The files/ and info/ of a trash folder, opened for Put Back or Delete Now.
struct EntryFolders {
  UnixFd files;
  UnixFd info;
};

// Not an errno: a volume's trash folder, or its files/ or info/, is a link or someone else's.
constexpr int kNotOurs = -1;

// Opens the trash folder `trashDir` of an entry, with the checks made when trashing for a
// volume's trash folder.
std::expected<std::shared_ptr<const EntryFolders>, int> openEntryFolders(
    const QByteArray& trashDir);

// The top folder of the volume whose trash folder is `trashDir`, for a volume's trash folder
// ($topdir/.Trash-$uid or $topdir/.Trash/$uid); nothing for any other folder.
std::optional<QByteArray> volumeTopOf(const QByteArray& trashDir);

}  // namespace emberpot
