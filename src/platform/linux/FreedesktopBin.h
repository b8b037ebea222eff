#pragma once

#include "platform/Bin.h"
#include "platform/linux/UnixFd.h"

#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>

namespace emberpot {

struct BinRunCache;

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

// The freedesktop.org Trash: the home trash under $XDG_DATA_HOME/Trash for items on its volume,
// $topdir/.Trash/$uid or $topdir/.Trash-$uid for items on other volumes. All work is done with
// descriptor-relative calls so that a path swapped for a link mid-way cannot redirect it.
class FreedesktopBin final : public Bin {
 public:
  FreedesktopBin();
  ~FreedesktopBin() override;

  std::optional<QString> refusal(const QByteArray& path) override;
  void beginRun() override;
  void endRun() override;
  std::expected<Trashed, FileError> trash(const QByteArray& path) override;
  std::optional<QByteArray> originalPath(const QByteArray& trashedPath) override;
  bool holds(const QByteArray& trashedPath, const BinEntry& made) override;
  std::expected<void, FileError> restore(const QByteArray& trashedPath,
                                         const std::optional<BinEntry>& made,
                                         const QByteArray& destination) override;
  std::expected<void, FileError> erase(const QByteArray& trashedPath,
                                       const std::optional<BinEntry>& made) override;
  std::optional<QByteArray> absentVolume(const QByteArray& trashedPath) override;

  // $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
  static QByteArray dataHome();
  static QByteArray homeTrashPath();

  // The name an item gets in files/ on the n-th attempt (n = 1 is the item's own name), at most
  // `limit` bytes long: "report.pdf", "report.2.pdf", "report.3.pdf"; a long base is shortened,
  // never the extension.
  static QByteArray trashName(const QByteArray& name, int attempt, int limit);

 private:
  struct Guarded;
  std::shared_ptr<const Guarded> guarded();
  // The refusal of an item whose location, with the folders leading to it resolved, is `item`.
  std::optional<QString> refusalOfResolved(const QByteArray& item);
  std::expected<TrashDir*, int> homeTrash();

  std::mutex m_mutex;
  std::optional<TrashDir> m_home;
  // While a run lasts: the trash folders of its entries and the folders it put items back
  // into, kept open, and the entry holds() found last. Under m_mutex.
  std::unique_ptr<BinRunCache> m_run;
  std::mutex m_guardMutex;
  std::shared_ptr<const Guarded> m_guarded;
  int m_runDepth = 0;     // under m_guardMutex
  bool m_runFresh = false;  // whether m_guarded was checked since the run began
};

}  // namespace emberpot
