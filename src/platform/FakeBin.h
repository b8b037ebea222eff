#pragma once

#include "platform/Bin.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <cerrno>

namespace emberpot {

// A Bin for tests that touches no disk: trashing records the path and hands out a location
// under /fake-bin; paths in `failing` fail with EACCES. It refuses /fake-bin and what is in it,
// and the paths in `refused` with their reasons.
class FakeBin final : public Bin {
 public:
  std::optional<QString> refusal(const QByteArray& path) override {
    if (refused.contains(path)) return refused.value(path);
    if (path == "/fake-bin") return QStringLiteral("it is the Bin itself");
    if (path.startsWith("/fake-bin/")) return QStringLiteral("it is already in the Bin");
    return std::nullopt;
  }
  std::expected<QByteArray, FileError> trash(const QByteArray& path) override {
    if (failing.contains(path)) {
      return std::unexpected(FileError::fromErrno(EACCES, QStringLiteral("Couldn't move it to the Bin: Permission denied.")));
    }
    trashed.append(path);
    const QByteArray location = "/fake-bin/files/" + QByteArray::number(trashed.size());
    originals.insert(location, path);
    return location;
  }
  std::optional<QByteArray> originalPath(const QByteArray& trashedPath) override {
    if (!originals.contains(trashedPath)) return std::nullopt;
    return originals.value(trashedPath);
  }
  std::expected<void, FileError> restore(const QByteArray& trashedPath, const QByteArray& destination) override {
    restored.append({trashedPath, destination});
    originals.remove(trashedPath);
    return {};
  }
  std::expected<void, FileError> erase(const QByteArray& trashedPath) override {
    erased.append(trashedPath);
    originals.remove(trashedPath);
    return {};
  }

  QSet<QByteArray> failing;
  QHash<QByteArray, QString> refused;
  QList<QByteArray> trashed;
  QHash<QByteArray, QByteArray> originals;
  QList<QPair<QByteArray, QByteArray>> restored;
  QList<QByteArray> erased;
};

}  // namespace emberpot
