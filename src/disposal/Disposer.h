#pragma once

#include "disposal/DisposeMode.h"
#include "platform/BinEntry.h"
#include "platform/FileError.h"

#include <QUrl>

#include <expected>
#include <optional>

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
// taken; never overwrites anything. Recreates missing parent folders. Fails with a
// goneFromBin error when the item is no longer in the Bin, or, given the entry `made` when it
// was trashed, when the Bin no longer holds that entry.
std::expected<QUrl, FileError> restore(Io io, const QUrl& trashed,
                                       const std::optional<BinEntry>& made, const QUrl& original);

// The name tried on the n-th attempt (n ≥ 2): "report 2.pdf", "Notes 2", ".bashrc 2"; the base
// is shortened, never the extension, so that the name fits in `limit` bytes.
QByteArray numberedName(const QByteArray& name, int n, int limit);

// "<name> is no longer in the Bin."
FileError goneFromBin(const QString& name);

}  // namespace Disposer
}  // namespace emberpot
