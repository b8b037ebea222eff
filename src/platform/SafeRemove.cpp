#include "platform/SafeRemove.h"

#include "platform/UnixFd.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace emberpot {
namespace {

// A folder bind-mounted from the same file system shares the device number of its
// surroundings; only the mount-root attribute tells it apart. (Kernels without it say no.)
bool isMountRoot(int fd) {
  struct statx stx;
  if (statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, 0, &stx) != 0) return false;
  return (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
         (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

struct Remover {
  dev_t device;
  RemoveFailure first;

  void fail(int code, const QByteArray& where) {
    if (first.code == 0) first = {code, where};
  }

  // Removes `name` in `dirFd`; `where` is its path relative to the top item.
  void remove(int dirFd, const char* name, const QByteArray& where) {
    struct stat st;
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || where.isEmpty()) fail(errno, where);
      return;
    }
    if (!S_ISDIR(st.st_mode)) {
      if (unlinkat(dirFd, name, 0) != 0 && !(errno == ENOENT && !where.isEmpty())) fail(errno, where);
      return;
    }
    if (st.st_dev != device) {
      // A mount point: leave the other volume alone. Removing the empty mount point fails
      // with EBUSY, which is what the user needs to hear.
      if (unlinkat(dirFd, name, AT_REMOVEDIR) != 0) fail(errno, where);
      return;
    }
    emptyDirectory(dirFd, name, st, where);
    if (unlinkat(dirFd, name, AT_REMOVEDIR) != 0) {
      // ENOTEMPTY follows from a failure inside, which is already recorded.
      fail(errno, where);
    }
  }

  void emptyDirectory(int dirFd, const char* name, const struct stat& seen, const QByteArray& where) {
    UnixFd fd(openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
      fail(errno, where);
      return;
    }
    struct stat st;
    if (fstat(fd.get(), &st) != 0 || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
      // Swapped between the look and the open.
      fail(EAGAIN, where);
      return;
    }
    // Another mount: leave it whole; removing its mount point then fails with EBUSY.
    if (isMountRoot(fd.get())) return;
    std::vector<std::string> names;
    {
      const int dupFd = fcntl(fd.get(), F_DUPFD_CLOEXEC, 0);
      DIR* dir = dupFd >= 0 ? fdopendir(dupFd) : nullptr;
      if (!dir) {
        if (dupFd >= 0) close(dupFd);
        fail(errno, where);
        return;
      }
      while (dirent* entry = readdir(dir)) {
        const char* n = entry->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        names.emplace_back(n);
      }
      closedir(dir);
    }
    // Read everything first, then remove: only one descriptor per level stays open.
    for (const std::string& child : names) {
      const QByteArray childWhere =
          where.isEmpty() ? QByteArray(child.c_str()) : where + '/' + child.c_str();
      remove(fd.get(), child.c_str(), childWhere);
    }
  }
};

}  // namespace

RemoveFailure removeTreeAt(int dirFd, const char* name) {
  struct stat parent;
  if (fstat(dirFd, &parent) != 0) return {errno, {}};
  Remover remover{parent.st_dev, {}};
  remover.remove(dirFd, name, {});
  return remover.first;
}

}  // namespace emberpot
