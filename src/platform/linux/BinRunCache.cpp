/*
 * Finds, reads and checks entries of trash folders, and keeps what a run of operations can reuse.
 * A trashed path is split into trash folder and name, the folder is opened or taken from the run's
 * cache, and the resulting OpenEntry serves for reading the record and checking the item's
 * identity. Without a run the same work is done afresh for each call.
 */
#include "platform/linux/BinRunCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/FileUrl.h"
#include "platform/linux/BinVolumes.h"
#include "platform/linux/TrashInfo.h"
#include "platform/linux/UnixFd.h"

namespace emberpot {

const QByteArray kInfoSuffix = ".trashinfo";

// "/t/files/a.txt" gives the trash folder "/t" and the name "a.txt". Something deeper, such as
// "/t/files/d/a.txt", is no entry of its own: its parent is "d", not "files".
std::optional<TrashedEntry> splitTrashed(const QByteArray& trashedPath) {
  const QByteArray files = FileUrl::parentPath(trashedPath);
  if (FileUrl::lastComponent(files) != "files") return std::nullopt;
  const QByteArray name = FileUrl::lastComponent(trashedPath);
  if (name.isEmpty() || name == "." || name == "..") return std::nullopt;
  return TrashedEntry{FileUrl::parentPath(files), name};
}

BinEntry identityOf(const struct stat& st, const QByteArray& deletionDate) {
  return {qint64(quint64(st.st_dev)), qint64(quint64(st.st_ino)), deletionDate};
}

// Returns what was read up to the end, an error, the 64 KiB limit or the moment `decides` is
// satisfied, so the record may be cut short. Empty when it cannot be opened, as with a symbolic
// link.
QByteArray readInfo(const OpenEntry& entry, bool (*decides)(QByteArrayView)) {
  UnixFd fd(openat(entry.info(), entry.infoName.constData(),
                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));  // a FIFO must not hang us
  if (!fd) return {};
  constexpr qsizetype kLimit = 64 * 1024;
  // Records are short: read into the stack first, and make room only for a long one.
  char small[4096];
  QByteArray contents;
  char* buffer = small;
  qsizetype room = sizeof small;
  qsizetype got = 0;
  while (true) {
    // A 5000-byte record fills the 4096 bytes on the stack, moves to the heap, gets its other 904
    // there and is truncated to 5000 at the end.
    if (got == room) {
      if (room == kLimit) break;
      if (buffer == small) contents = QByteArray(small, got);
      contents.resize(kLimit);
      buffer = contents.data();
      room = kLimit;
    }
    const ssize_t n = read(fd.get(), buffer + got, size_t(room - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
    if (decides && decides(QByteArrayView(buffer, got))) break;
  }
  if (buffer == small) return QByteArray(small, got);
  contents.truncate(got);
  return contents;
}

bool isEntry(const OpenEntry& entry, const BinEntry& made) {
  struct stat st;
  if (fstatat(entry.files(), entry.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  // Lending made's own date to this side leaves device and inode to decide. An inode number can be
  // reused after a deletion, so the date on record must match as well.
  if (identityOf(st, made.deletionDate) != made) return false;
  return TrashInfo::parseDeletionDate(readInfo(entry, TrashInfo::decidesDeletionDate)) ==
         made.deletionDate;
}

// Links are not followed, so a dangling one still counts as existing.
bool existsIn(int dirFd, const QByteArray& name) {
  struct stat st;
  return fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

BinRunCache::Trash& BinRunCache::trash(const QByteArray& trashDir) {
  if (auto it = trashes.find(trashDir); it != trashes.end()) return it->second;
  // Clearing ends every reference returned earlier, so none may be kept across another call. An
  // OpenEntry shares ownership of its folders and outlives this.
  if (trashes.size() >= kMaxTrashes) trashes.clear();  // a batch from that many volumes is rare
  return trashes.emplace(trashDir, Trash{openEntryFolders(trashDir), std::nullopt}).first->second;
}

std::expected<OpenEntry, int> openEntry(const QByteArray& trashedPath, BinRunCache* run) {
  const std::optional<TrashedEntry> split = splitTrashed(trashedPath);
  if (!split) return std::unexpected(EINVAL);
  const std::expected<std::shared_ptr<const EntryFolders>, int> folders =
      run ? run->trash(split->trashDir).folders : openEntryFolders(split->trashDir);
  if (!folders) return std::unexpected(folders.error());
  return OpenEntry{split->trashDir, split->name, *folders, split->name + kInfoSuffix};
}

std::optional<QByteArray> absentVolumeIn(BinRunCache* run, const QByteArray& trashedPath) {
  const std::optional<TrashedEntry> split = splitTrashed(trashedPath);
  if (!split) return std::nullopt;
  if (!run) return absentVolumeOf(split->trashDir);
  BinRunCache::Trash& trash = run->trash(split->trashDir);
  // The outer optional tells whether the question was asked, the inner one holds the answer, so
  // "no absent volume" is remembered too.
  if (!trash.absentVolume) trash.absentVolume = absentVolumeOf(split->trashDir);
  return *trash.absentVolume;
}

std::optional<OpenEntry> takeConfirmed(BinRunCache* run, const QByteArray& trashedPath,
                                       const std::optional<BinEntry>& made) {
  if (!run || !run->confirmed) return std::nullopt;
  BinRunCache::Confirmed confirmed = std::move(*run->confirmed);
  // Dropped before the comparison: a confirmation serves one call at most, even when path or
  // identity turn out not to match.
  run->confirmed.reset();
  if (!made || confirmed.trashedPath != trashedPath || confirmed.made != *made) return std::nullopt;
  return std::move(confirmed.entry);
}

}  // namespace emberpot
