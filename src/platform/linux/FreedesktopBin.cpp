#include "platform/linux/FreedesktopBin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <ctime>

#include "common/FileUrl.h"
#include "platform/linux/BinErrors.h"
#include "platform/linux/BinRunCache.h"
#include "platform/linux/BinVolumes.h"
#include "platform/linux/LongPath.h"
#include "platform/linux/NoReplaceRename.h"
#include "platform/linux/RestoreFolder.h"
#include "platform/linux/SafeRemove.h"
#include "platform/linux/SystemErrors.h"
#include "platform/linux/TrashInfo.h"
#include "platform/linux/UnixFd.h"
#include "platform/linux/XdgDirs.h"

namespace emberpot {
namespace {

constexpr int kMaxAttempts = 100000;

// The local time of now as a .trashinfo wants it, formatted once per second at most.
QByteArray deletionDate() {
  thread_local time_t cachedSecond = 0;
  thread_local QByteArray cached;
  const time_t second = time(nullptr);
  if (second != cachedSecond || cached.isEmpty()) {
    struct tm local;
    char text[32];
    localtime_r(&second, &local);
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    cached = text;
    cachedSecond = second;
  }
  return cached;
}

bool writeAll(int fd, const QByteArray& data) {
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.constData() + done, size_t(data.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += n;
  }
  return true;
}

}  // namespace

FreedesktopBin::FreedesktopBin() = default;
FreedesktopBin::~FreedesktopBin() = default;

QByteArray FreedesktopBin::dataHome() { return XdgDirs::dataHomePath(); }

QByteArray FreedesktopBin::homeTrashPath() { return emberpot::homeTrashPath(); }

QByteArray FreedesktopBin::trashName(const QByteArray& name, int attempt, int limit) {
  QByteArray base = name;
  QByteArray ext;
  const qsizetype dot = name.lastIndexOf('.');
  if (dot > 0) {
    base = name.left(dot);
    ext = name.mid(dot);  // with its dot
  }
  const QByteArray counter = attempt > 1 ? "." + QByteArray::number(attempt) : QByteArray();
  if (base.size() + counter.size() + ext.size() <= limit) return base + counter + ext;
  if (ext.size() + counter.size() >= limit) {
    // An extension too long to keep: shorten the whole name instead.
    return FileUrl::truncatedName(name, limit - counter.size()) + counter;
  }
  return FileUrl::truncatedName(base, limit - counter.size() - ext.size()) + counter + ext;
}

void FreedesktopBin::beginRun() {
  if (m_guarded.beginRun()) {
    std::lock_guard lock(m_mutex);
    m_run = std::make_unique<BinRunCache>();
  }
}

void FreedesktopBin::endRun() {
  if (m_guarded.endRun()) {
    std::lock_guard lock(m_mutex);
    m_run.reset();  // closes what the run kept open
  }
}

std::optional<QString> FreedesktopBin::refusal(const QByteArray& path) {
  if (!path.startsWith('/')) return std::nullopt;
  return m_guarded.refusalOf(GuardedFolders::resolvedLocation(path));
}

std::expected<Trashed, FileError> FreedesktopBin::trash(const QByteArray& path) {
  const QByteArray name = FileUrl::lastComponent(path);
  if (!path.startsWith('/') || name.isEmpty() || name == "." || name == ".." || name == "/") {
    // Refused first where it is refused: "/" and a Bin named through "." or "..".
    if (const std::optional<QString> why = refusal(path)) {
      return std::unexpected(trashError(path, EPERM, *why));
    }
    return std::unexpected(trashError(
        path, EINVAL,
        QCoreApplication::translate("emberpot::FreedesktopBin", "not a file or folder path")));
  }
  // What cannot be reached is still told as refused when it is.
  auto unreachable = [&](int code) -> std::expected<Trashed, FileError> {
    if (const std::optional<QString> why = refusal(path)) {
      return std::unexpected(trashError(path, EPERM, *why));
    }
    return std::unexpected(trashError(path, code));
  };
  // Items deeper than PATH_MAX are reached piece by piece.
  UnixFd parentFd = openDirectoryPath(FileUrl::parentPath(path), O_PATH);
  if (!parentFd) return unreachable(errno);
  struct stat item, parent;
  if (fstatat(parentFd.get(), name.constData(), &item, AT_SYMLINK_NOFOLLOW) != 0) {
    return unreachable(errno);
  }
  // The item belongs to its folder's volume: a file's own st_dev can differ from it (a layer's
  // device on an overlay) and a folder can be a mount point, which the move then refuses.
  if (fstat(parentFd.get(), &parent) != 0) return unreachable(errno);
  std::optional<QByteArray> canonicalParent = pathOf(parentFd.get());
  // The kernel names no folder longer than a page; the path as given (already free of "." and
  // "..") names the same folder.
  if (!canonicalParent && errno == ENAMETOOLONG) canonicalParent = FileUrl::parentPath(path);
  if (!canonicalParent) return unreachable(errno ? errno : EIO);
  const QByteArray canonical = FileUrl::joinPath(*canonicalParent, name);
  // Checked against the folder actually opened, before anything is touched: the same location
  // a path walk would resolve, without walking the path again.
  if (const std::optional<QString> why = m_guarded.refusalOf(canonical)) {
    return std::unexpected(trashError(path, EPERM, *why));
  }

  std::lock_guard lock(m_mutex);
  const std::expected<TrashDir*, int> home = homeTrash();
  QByteArray below;  // the path below the volume's top folder, for volume trashes
  auto belowTop = [&] {
    if (below.isEmpty()) {
      const QByteArray top = mountTop(*canonicalParent);
      below = canonical.mid(top.size() + (top.endsWith('/') ? 0 : 1));
    }
    return below;
  };

  // The home trash takes what lies on its own mount: a bind mount of a folder of the same file
  // system has the same device, but the move cannot cross into another mount.
  MountTable mounts;
  const Volume here =
      volumeOf(parentFd.get(), "", *canonicalParent, mounts).value_or(Volume{parent.st_dev, {}});
  auto onHomeVolume = [&](const Volume& v) {
    return v.device == here.device && (!v.mount || !here.mount || v.mount == here.mount);
  };
  std::optional<TrashDir> volume;
  TrashDir* dir = nullptr;
  if (home && onHomeVolume({(*home)->device, (*home)->mount})) {
    dir = *home;
  } else {
    const std::optional<QByteArray> realDataHome = home ? std::nullopt : realPath(dataHome());
    const std::optional<Volume> dataHomeVolume =
        realDataHome ? volumeOf(*realDataHome, mounts) : std::nullopt;
    if (dataHomeVolume && onHomeVolume(*dataHomeVolume)) {
      return std::unexpected(trashError(path, home.error()));  // the home trash is unusable
    }
    std::expected<TrashDir, int> opened = openVolumeTrash(parent.st_dev, *canonicalParent);
    if (!opened) {
      if (opened.error() == EXDEV) {
        return std::unexpected(
            trashError(path, EXDEV,
                       QCoreApplication::translate("emberpot::FreedesktopBin",
                                                   "its volume has no Bin that can be used")));
      }
      return std::unexpected(trashError(path, opened.error()));
    }
    volume = std::move(*opened);
    dir = &*volume;
  }

  const QByteArray recorded = dir->topdir.isEmpty() ? canonical : belowTop();
  const QByteArray date = deletionDate();
  const QByteArray info = TrashInfo::format(recorded, date);
  const int limit = dir->nameMax - int(kInfoSuffix.size());

  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const QByteArray candidate = trashName(name, attempt, limit);
    const QByteArray infoName = candidate + kInfoSuffix;
    // Reserve the name: whoever creates the info file first owns it.
    UnixFd infoFd(openat(dir->info.get(), infoName.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!infoFd) {
      if (errno == EEXIST) continue;
      return std::unexpected(trashError(path, errno));
    }
    // The record is complete on disk before the item appears in files/.
    if (!writeAll(infoFd.get(), info) || close(infoFd.release()) != 0) {
      const int e = errno;
      unlinkat(dir->info.get(), infoName.constData(), 0);
      return std::unexpected(trashError(path, e));
    }
    const int moved =
        renameNoReplace(parentFd.get(), name.constData(), dir->files.get(), candidate.constData());
    if (moved == 0) {
      // The entry as it now lies in files/, which later calls compare against.
      struct stat entry;
      if (fstatat(dir->files.get(), candidate.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        entry = item;
      }
      return Trashed{FileUrl::joinPath(dir->path, "files/" + candidate), identityOf(entry, date)};
    }
    unlinkat(dir->info.get(), infoName.constData(), 0);
    if (moved == EEXIST) continue;  // an orphan in files/ keeps its name
    return std::unexpected(trashError(path, moved));
  }
  return std::unexpected(trashError(path, EEXIST));
}

std::expected<TrashDir*, int> FreedesktopBin::homeTrash() {
  // Reuse the open home trash while its files/ and info/ are still the folders we opened.
  if (m_home && m_home->path == homeTrashPath() &&
      sameEntry(m_home->path + "/files", m_home->device, m_home->filesInode) &&
      sameEntry(m_home->path + "/info", m_home->device, m_home->infoInode)) {
    return &*m_home;
  }
  m_home.reset();
  std::expected<TrashDir, int> opened = openHomeTrash();
  if (!opened) return std::unexpected(opened.error());
  m_home = std::move(*opened);
  return &*m_home;
}

std::optional<QByteArray> FreedesktopBin::originalPath(const QByteArray& trashedPath) {
  std::lock_guard lock(m_mutex);
  const std::expected<OpenEntry, int> entry = openEntry(trashedPath, m_run.get());
  if (!entry) return std::nullopt;
  std::optional<QByteArray> recorded = TrashInfo::parsePath(readInfo(*entry));
  if (!recorded || recorded->startsWith('/')) return recorded;
  // A relative path counts from the folder the trash folder lives in: the volume's top folder.
  QByteArray base = FileUrl::parentPath(entry->trashDir);
  if (FileUrl::lastComponent(base) == ".Trash") base = FileUrl::parentPath(base);
  if (recorded->split('/').contains("..")) return std::nullopt;
  return FileUrl::joinPath(base, *recorded);
}

bool FreedesktopBin::holds(const QByteArray& trashedPath, const BinEntry& made) {
  std::lock_guard lock(m_mutex);
  std::expected<OpenEntry, int> entry = openEntry(trashedPath, m_run.get());
  const bool held = entry && isEntry(*entry, made);
  if (m_run) {
    m_run->confirmed.reset();
    if (held) m_run->confirmed = BinRunCache::Confirmed{trashedPath, made, std::move(*entry)};
  }
  return held;
}

std::optional<QByteArray> FreedesktopBin::absentVolume(const QByteArray& trashedPath) {
  std::lock_guard lock(m_mutex);
  return absentVolumeIn(m_run.get(), trashedPath);
}

std::expected<void, FileError> FreedesktopBin::restore(const QByteArray& trashedPath,
                                                       const std::optional<BinEntry>& made,
                                                       const QByteArray& destination) {
  // Only a failure has words: a batch puts back many items.
  auto action = [&] {
    return QCoreApplication::translate("emberpot::FreedesktopBin", "Couldn't put back %1")
        .arg(quotedName(destination));
  };
  auto fail = [&](int code) {
    return std::unexpected(
        FileError::fromErrno(code, QStringLiteral("%1: %2.").arg(action(), errnoText(code))));
  };
  std::lock_guard lock(m_mutex);
  BinRunCache* const run = m_run.get();
  // Not there: gone for good, unless its volume is away; then it comes back with the volume.
  auto notFound = [&]() -> std::unexpected<FileError> {
    if (absentVolumeIn(run, trashedPath)) {
      return std::unexpected(FileError::volumeAbsent(
          QCoreApplication::translate("emberpot::FreedesktopBin",
                                      "%1: the volume of %2 is not mounted.")
              .arg(action(), quotedPath(destination))));
    }
    return std::unexpected(FileError::goneFromBin(FileUrl::displayName(trashedPath)));
  };
  std::optional<OpenEntry> confirmed = takeConfirmed(run, trashedPath, made);
  const std::expected<OpenEntry, int> entry =
      confirmed ? std::move(*confirmed) : openEntry(trashedPath, run);
  if (!entry && entry.error() == ENOENT) return notFound();
  if (!entry) return std::unexpected(openFailure(entry.error(), action()));
  if (!confirmed && (made ? !isEntry(*entry, *made) : !existsIn(entry->files(), entry->name))) {
    return notFound();
  }
  // The folders are made only now that the entry is known to be ours, and only where no one
  // else could have chosen where the item ends up. A run keeps them open for its next items.
  const QByteArray folder = FileUrl::parentPath(destination);
  UnixFd own;
  std::expected<int, RestoreFolderRefusal> target = -1;
  if (run) {
    target = run->targets.open(folder);
  } else if (std::expected<UnixFd, RestoreFolderRefusal> opened = openRestoreFolder(folder)) {
    own = std::move(*opened);
    target = own.get();
  } else {
    target = std::unexpected(opened.error());
  }
  if (!target) return std::unexpected(restoreFolderError(action(), target.error()));
  const QByteArray destName = FileUrl::lastComponent(destination);
  const int e =
      renameNoReplace(entry->files(), entry->name.constData(), *target, destName.constData());
  if (e == ENOENT && !existsIn(entry->files(), entry->name)) return notFound();
  if (e == EXDEV || e == EROFS) {
    return std::unexpected(crossingError(e, action(), *target, folder, entry->files()));
  }
  if (e != 0) return fail(e);
  unlinkat(entry->info(), entry->infoName.constData(), 0);
  return {};
}

std::expected<void, FileError> FreedesktopBin::erase(const QByteArray& trashedPath,
                                                     const std::optional<BinEntry>& made) {
  auto action = [&] {
    return QCoreApplication::translate("emberpot::FreedesktopBin", "Couldn't delete %1")
        .arg(quotedName(trashedPath));
  };
  std::lock_guard lock(m_mutex);
  BinRunCache* const run = m_run.get();
  auto notFound = [&]() -> std::unexpected<FileError> {
    if (const std::optional<QByteArray> top = absentVolumeIn(run, trashedPath)) {
      return std::unexpected(FileError::volumeAbsent(
          QCoreApplication::translate("emberpot::FreedesktopBin",
                                      "%1: the volume at %2 is not mounted.")
              .arg(action(), quotedPath(*top))));
    }
    return std::unexpected(FileError::goneFromBin(FileUrl::displayName(trashedPath)));
  };
  std::optional<OpenEntry> confirmed = takeConfirmed(run, trashedPath, made);
  const std::expected<OpenEntry, int> entry =
      confirmed ? std::move(*confirmed) : openEntry(trashedPath, run);
  if (!entry && entry.error() == ENOENT) return notFound();
  if (!entry) return std::unexpected(openFailure(entry.error(), action()));
  if (!confirmed && (made ? !isEntry(*entry, *made) : !existsIn(entry->files(), entry->name))) {
    return notFound();
  }
  const RemoveFailure failure = removeTreeAt(entry->files(), entry->name.constData());
  if (failure.code != 0) {
    // Part of the item is still in files/, so its record stays with it.
    const QString where =
        failure.where.isEmpty()
            ? QString()
            : QCoreApplication::translate("emberpot::FreedesktopBin", "“%1” inside it: ")
                  .arg(QString::fromUtf8(failure.where));
    return std::unexpected(FileError::fromErrno(
        failure.code, QStringLiteral("%1: %2%3.").arg(action(), where, errnoText(failure.code))));
  }
  unlinkat(entry->info(), entry->infoName.constData(), 0);
  return {};
}

}  // namespace emberpot
