#include "disposal/Disposer.h"

#include <QCoreApplication>
#include <cerrno>
#include <optional>

#include "common/FileUrl.h"
#include "platform/Bin.h"
#include "platform/FileSystem.h"

namespace emberpot::Disposer {

namespace {

constexpr int kMaxAttempts = 100000;

}  // namespace

FileError goneFromBin(const QString& name) { return FileError::goneFromBin(name); }

FileError notFound(Io io, const QByteArray& trashed, const QByteArray& original, Operation op) {
  const bool putBack = op == Operation::putBack;
  const QString name = FileUrl::displayName(putBack ? original : trashed);
  const std::optional<QByteArray> volume =
      trashed.isEmpty() ? std::nullopt : io.bin.absentVolume(trashed);
  if (!volume) return goneFromBin(name);
  const QString quoted = QStringLiteral("“%1”");
  return FileError::volumeAbsent(
      putBack ? QCoreApplication::translate(
                    "emberpot::Disposer", "Couldn't put back %1: the volume of %2 is not mounted.")
                    .arg(quoted.arg(name), quoted.arg(QString::fromUtf8(original)))
              : QCoreApplication::translate("emberpot::Disposer",
                                            "Couldn't delete %1: the volume at %2 is not mounted.")
                    .arg(quoted.arg(name), quoted.arg(QString::fromUtf8(*volume))));
}

std::expected<Disposed, FileError> dispose(Io io, const QUrl& url, DisposeMode mode) {
  auto disposed = dispose(io, FileUrl::path(url), mode);
  if (!disposed) return std::unexpected(disposed.error());
  std::optional<QUrl> location;
  if (disposed->binLocation) location = FileUrl::fromPath(*disposed->binLocation);
  return Disposed{std::move(location), std::move(disposed->binEntry)};
}

std::expected<DisposedPath, FileError> dispose(Io io, const QByteArray& path, DisposeMode mode) {
  // Checked before anything is touched, the same way in both modes.
  if (const std::optional<QString> why = io.bin.refusal(path)) {
    const QString name = path == "/" ? QStringLiteral("/") : FileUrl::displayName(path);
    const QString sentence =
        mode == DisposeMode::bin
            ? QCoreApplication::translate("emberpot::Disposer",
                                          "Couldn't move “%1” to the Bin: %2.")
            : QCoreApplication::translate("emberpot::Disposer", "Couldn't dissolve “%1”: %2.");
    return std::unexpected(FileError::fromErrno(EPERM, sentence.arg(name, *why)));
  }
  if (mode == DisposeMode::dissolve) {
    if (auto removed = io.fs.removeTree(path); !removed) return std::unexpected(removed.error());
    return DisposedPath{};
  }
  auto trashed = io.bin.trash(path);
  if (!trashed) return std::unexpected(trashed.error());
  return DisposedPath{std::move(trashed->location), std::move(trashed->entry)};
}

qint64 size(Io io, const QUrl& url) { return size(io, FileUrl::path(url)); }

qint64 size(Io io, const QByteArray& path) { return io.fs.allocatedSize(path); }

QByteArray numberedName(const QByteArray& name, int n, int limit) {
  QByteArray base = name;
  QByteArray ext;
  const qsizetype dot = name.lastIndexOf('.');
  // A leading dot starts a hidden name, not an extension: ".bashrc" has none.
  if (dot > 0 && dot < name.size() - 1) {
    base = name.left(dot);
    ext = name.mid(dot);
  }
  const QByteArray counter = ' ' + QByteArray::number(n);
  return FileUrl::truncatedName(base, limit - counter.size() - ext.size()) + counter + ext;
}

std::expected<QUrl, FileError> restore(Io io, const QUrl& trashed,
                                       const std::optional<BinEntry>& made, const QUrl& original) {
  const QByteArray trashedPath = FileUrl::path(trashed);
  const QByteArray originalPath = FileUrl::path(original);
  // Asked first, so that nothing is made for an entry that is not ours; the move asks again.
  if (trashedPath.isEmpty() ||
      !(made ? io.bin.holds(trashedPath, *made) : io.fs.exists(trashedPath))) {
    return std::unexpected(notFound(io, trashedPath, originalPath, Operation::putBack));
  }
  // The Bin makes missing folders itself, as it walks to them: made here, by path, they could
  // land in a folder someone else put in the way.
  const QByteArray parent = FileUrl::parentPath(originalPath);
  const QByteArray name = FileUrl::lastComponent(originalPath);
  std::optional<int> limit;  // looked up only when the name is taken: most items need none
  QByteArray destination = originalPath;
  for (int n = 2; n <= kMaxAttempts; ++n) {
    // Any entry counts as taken, a dangling link included; the move itself also refuses to
    // replace, so a name taken in the meantime only moves us on to the next one.
    if (!io.fs.exists(destination)) {
      auto moved = io.bin.restore(trashedPath, made, destination);
      if (moved) return FileUrl::fromPath(destination);
      if (moved.error().isGoneFromBin()) {
        return std::unexpected(goneFromBin(FileUrl::displayName(original)));
      }
      if (moved.error().code != EEXIST && moved.error().code != ENOTEMPTY) {
        return std::unexpected(moved.error());
      }
    }
    if (!limit) limit = io.fs.nameMax(parent);
    destination = FileUrl::joinPath(parent, numberedName(name, n, *limit));
  }
  return std::unexpected(FileError::fromErrno(
      EEXIST, QCoreApplication::translate("emberpot::Disposer",
                                          "Couldn't put back “%1”: every free name is taken.")
                  .arg(FileUrl::displayName(original))));
}

}  // namespace emberpot::Disposer
