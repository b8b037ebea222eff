#pragma once

#include <sys/types.h>

#include "platform/FileSystem.h"
#include "platform/linux/SafeRemove.h"

namespace emberpot {

// Creates each missing folder of the absolute `path` with `mode`, leaving existing ones
// untouched. Returns 0, or the errno and (in `failedAt`) the folder that could not be made.
int makeDirectories(const QByteArray& path, mode_t mode, QByteArray* failedAt = nullptr);

class PosixFileSystem final : public FileSystem {
 public:
  // `beforeClimb` is handed to every removeTree's walk (see removeTreeAt).
  explicit PosixFileSystem(BeforeClimb beforeClimb = {}) : m_beforeClimb(std::move(beforeClimb)) {}

  bool exists(const QByteArray& path) override;
  bool isDirectory(const QByteArray& path) override;
  std::expected<void, FileError> removeTree(const QByteArray& path) override;
  qint64 allocatedSize(const QByteArray& path) override;
  bool canList(const QByteArray& directory) override;
  int nameMax(const QByteArray& directory) override;
  QByteArray resolvedPath(const QByteArray& path) override;
  std::expected<QByteArray, int> realFolder(const QByteArray& directory) override;

 private:
  BeforeClimb m_beforeClimb;
};

}  // namespace emberpot
