#include "platform/linux/TreeSize.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/FileUrl.h"
#include "platform/linux/DirectoryEntries.h"
#include "platform/linux/LongPath.h"
#include "platform/linux/NameStack.h"
#include "platform/linux/UnixFd.h"

namespace emberpot {
namespace {

constexpr qint64 kBlockSize = 512;

// An opened folder handed from one walker to another: a descriptor, not a path, so that depth
// and path length do not matter.
struct Work {
  UnixFd fd;
  FolderId id;
};

// Folders handed over between walkers. A walker only hands one over when another walker is
// waiting for it, so at most one descriptor per waiting walker sits here.
class WalkQueue {
 public:
  explicit WalkQueue(int workers) : m_workers(workers) {}

  void push(Work work) {
    {
      std::lock_guard lock(m_mutex);
      m_pending.push_back(std::move(work));
      updateHungry();
    }
    m_ready.notify_one();
  }

  // Hands `work` over when a walker is idle and not yet served; otherwise leaves it with the
  // caller and returns false.
  bool offer(Work& work) {
    if (!hungry()) return false;
    {
      std::lock_guard lock(m_mutex);
      if (int(m_pending.size()) >= m_idle) return false;
      m_pending.push_back(std::move(work));
      updateHungry();
    }
    m_ready.notify_one();
    return true;
  }

  // Whether a walker waits for work that nobody has handed it yet.
  bool hungry() const { return m_hungry.load(std::memory_order_relaxed) > 0; }

  // Blocks until there is a folder to read; false once every walker is idle and none is left.
  bool pop(Work& out) {
    std::unique_lock lock(m_mutex);
    ++m_idle;
    updateHungry();
    while (m_pending.empty()) {
      if (m_idle == m_workers) {
        m_ready.notify_all();
        return false;
      }
      m_ready.wait(lock);
    }
    --m_idle;
    out = std::move(m_pending.back());
    m_pending.pop_back();
    updateHungry();
    return true;
  }

 private:
  void updateHungry() { m_hungry.store(m_idle - int(m_pending.size()), std::memory_order_relaxed); }

  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::vector<Work> m_pending;
  std::atomic<int> m_hungry{0};
  int m_workers;
  int m_idle = 0;
};

struct Level {
  FolderId id;
  NameStack subfolders;  // not yet walked
};

// Whether the folder `id`, about to be entered below `dirFd`, is `dirFd` itself or one of the
// folders above it: a bind mount can make a tree contain itself, and a walk that does not mind
// the path's length would then never end. Climbs to the root; only asked at mount roots.
bool isOnPathTo(int dirFd, const FolderId& id) {
  UnixFd at(fcntl(dirFd, F_DUPFD_CLOEXEC, 0));
  while (at) {
    const std::optional<FolderId> here = folderId(at.get());
    // Unknown counts as a loop: skipping a mount undercounts, entering a loop never ends.
    if (!here) return true;
    if (here->sameFolder(id)) return true;
    UnixFd up(openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!up) return true;
    const std::optional<FolderId> upId = folderId(up.get());
    if (!upId) return true;
    if (upId->sameFolder(*here)) return false;  // the root
    at = std::move(up);
  }
  return true;
}

// One thread's share of the measuring. Walks the folder it is given depth first without
// recursion, holding open only that folder, the one being read and the one above it; climbing
// further reopens ".." and checks it against the folder recorded on the way down.
class Walker {
 public:
  Walker(WalkQueue& queue, std::atomic<qint64>& total) : m_queue(queue), m_total(total) {}

  void walk(Work work) {
    m_levels.clear();
    m_pendingBelow = 0;
    m_root = std::move(work.fd);
    m_levels.push_back({work.id, {}});
    readCurrent();
    while (!m_levels.empty()) {
      // Another walker waits: give it a folder, but never the last one left here, so that a
      // chain is not passed back and forth at every level.
      if (m_pendingBelow > 1 && m_queue.hungry()) handOver();
      Level& level = m_levels.back();
      if (level.subfolders.empty()) {
        if (!climb()) break;
        continue;
      }
      std::optional<Work> child = openPending(m_levels.size() - 1);
      if (!child) continue;
      if (m_levels.size() >= 2) m_above = std::move(m_current);
      m_current = std::move(child->fd);
      m_levels.push_back({child->id, {}});
      readCurrent();
    }
    m_current.reset();
    m_above.reset();
    m_root.reset();
    m_total.fetch_add(m_sum, std::memory_order_relaxed);
    m_sum = 0;
  }

 private:
  // The descriptor of level `index`, for the three levels that are open.
  int fdOf(size_t index) const {
    if (index == 0) return m_root.get();
    return index == m_levels.size() - 1 ? m_current.get() : m_above.get();
  }

  // Opens the last pending subfolder of level `index` (one of the open ones) and takes it off
  // the list; none when it cannot be read (it counts 0) or would lead round a mount loop.
  std::optional<Work> openPending(size_t index) {
    Level& level = m_levels[index];
    const int parent = fdOf(index);
    UnixFd fd(
        openat(parent, level.subfolders.back(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    level.subfolders.pop();
    --m_pendingBelow;
    if (!fd) return std::nullopt;
    const std::optional<FolderId> id = folderId(fd.get());
    if (!id) return std::nullopt;
    if ((id->mountRoot || id->device != level.id.device) && isOnPathTo(parent, *id))
      return std::nullopt;
    return Work{std::move(fd), *id};
  }

  // Offers a pending subfolder of the shallowest open level, the biggest share at hand.
  void handOver() {
    const size_t last = m_levels.size() - 1;
    for (size_t index : {size_t(0), last >= 2 ? last - 1 : 0, last}) {
      if (m_levels[index].subfolders.empty()) continue;
      const std::string name = m_levels[index].subfolders.back();
      std::optional<Work> child = openPending(index);
      // Taken by someone else meanwhile: it stays here.
      if (child && !m_queue.offer(*child)) {
        m_levels[index].subfolders.push(name.c_str());
        ++m_pendingBelow;
      }
      return;
    }
  }

  // Adds the blocks of the current folder's entries that are not folders and notes its
  // subfolders.
  void readCurrent() {
    Level& level = m_levels.back();
    const int fd = fdOf(m_levels.size() - 1);
    readDirectoryEntries(fd, m_buffer, [&](const char* name, unsigned char type) {
      if (type == DT_DIR) {
        level.subfolders.push(name);
        ++m_pendingBelow;
        return;
      }
      struct stat st;
      if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
      if (S_ISDIR(st.st_mode)) {
        // The file system gave no type; the status says it is a folder.
        level.subfolders.push(name);
        ++m_pendingBelow;
        return;
      }
      m_sum += qint64(st.st_blocks) * kBlockSize;
    });
  }

  // Back to the folder above; false when the walk is over, at its top or because the tree was
  // moved meanwhile (what lies above is then not part of it).
  bool climb() {
    const size_t size = m_levels.size();
    if (size == 1) return false;
    UnixFd grandparent;
    if (size >= 4) {
      grandparent = openParentChecked(m_above.get(), m_levels[size - 3].id);
      if (!grandparent) return false;
    }
    m_levels.pop_back();
    // Level 1 has no folder open above it but the root, which stays open anyway.
    m_current = size >= 3 ? std::move(m_above) : UnixFd();
    m_above = std::move(grandparent);
    return true;
  }

  WalkQueue& m_queue;
  std::atomic<qint64>& m_total;
  std::vector<Level> m_levels;  // from the folder handed over down to the one being read
  size_t m_pendingBelow = 0;    // subfolders noted in m_levels and not yet walked
  UnixFd m_root;                // m_levels[0]
  UnixFd m_current;             // m_levels.back(), unless that is the root
  UnixFd m_above;               // the level above it, unless that is the root
  qint64 m_sum = 0;
  std::vector<char> m_buffer = std::vector<char>(64 * 1024);
};

}  // namespace

qint64 treeAllocatedSize(const QByteArray& path, int threads) {
  // The item is looked at and opened from its folder, so that a path of any length works and
  // a link at the top is measured as a link.
  const QByteArray leaf = FileUrl::lastComponent(path);
  const bool plainName = !leaf.isEmpty() && leaf != "/" && leaf != "." && leaf != "..";
  UnixFd top;
  if (plainName) {
    const UnixFd parent = openDirectoryPath(FileUrl::parentPath(path), O_PATH);
    if (!parent) return 0;
    struct stat st;
    if (fstatat(parent.get(), leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    if (!S_ISDIR(st.st_mode)) return qint64(st.st_blocks) * kBlockSize;
    top.reset(
        openat(parent.get(), leaf.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  } else {
    top = openDirectoryPath(path, O_RDONLY);
  }
  if (!top) return 0;
  const std::optional<FolderId> id = folderId(top.get());
  if (!id) return 0;

  if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  WalkQueue queue(threads);
  std::atomic<qint64> total{0};
  queue.push({std::move(top), *id});
  std::vector<std::thread> walkers;
  walkers.reserve(threads);
  for (int i = 0; i < threads; ++i) {
    walkers.emplace_back([&queue, &total] {
      Walker walker(queue, total);
      Work work;
      while (queue.pop(work)) walker.walk(std::move(work));
    });
  }
  for (std::thread& t : walkers) t.join();
  return total.load();
}

}  // namespace emberpot
