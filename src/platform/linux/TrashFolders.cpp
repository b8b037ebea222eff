#include "platform/linux/TrashFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>

#include "common/FileUrl.h"
#include "platform/linux/BinVolumes.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/XdgDirs.h"

namespace emberpot {
namespace {

// Opens (creating with mode 0700 when missing) the directory `name` inside `dirFd`.
UnixFd openOwnDirectory(int dirFd, const char* name, bool followLinks, int& error) {
  if (mkdirat(dirFd, name, 0700) != 0 && errno != EEXIST) {
    error = errno;
    return {};
  }
  UnixFd fd(
      openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW)));
  if (!fd) error = errno == ELOOP ? ENOTDIR : errno;
  return fd;
}

bool ownedDirectory(int fd, dev_t device) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && st.st_dev == device;
}

// Creates (mode 0700) and opens the files/ and info/ folders of the trash folder `trash`.
int openContents(int trash, bool followLinks, TrashDir& dir) {
  int error = 0;
  dir.files = openOwnDirectory(trash, "files", followLinks, error);
  if (!dir.files) return error;
  dir.info = openOwnDirectory(trash, "info", followLinks, error);
  if (!dir.info) return error;
  struct stat files, info;
  if (fstat(dir.files.get(), &files) != 0 || fstat(dir.info.get(), &info) != 0) return errno;
  // In a volume's trash folder these must be the user's own, as the folder itself is.
  if (!followLinks &&
      (!ownedDirectory(dir.files.get(), files.st_dev) ||
       !ownedDirectory(dir.info.get(), files.st_dev) || info.st_dev != files.st_dev)) {
    return EXDEV;
  }
  dir.device = files.st_dev;
  dir.filesInode = files.st_ino;
  dir.infoInode = info.st_ino;
  const long nameMax = fpathconf(dir.info.get(), _PC_NAME_MAX);
  dir.nameMax = nameMax > 0 ? int(nameMax) : NAME_MAX;
  return 0;
}

// Opens the folder `name` in `dirFd`, which must be a real folder (not a link) of the user's on
// `device`.
int openOwned(int dirFd, const char* name, dev_t device, UnixFd& out) {
  UnixFd fd(openat(dirFd, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return errno == ENOENT ? ENOENT : errno == ELOOP || errno == ENOTDIR ? kNotOurs : errno;
  if (!ownedDirectory(fd.get(), device)) return kNotOurs;
  out = std::move(fd);
  return 0;
}

bool isNumber(const QByteArray& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

QByteArray homeTrashPath() { return XdgDirs::dataHomePath() + "/Trash"; }

bool isTrashFolderName(QByteArrayView component) {
  if (component == ".Trash") return true;
  if (!component.startsWith(".Trash-")) return false;
  bool digits = component.size() > 7;
  for (qsizetype i = 7; i < component.size(); ++i) {
    digits = digits && std::isdigit(static_cast<unsigned char>(component[i]));
  }
  return digits;
}

std::expected<TrashDir, int> openHomeTrash() {
  TrashDir dir;
  dir.path = homeTrashPath();
  if (const int e = makeDirectories(dir.path, 0700); e != 0) return std::unexpected(e);
  // The home trash is the user's own; a link there (to another disk, say) is respected.
  UnixFd trash(open(dir.path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!trash) return std::unexpected(errno);
  dir.canonical = pathOf(trash.get()).value_or(dir.path);
  if (const int e = openContents(trash.get(), true, dir); e != 0) return std::unexpected(e);
  MountTable mounts;
  if (const std::optional<Volume> v =
          volumeOf(dir.files.get(), "", dir.canonical + "/files", mounts)) {
    dir.mount = v->mount;
  }
  return dir;
}

std::expected<TrashDir, int> openVolumeTrash(dev_t device, const QByteArray& canonicalParent) {
  const QByteArray top = mountTop(canonicalParent);
  UnixFd topFd(open(top.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!topFd) return std::unexpected(errno);
  const QByteArray uid = QByteArray::number(getuid());
  int error = 0;
  struct stat st;
  UnixFd own;
  TrashDir dir;
  // An administrator's shared .Trash is used only when it is a real sticky folder.
  UnixFd shared(openat(topFd.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (shared && fstat(shared.get(), &st) == 0 && (st.st_mode & S_ISVTX) && st.st_dev == device) {
    own = openOwnDirectory(shared.get(), uid.constData(), false, error);
    if (own && ownedDirectory(own.get(), device))
      dir.path = FileUrl::joinPath(top, ".Trash/" + uid);
    else
      own.reset();
  }
  if (!own) {
    const QByteArray name = ".Trash-" + uid;
    own = openOwnDirectory(topFd.get(), name.constData(), false, error);
    if (!own && error == EROFS) return std::unexpected(EROFS);  // says more than "no Bin"
    if (!own || !ownedDirectory(own.get(), device)) return std::unexpected(EXDEV);
    dir.path = FileUrl::joinPath(top, name);
  }
  dir.canonical = dir.path;
  dir.topdir = top;
  if (const int e = openContents(own.get(), false, dir); e != 0) return std::unexpected(e);
  return dir;
}

bool sameEntry(const QByteArray& path, dev_t device, ino_t inode) {
  struct stat st;
  return stat(path.constData(), &st) == 0 && st.st_dev == device && st.st_ino == inode &&
         S_ISDIR(st.st_mode);
}

// A volume's trash folder is opened from the volume's top folder down, one descriptor at a
// time: others may write that top folder and put a link or a folder of theirs in its place,
// which would have us bring back or delete what they chose. The home trash is the user's own
// and may be a link the user made.
std::expected<std::shared_ptr<const EntryFolders>, int> openEntryFolders(
    const QByteArray& trashDir) {
  auto folders = std::make_shared<EntryFolders>();
  const QByteArray leaf = FileUrl::lastComponent(trashDir);
  const QByteArray parent = FileUrl::parentPath(trashDir);
  const QByteArray uid = QByteArray::number(getuid());
  const bool inShared = FileUrl::lastComponent(parent) == ".Trash" && isNumber(leaf);
  const bool perUser = isTrashFolderName(leaf);  // .Trash itself is never one user's
  if (trashDir == homeTrashPath() || (!inShared && !perUser)) {
    folders->files.reset(open((trashDir + "/files").constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folders->files) return std::unexpected(errno);
    folders->info.reset(open((trashDir + "/info").constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folders->info) return std::unexpected(errno);
    return folders;
  }
  if (leaf != (inShared ? uid : ".Trash-" + uid)) return std::unexpected(kNotOurs);

  const QByteArray top = inShared ? FileUrl::parentPath(parent) : parent;
  UnixFd topFd(open(top.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat st;
  if (!topFd || fstat(topFd.get(), &st) != 0) return std::unexpected(errno);
  const dev_t device = st.st_dev;
  UnixFd trash;
  if (inShared) {
    UnixFd shared(openat(topFd.get(), ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!shared) return std::unexpected(errno == ENOENT ? ENOENT : kNotOurs);
    if (fstat(shared.get(), &st) != 0 || !(st.st_mode & S_ISVTX) || st.st_dev != device) {
      return std::unexpected(kNotOurs);
    }
    if (const int e = openOwned(shared.get(), leaf.constData(), device, trash); e != 0) {
      return std::unexpected(e);
    }
  } else if (const int e = openOwned(topFd.get(), leaf.constData(), device, trash); e != 0) {
    return std::unexpected(e);
  }
  if (const int e = openOwned(trash.get(), "files", device, folders->files); e != 0) {
    return std::unexpected(e);
  }
  if (const int e = openOwned(trash.get(), "info", device, folders->info); e != 0) {
    return std::unexpected(e);
  }
  return folders;
}

std::optional<QByteArray> volumeTopOf(const QByteArray& trashDir) {
  const QByteArray leaf = FileUrl::lastComponent(trashDir);
  const QByteArray parent = FileUrl::parentPath(trashDir);
  if (FileUrl::lastComponent(parent) == ".Trash" && isNumber(leaf))
    return FileUrl::parentPath(parent);
  if (isTrashFolderName(leaf) && leaf != ".Trash") return parent;
  return std::nullopt;
}

}  // namespace emberpot
