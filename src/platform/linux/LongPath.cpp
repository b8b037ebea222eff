#include "platform/linux/LongPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <climits>

namespace emberpot {

UnixFd openDirectoryPath(const QByteArray& absolutePath, int flags) {
  flags |= O_DIRECTORY | O_CLOEXEC;
  if (absolutePath.size() < PATH_MAX) return UnixFd(open(absolutePath.constData(), flags));

  // Each piece ends just before a slash so that no name is cut; the pieces before the last are
  // folders on the way, opened O_PATH and with links followed.
  const char* const data = absolutePath.constData();
  const qsizetype size = absolutePath.size();
  UnixFd at;
  qsizetype start = 0;
  while (true) {
    const bool last = size - start < PATH_MAX;
    qsizetype end = size;
    if (!last) {
      end = start + PATH_MAX - 1;
      while (end > start && data[end] != '/') --end;
      if (end == start) {
        errno = ENAMETOOLONG;
        return {};
      }
    }
    const QByteArray piece(data + start, end - start);
    UnixFd next(openat(at ? at.get() : AT_FDCWD, piece.constData(),
                       last ? flags : O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!next || last) return next;
    at = std::move(next);
    start = end;
    while (start < size && data[start] == '/') ++start;
    if (start == size) {
      // Only slashes remained: the folder reached is the answer, reopened with the caller's flags.
      return UnixFd(openat(at.get(), ".", flags));
    }
  }
}

std::optional<FolderId> folderId(int fd) {
  struct statx stx;
  if (statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO, &stx) != 0) return std::nullopt;
  FolderId id;
  id.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
  id.inode = stx.stx_ino;
  id.mountRoot = (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
                 (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
  return id;
}

UnixFd openParentChecked(int fd, const FolderId& expected) {
  UnixFd parent(openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!parent) return {};
  const std::optional<FolderId> id = folderId(parent.get());
  if (!id || !id->sameFolder(expected)) {
    errno = EAGAIN;
    return {};
  }
  return parent;
}

}  // namespace emberpot
