#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <optional>

#include "platform/Bin.h"
#include "platform/linux/GuardedFolders.h"
#include "platform/linux/TrashFolders.h"

namespace emberpot {

struct BinRunCache;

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
  std::expected<TrashDir*, int> homeTrash();

  std::mutex m_mutex;
  std::optional<TrashDir> m_home;
  // While a run lasts: the trash folders of its entries and the folders it put items back
  // into, kept open, and the entry holds() found last. Under m_mutex.
  std::unique_ptr<BinRunCache> m_run;
  GuardedFolders m_guarded;
};

}  // namespace emberpot
