#include "platform/TreeSize.h"

#include "platform/UnixFd.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace emberpot {
namespace {

constexpr qint64 kBlockSize = 512;

// Folders still to be read, shared by the walkers. Depth-first (a stack), so the number of
// pending folders follows the tree's depth and breadth at one level, not its size.
class WalkQueue {
 public:
  explicit WalkQueue(int workers) : m_workers(workers) {}

  void push(std::string path) {
    {
      std::lock_guard lock(m_mutex);
      m_pending.push_back(std::move(path));
    }
    m_ready.notify_one();
  }

  // Blocks until there is a folder to read; false once every walker is idle and none is left.
  bool pop(std::string& out) {
    std::unique_lock lock(m_mutex);
    ++m_idle;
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
    return true;
  }

  bool hasIdleWorker() {
    std::lock_guard lock(m_mutex);
    return m_idle > 0;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::vector<std::string> m_pending;
  int m_workers;
  int m_idle = 0;
};

struct linux_dirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

// Reads one folder: adds the blocks of its non-folder entries to `total` and hands subfolders
// to the queue (or walks them here when nobody is waiting for work).
void walk(const std::string& top, WalkQueue& queue, std::atomic<qint64>& total) {
  std::vector<std::string> local{top};
  std::vector<char> buffer(64 * 1024);
  qint64 sum = 0;
  while (!local.empty()) {
    const std::string dirPath = std::move(local.back());
    local.pop_back();
    UnixFd fd(open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) continue;
    for (;;) {
      const long n = syscall(SYS_getdents64, fd.get(), buffer.data(), buffer.size());
      if (n <= 0) break;
      for (long offset = 0; offset < n;) {
        auto* entry = reinterpret_cast<linux_dirent64*>(buffer.data() + offset);
        offset += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        if (entry->d_type == DT_DIR) {
          std::string child = dirPath;
          child += '/';
          child += name;
          if (queue.hasIdleWorker()) queue.push(std::move(child));
          else local.push_back(std::move(child));
          continue;
        }
        struct stat st;
        if (fstatat(fd.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
          // The file system gave no type; the status says it is a folder.
          local.push_back(dirPath + '/' + name);
          continue;
        }
        sum += qint64(st.st_blocks) * kBlockSize;
      }
    }
  }
  total.fetch_add(sum, std::memory_order_relaxed);
}

}  // namespace

qint64 treeAllocatedSize(const QByteArray& path, int threads) {
  struct stat st;
  if (lstat(path.constData(), &st) != 0) return 0;
  if (!S_ISDIR(st.st_mode)) return qint64(st.st_blocks) * kBlockSize;

  if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  WalkQueue queue(threads);
  std::atomic<qint64> total{0};
  queue.push(path.toStdString());
  std::vector<std::thread> walkers;
  walkers.reserve(threads);
  for (int i = 0; i < threads; ++i) {
    walkers.emplace_back([&queue, &total] {
      std::string dir;
      while (queue.pop(dir)) walk(dir, queue, total);
    });
  }
  for (std::thread& t : walkers) t.join();
  return total.load();
}

}  // namespace emberpot
