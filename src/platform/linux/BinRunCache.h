#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <expected>
#include <map>
#include <memory>
#include <optional>

#include "platform/BinEntry.h"
#include "platform/linux/RestoreFolder.h"
#include "platform/linux/TrashFolders.h"

namespace emberpot {

extern const QByteArray kInfoSuffix;

// A trashed item's location split into its trash folder and its name in files/.
struct TrashedEntry {
  QByteArray trashDir;
  QByteArray name;
};

std::optional<TrashedEntry> splitTrashed(const QByteArray& trashedPath);

// What identifies an entry made at `deletionDate` that now has the status `st`.
BinEntry identityOf(const struct stat& st, const QByteArray& deletionDate);

// A trashed item's trash folder opened for Put Back or Delete Now.
struct OpenEntry {
  QByteArray trashDir;
  QByteArray name;  // in files/
  std::shared_ptr<const EntryFolders> folders;
  QByteArray infoName;  // in info/

  int files() const { return folders->files.get(); }
  int info() const { return folders->info.get(); }
};

// The entry's .trashinfo, at most 64 KiB of it; empty when it cannot be read. Reading stops
// early once what was read so far `decides` what the caller looks for.
QByteArray readInfo(const OpenEntry& entry, bool (*decides)(QByteArrayView) = nullptr);

// Whether the entry is the one `made`: the same item in files/ and the same record.
bool isEntry(const OpenEntry& entry, const BinEntry& made);

// Whether `name` is an entry (of any kind) in the folder `dirFd`.
bool existsIn(int dirFd, const QByteArray& name);

// What a run of Put Back or Delete Now keeps from one entry to the next: its entries lie in a
// trash folder or two and go back into few folders, which are opened and checked once.
struct BinRunCache {
  // A trash folder as it was opened (or why it could not be), and, once asked, whether its
  // volume is away.
  struct Trash {
    std::expected<std::shared_ptr<const EntryFolders>, int> folders;
    std::optional<std::optional<QByteArray>> absentVolume;
  };
  static constexpr size_t kMaxTrashes = 16;
  std::map<QByteArray, Trash> trashes;
  RestoreFolders targets;
  // The entry holds() has just found to be the one made, for the restore() or erase() that
  // follows at once (Put Back and Delete Now ask first): that call need not look again.
  struct Confirmed {
    QByteArray trashedPath;
    BinEntry made;
    OpenEntry entry;
  };
  std::optional<Confirmed> confirmed;

  Trash& trash(const QByteArray& trashDir);
};

// The entry at `trashedPath` with its trash folder opened, or as `run` keeps it open.
std::expected<OpenEntry, int> openEntry(const QByteArray& trashedPath, BinRunCache* run);

// absentVolumeOf() of the entry's trash folder, asked once per trash folder in a run.
std::optional<QByteArray> absentVolumeIn(BinRunCache* run, const QByteArray& trashedPath);

// The entry holds() confirmed just before, when this call is about that very entry. A
// confirmation serves the one call after it, whatever that is about.
std::optional<OpenEntry> takeConfirmed(BinRunCache* run, const QByteArray& trashedPath,
                                       const std::optional<BinEntry>& made);

}  // namespace emberpot
