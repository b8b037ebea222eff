#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <cerrno>

#include "common/FileUrl.h"
#include "platform/Bin.h"

namespace emberpot {

// A Bin for tests that touches no disk: trashing records the path and hands out a location
// under /fake-bin, each with an entry of its own; paths in `failing` fail with EACCES. It
// refuses /fake-bin and what is in it, and the paths in `refused` with their reasons. As the
// real Bin does, it never restores onto an occupied path (EEXIST): the paths in `occupied`,
// which restoring adds to and trashing takes from, and fails with goneFromBin for an entry it
// no longer holds. The contract both keep is tests/platform/BinContractTest.cpp.
class FakeBin final : public Bin {
 public:
  std::optional<QString> refusal(const QByteArray& path) override {
    if (refused.contains(path)) return refused.value(path);
    if (path == "/fake-bin") return QStringLiteral("it is the Bin itself");
    if (path.startsWith("/fake-bin/")) return QStringLiteral("it is already in the Bin");
    return std::nullopt;
  }
  std::expected<Trashed, FileError> trash(const QByteArray& path) override {
    if (failing.contains(path)) {
      return std::unexpected(FileError::fromErrno(
          EACCES, QStringLiteral("Couldn't move it to the Bin: Permission denied.")));
    }
    trashed.append(path);
    occupied.remove(path);
    const QByteArray location = "/fake-bin/files/" + QByteArray::number(trashed.size());
    const BinEntry entry{1, trashed.size(), "2001-02-03T04:05:06"};
    originals.insert(location, path);
    entries.insert(location, entry);
    return Trashed{location, entry};
  }
  std::optional<QByteArray> originalPath(const QByteArray& trashedPath) override {
    if (!originals.contains(trashedPath)) return std::nullopt;
    return originals.value(trashedPath);
  }
  bool holds(const QByteArray& trashedPath, const BinEntry& made) override {
    return entries.contains(trashedPath) && entries.value(trashedPath) == made;
  }
  std::expected<void, FileError> restore(const QByteArray& trashedPath,
                                         const std::optional<BinEntry>& made,
                                         const QByteArray& destination) override {
    if (made ? !holds(trashedPath, *made) : !originals.contains(trashedPath)) {
      return std::unexpected(FileError::goneFromBin(FileUrl::displayName(trashedPath)));
    }
    if (occupied.contains(destination)) {
      return std::unexpected(
          FileError::fromErrno(EEXIST, QStringLiteral("Couldn't put back “%1”: File exists.")
                                           .arg(FileUrl::displayName(destination))));
    }
    restored.append({trashedPath, destination});
    occupied.insert(destination);
    forget(trashedPath);
    return {};
  }
  std::expected<void, FileError> erase(const QByteArray& trashedPath,
                                       const std::optional<BinEntry>& made) override {
    if (made ? !holds(trashedPath, *made) : !originals.contains(trashedPath)) {
      return std::unexpected(FileError::goneFromBin(FileUrl::displayName(trashedPath)));
    }
    erased.append(trashedPath);
    forget(trashedPath);
    return {};
  }

  QSet<QByteArray> failing;
  QHash<QByteArray, QString> refused;
  QSet<QByteArray> occupied;
  QList<QByteArray> trashed;
  QHash<QByteArray, QByteArray> originals;
  QHash<QByteArray, BinEntry> entries;
  QList<QPair<QByteArray, QByteArray>> restored;
  QList<QByteArray> erased;

 private:
  void forget(const QByteArray& trashedPath) {
    originals.remove(trashedPath);
    entries.remove(trashedPath);
  }
};

}  // namespace emberpot
