#pragma once

#include <QByteArray>
#include <expected>

#include "platform/FileError.h"

namespace emberpot {

// The few file-system operations the core needs besides the Bin. Paths are raw bytes.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whether any entry exists at `path`, a dangling symbolic link included.
  virtual bool exists(const QByteArray& path) = 0;

  // Whether `path` is a directory (a symbolic link is not followed).
  virtual bool isDirectory(const QByteArray& path) = 0;

  // Deletes `path` for good, a folder with everything in it. Never follows a symbolic link and
  // never leaves the item's own file system.
  virtual std::expected<void, FileError> removeTree(const QByteArray& path) = 0;

  // Allocated bytes of the item, for a folder the sum over everything below it that is not a
  // folder. Links are not followed; whatever cannot be read counts 0.
  virtual qint64 allocatedSize(const QByteArray& path) = 0;

  // Whether the folder at `directory` (links followed) can be opened and read to its end.
  // Safe to call from any thread.
  virtual bool canList(const QByteArray& directory) = 0;

  // The longest file name, in bytes, that the file system holding `directory` accepts.
  virtual int nameMax(const QByteArray& directory) = 0;

  // `path` with symbolic links resolved in the folders that lead to it, so that two spellings
  // of one location compare equal. The last component is kept as it is, and so are folders
  // that no longer exist. Without links (in-memory file systems) that is `path` itself.
  virtual QByteArray resolvedPath(const QByteArray& path) { return path; }

  // The folder `directory` names as the kernel reads it: links followed and ".." taken from
  // the folder reached so far, as open(2) would. Fails with the errno when the folder cannot be
  // reached. No default: resolving ".." by text would name another folder after a link.
  virtual std::expected<QByteArray, int> realFolder(const QByteArray& directory) = 0;
};

}  // namespace emberpot
