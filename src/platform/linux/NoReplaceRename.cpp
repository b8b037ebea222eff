#include "platform/linux/NoReplaceRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace emberpot {

static int fallbackRename(int fromDir, const char* fromName, int toDir, const char* toName) {
  struct stat st;
  if (fstatat(fromDir, fromName, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) {
    // link(2) never replaces; the source goes only once the target exists.
    if (linkat(fromDir, fromName, toDir, toName, 0) != 0) return errno;
    if (unlinkat(fromDir, fromName, 0) != 0) {
      const int e = errno;
      unlinkat(toDir, toName, 0);
      return e;
    }
    return 0;
  }
  // A folder: claim the name with an empty folder of our own, then replace only that. If
  // anything is put into it meanwhile, rename fails with ENOTEMPTY and nothing is lost.
  if (mkdirat(toDir, toName, 0700) != 0) return errno;
  if (renameat(fromDir, fromName, toDir, toName) != 0) {
    const int e = errno;
    unlinkat(toDir, toName, AT_REMOVEDIR);
    return e == ENOTEMPTY ? EEXIST : e;
  }
  return 0;
}

int renameNoReplace(int fromDir, const char* fromName, int toDir, const char* toName) {
  if (renameat2(fromDir, fromName, toDir, toName, RENAME_NOREPLACE) == 0) return 0;
  const int e = errno;
  if (e == EINVAL || e == ENOSYS || e == ENOTSUP) {
    // EINVAL also means "moving a folder into itself"; the fallback reports that again.
    return fallbackRename(fromDir, fromName, toDir, toName);
  }
  return e;
}

}  // namespace emberpot
