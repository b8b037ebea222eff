#include "platform/linux/SafeRemove.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/linux/DirectoryEntries.h"
#include "platform/linux/LongPath.h"
#include "platform/linux/NameStack.h"
#include "platform/linux/UnixFd.h"

namespace emberpot {
namespace {

// A folder on the way down from the item: what is needed to climb back to it and to finish it.
struct Level {
  std::string name;  // in the folder above
  FolderId id;
  NameStack subfolders;  // not yet emptied
};

// Empties folders depth first without recursion: only the folder being emptied and the one
// above it are open. Climbing further up reopens ".." and checks it against the folder
// recorded on the way down, so depth costs neither stack nor descriptors.
class Remover {
 public:
  Remover(int topParent, dev_t device, const BeforeClimb& beforeClimb)
      : m_topParent(topParent), m_device(device), m_beforeClimb(beforeClimb) {}

  RemoveFailure run(const char* name) {
    struct stat st;
    if (fstatat(m_topParent, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      failAtTop(errno);
      return m_first;
    }
    removeEntry(m_topParent, name, st, /*top=*/true);
    while (!m_levels.empty()) {
      Level& level = m_levels.back();
      if (!level.subfolders.empty()) {
        const std::string child = level.subfolders.take();
        if (fstatat(m_current.get(), child.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
          if (errno != ENOENT) failBelow(errno, child.c_str());
          continue;
        }
        removeEntry(m_current.get(), child.c_str(), st, false);
        continue;
      }
      if (!climb()) break;
    }
    return m_first;
  }

 private:
  // The path is only put together for the first failure; `code` is taken before that, since
  // building it may touch errno.
  void failAtTop(int code) {
    if (m_first.code == 0) m_first = {code, {}};
  }
  void failHere(int code) {
    if (m_first.code == 0) m_first = {code, where()};
  }
  void failBelow(int code, const char* child) {
    if (m_first.code == 0) m_first = {code, below(child)};
  }

  // The path of the deepest open folder relative to the item (empty for the item itself).
  QByteArray where() const {
    QByteArray out;
    for (size_t i = 1; i < m_levels.size(); ++i) {
      if (i > 1) out += '/';
      out += m_levels[i].name.c_str();
    }
    return out;
  }
  QByteArray below(const char* child) const {
    if (m_levels.empty()) return {};
    QByteArray out = where();
    if (!out.isEmpty()) out += '/';
    return out + child;
  }

  // Removes the entry `name` of `dirFd`, last seen as `seen`; a folder is entered and removed
  // once the walk has emptied it.
  void removeEntry(int dirFd, const char* name, const struct stat& seen, bool top) {
    const auto failEntry = [&](int code) { top ? failAtTop(code) : failBelow(code, name); };
    if (!S_ISDIR(seen.st_mode)) {
      if (unlinkat(dirFd, name, 0) != 0 && !(errno == ENOENT && !top)) failEntry(errno);
      return;
    }
    if (seen.st_dev != m_device) {
      // A mount point: leave the other volume alone. Removing the empty mount point fails
      // with EBUSY, which is what the user needs to hear.
      if (unlinkat(dirFd, name, AT_REMOVEDIR) != 0) failEntry(errno);
      return;
    }
    UnixFd fd(openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::optional<FolderId> id;
    if (!fd) {
      failEntry(errno);
    } else if (id = folderId(fd.get());
               !id || id->device != seen.st_dev || id->inode != seen.st_ino) {
      // Swapped between the look and the open.
      failEntry(EAGAIN);
    } else if (!id->mountRoot) {
      // Entered: the folder goes once the walk climbs out of it.
      m_above = std::move(m_current);
      m_current = std::move(fd);
      m_levels.push_back({name, *id, {}});
      readCurrent();
      return;
    }
    // Not emptied (another mount, or it could not be opened); still try, so that an empty
    // unreadable folder goes and a mount point reports EBUSY. ENOTEMPTY then follows from a
    // failure already recorded.
    if (unlinkat(dirFd, name, AT_REMOVEDIR) != 0) failEntry(errno);
  }

  // Reads the entered folder whole, then unlinks its files and keeps its subfolders for later:
  // removing entries while reading could make the listing skip some.
  void readCurrent() {
    Level& level = m_levels.back();
    m_files.clear();
    const int failed =
        readDirectoryEntries(m_current.get(), m_buffer, [&](const char* name, unsigned char type) {
          if (type == DT_DIR || type == DT_UNKNOWN)
            level.subfolders.push(name);
          else
            m_files.push(name);
        });
    if (failed != 0) failHere(failed);
    while (!m_files.empty()) {
      const std::string name = m_files.take();
      if (unlinkat(m_current.get(), name.c_str(), 0) == 0 || errno == ENOENT) continue;
      // Turned into a folder since it was listed: it waits with the others.
      if (errno == EISDIR)
        level.subfolders.push(name.c_str());
      else
        failBelow(errno, name.c_str());
    }
  }

  // Leaves the emptied deepest folder and removes it; false when the walk is over, either at
  // the top or because the folder above is no longer where it was.
  bool climb() {
    if (m_beforeClimb) m_beforeClimb(where());
    if (m_levels.size() == 1) {
      m_current.reset();
      if (unlinkat(m_topParent, m_levels[0].name.c_str(), AT_REMOVEDIR) != 0) failAtTop(errno);
      m_levels.clear();
      return false;
    }
    UnixFd grandparent;
    if (m_levels.size() >= 3) {
      grandparent = openParentChecked(m_above.get(), m_levels[m_levels.size() - 3].id);
      if (!grandparent) {
        // Moved or swapped meanwhile: whatever lies above now is not ours to touch.
        const int code = errno;
        m_levels.pop_back();
        failHere(code);
        return false;
      }
    }
    m_current.reset();
    const std::string name = std::move(m_levels.back().name);
    m_levels.pop_back();
    if (unlinkat(m_above.get(), name.c_str(), AT_REMOVEDIR) != 0) failBelow(errno, name.c_str());
    m_current = std::move(m_above);
    m_above = std::move(grandparent);
    return true;
  }

  const int m_topParent;
  const dev_t m_device;
  const BeforeClimb& m_beforeClimb;
  std::vector<Level> m_levels;  // from the item down to the folder being emptied
  UnixFd m_current;             // m_levels.back()
  UnixFd m_above;               // the level above it, unless that is the item's own folder
  NameStack m_files;
  std::vector<char> m_buffer = std::vector<char>(32 * 1024);
  RemoveFailure m_first;
};

}  // namespace

RemoveFailure removeTreeAt(int dirFd, const char* name, const BeforeClimb& beforeClimb) {
  struct stat parent;
  if (fstat(dirFd, &parent) != 0) return {errno, {}};
  return Remover(dirFd, parent.st_dev, beforeClimb).run(name);
}

}  // namespace emberpot
