#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <optional>

#include "platform/linux/UnixFd.h"

namespace emberpot {

// Opens the directory at `absolutePath`, however long, with `flags` (O_DIRECTORY and O_CLOEXEC
// are added). Below PATH_MAX this is a plain open(2); a longer path is opened in pieces that
// each fit, every piece relative to the folder before it. Links in the folders are followed as
// open(2) follows them; `flags` (O_NOFOLLOW, O_PATH…) apply to the last component only. On
// failure the result is invalid and errno tells why.
UnixFd openDirectoryPath(const QByteArray& absolutePath, int flags);

// Which folder a descriptor stands for, as a walk records it on the way down.
struct FolderId {
  dev_t device = 0;
  ino_t inode = 0;
  // The root of a mount, bind mounts of the same file system included (these share the device
  // number of their surroundings; kernels without the attribute say no).
  bool mountRoot = false;

  bool sameFolder(const FolderId& other) const {
    return device == other.device && inode == other.inode;
  }
};

std::optional<FolderId> folderId(int fd);

// Opens (O_PATH) the folder above `fd` and checks that it is `expected`: a walk climbs back up
// this way instead of holding a descriptor per level. When the folder is not the one recorded
// on the way down (the tree was moved meanwhile) the result is invalid with errno EAGAIN.
UnixFd openParentChecked(int fd, const FolderId& expected);

}  // namespace emberpot
