#pragma once

#include <QUrl>
#include <expected>
#include <optional>

#include "disposal/DisposeMode.h"
#include "platform/BinEntry.h"
#include "platform/FileError.h"

namespace emberpot {

class Bin;
class FileSystem;

// The three file operations everything rests on. Stateless; called one item at a time from
// the work queue, since each may block on the disk for long.
namespace Disposer {

// Where the operations reach the disk.
struct Io {
  Bin& bin;
  FileSystem& fs;
};

// What became of a disposed item: in bin mode where it lies in the Bin and the entry it became
// there; in dissolve mode nothing.
struct Disposed {
  std::optional<QUrl> binLocation;
  std::optional<BinEntry> binEntry;
};

// Moves the item to the Bin or, in dissolve mode, deletes it for good. What the Bin refuses
// (the home, its base folders, any Bin) fails with EPERM in both modes before anything is
// touched; other failures come from the operation itself.
std::expected<Disposed, FileError> dispose(Io io, const QUrl& url, DisposeMode mode);

// The same for an item named by its raw path, with the Bin location as a raw path too.
struct DisposedPath {
  std::optional<QByteArray> binLocation;
  std::optional<BinEntry> binEntry;
};
std::expected<DisposedPath, FileError> dispose(Io io, const QByteArray& path, DisposeMode mode);

// Allocated bytes of the item; never fails (what cannot be read counts 0).
qint64 size(Io io, const QUrl& url);
qint64 size(Io io, const QByteArray& path);

// Puts the trashed item back at `original`, or at "name 2.ext", "name 3.ext", … when that is
// taken; never overwrites anything. The Bin recreates missing parent folders and refuses
// folders another user controls. Fails with a goneFromBin error when the item is no longer in
// the Bin, or, given the entry `made` when it was trashed, when the Bin no longer holds that
// entry; with a volumeAbsent error instead when the volume holding it is not mounted.
std::expected<QUrl, FileError> restore(Io io, const QUrl& trashed,
                                       const std::optional<BinEntry>& made, const QUrl& original);

// The name tried on the n-th attempt (n ≥ 2): "report 2.pdf", "Notes 2", ".bashrc 2"; the base
// is shortened, never the extension, so that the name fits in `limit` bytes.
QByteArray numberedName(const QByteArray& name, int n, int limit);

// "<name> is no longer in the Bin."
FileError goneFromBin(const QString& name);

// What was being done when an entry was not found.
enum class Operation { putBack, deleteNow };

// The error for a record whose entry was not found at `trashed` (the item was fed from
// `original`): a volumeAbsent error when the volume holding that Bin is not mounted, since the
// entry comes back with it and the record must stay; else goneFromBin.
FileError notFound(Io io, const QByteArray& trashed, const QByteArray& original, Operation op);

}  // namespace Disposer
}  // namespace emberpot
