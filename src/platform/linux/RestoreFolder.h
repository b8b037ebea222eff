#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QByteArray>
#include <expected>
#include <map>

#include "platform/linux/UnixFd.h"

namespace emberpot {

// Why the folder an item is put back into was refused, and which folder on the way it was.
struct RestoreFolderRefusal {
  enum class Reason {
    otherOwner,      // a folder, or a link to one, belongs to another user
    othersCanWrite,  // another user may put or replace entries there
    readOnly,        // a missing folder could not be made: its volume is read-only
    failed,          // the system refused; `code` holds the errno
  };
  Reason reason = Reason::failed;
  int code = 0;
  QByteArray folder;  // as the walk spelled it, links replaced by their targets
};

// Opens (O_PATH) the folder `path` (absolute) for putting an item back into it, making the
// folders that are missing. The walk starts at "/" and goes one folder at a time, so a path
// swapped mid-way cannot redirect it. Every folder passed or made must be the user's or
// root's, and no other user may write in it: a world- or group-writable folder passes only
// when it is sticky and the user's or root's (as /tmp is, where nobody can replace what
// another put), or when only the user's own group (a user private group) may write. A link on
// the way is followed only when it is the user's or root's; others could plant one in a
// sticky folder. The folders made are the user's, 0755 less the umask.
std::expected<UnixFd, RestoreFolderRefusal> openRestoreFolder(const QByteArray& path);

// The folders one run of Put Back brings items into, each walked to once and then kept open
// (the most recently used few dozen): a batch puts many items into few folders. The items go
// into the folder the walk checked, relative to its descriptor, so that a folder on the way
// swapped for a link later cannot redirect them; no other user can move that folder or one on
// the way to it. Before a kept folder is used again it must still be there and still pass the
// walk's check of owner and mode, else it is walked to afresh. A folder the user moves while
// the run lasts keeps getting its items.
class RestoreFolders {
 public:
  // A descriptor (O_PATH) of the folder `path`, as openRestoreFolder opens it; it stays owned
  // here until the object goes or makes room for another.
  std::expected<int, RestoreFolderRefusal> open(const QByteArray& path);

 private:
  struct Kept {
    UnixFd fd;
    quint64 used = 0;
  };
  std::map<QByteArray, Kept> m_kept;
  quint64 m_uses = 0;
  uid_t m_user = geteuid();
};

}  // namespace emberpot
