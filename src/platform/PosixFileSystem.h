/*
 * Declares the FileSystem that works on the real disk, adding no fields of its own.
 */
#pragma once

#include "platform/FileSystem.h"

namespace emberpot {

class PosixFileSystem final : public FileSystem {
 public:
  bool exists(const QByteArray& path) override;
  bool isDirectory(const QByteArray& path) override;
  std::expected<void, FileError> makePath(const QByteArray& directory) override;
  std::expected<void, FileError> removeTree(const QByteArray& path) override;
  qint64 allocatedSize(const QByteArray& path) override;
  int nameMax(const QByteArray& directory) override;
  // Replaces the base's default, which returns the path unchanged.
  QByteArray resolvedPath(const QByteArray& path) override;
};

}  // namespace emberpot
