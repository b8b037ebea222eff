#include "platform/linux/FreedesktopBin.h"

#include <QCoreApplication>

#include "common/FileUrl.h"
#include "platform/linux/LongPath.h"
#include "platform/linux/NoReplaceRename.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/RestoreFolder.h"
#include "platform/linux/SafeRemove.h"
#include "platform/linux/SystemErrors.h"
#include "platform/linux/TrashInfo.h"
#include "platform/linux/UnixFd.h"
#include "platform/linux/XdgDirs.h"

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <climits>
#include <map>
#include <memory>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace emberpot {
namespace {

constexpr int kMaxAttempts = 100000;
const QByteArray kInfoSuffix = ".trashinfo";

FileError trashError(const QByteArray& path, int code, const QString& reason = {}) {
  return FileError::fromErrno(code, QCoreApplication::translate("emberpot::FreedesktopBin", "Couldn't move %1 to the Bin: %2.")
                                        .arg(quotedName(path), reason.isEmpty() ? errnoText(code)
                                                                                : reason));
}

// Called several times for every item of a batch, so it compares in place.
bool isInside(QByteArrayView path, QByteArrayView dir) {
  if (dir.isEmpty() || !path.startsWith(dir)) return false;
  return path.size() == dir.size() || dir.endsWith('/') || path[dir.size()] == '/';
}

std::optional<QByteArray> realPath(const QByteArray& path) {
  char* resolved = realpath(path.constData(), nullptr);
  if (!resolved) return std::nullopt;
  QByteArray out(resolved);
  free(resolved);
  return out;
}

// The path an open directory descriptor refers to.
std::optional<QByteArray> pathOf(int fd) {
  char buffer[PATH_MAX + 1];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  errno = 0;
  const ssize_t n = readlink(link.constData(), buffer, sizeof buffer);
  if (n <= 0) return std::nullopt;
  // readlink cuts a longer answer silently.
  if (n > PATH_MAX) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  return QByteArray(buffer, n);
}

// Opens (creating with mode 0700 when missing) the directory `name` inside `dirFd`.
UnixFd openOwnDirectory(int dirFd, const char* name, bool followLinks, int& error) {
  if (mkdirat(dirFd, name, 0700) != 0 && errno != EEXIST) {
    error = errno;
    return {};
  }
  UnixFd fd(openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW)));
  if (!fd) error = errno == ELOOP ? ENOTDIR : errno;
  return fd;
}

bool ownedDirectory(int fd, dev_t device) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         st.st_dev == device;
}

// One line of /proc/self/mountinfo: the mount's id and where it is mounted.
struct MountEntry {
  quint64 id = 0;
  QByteArray point;
};

// A mountinfo field with its octal escapes ("\040" for a space) undone.
QByteArray unescapedField(const QByteArray& field) {
  QByteArray out;
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(uchar(field[i + 1])) &&
        std::isdigit(uchar(field[i + 2])) && std::isdigit(uchar(field[i + 3]))) {
      out += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// The mounts as this process sees them, read only when the kernel cannot name a folder's mount
// itself (STATX_MNT_ID came with Linux 5.8).
class MountTable {
 public:
  // The id of the mount holding `canonical`: of the mounts whose mount point is the longest
  // that the path starts with, the last listed, since a later mount there hides the earlier.
  std::optional<quint64> mountOf(const QByteArray& canonical) {
    if (!m_entries) m_entries = read();
    const MountEntry* best = nullptr;
    for (const MountEntry& m : *m_entries) {
      if (isInside(canonical, m.point) && (!best || m.point.size() >= best->point.size())) {
        best = &m;
      }
    }
    return best ? std::optional<quint64>(best->id) : std::nullopt;
  }

 private:
  static QList<MountEntry> read() {
    QList<MountEntry> out;
    UnixFd fd(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    if (!fd) return out;
    QByteArray text;
    char buffer[16384];
    for (ssize_t n; (n = ::read(fd.get(), buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      text.append(buffer, n);
    }
    for (const QByteArray& line : text.split('\n')) {
      const QList<QByteArray> fields = line.split(' ');
      if (fields.size() < 5) continue;
      bool ok = false;
      const quint64 id = fields[0].toULongLong(&ok);
      if (ok) out.append({id, unescapedField(fields[4])});
    }
    return out;
  }

  std::optional<QList<MountEntry>> m_entries;
};

// The device a folder lies on and the mount it is reached through; a bind mount of a folder of
// the same file system shares the device but not the mount, and rename(2) cannot cross it.
struct Volume {
  dev_t device = 0;
  std::optional<quint64> mount;

  bool operator==(const Volume&) const = default;
};

// glibc 2.36 does not name stx_mnt_id yet: it is the 64 bits after stx_dev_minor.
static_assert(offsetof(struct statx, stx_dev_minor) == 0x8c);
quint64 mountIdField(const struct statx& stx) {
  quint64 id;
  std::memcpy(&id, reinterpret_cast<const char*>(&stx) + 0x90, sizeof id);
  return id;
}

// The volume of the folder `name` in `dirFd` ("" for `dirFd` itself), whose resolved path is
// `canonical`.
std::optional<Volume> volumeOf(int dirFd, const char* name, const QByteArray& canonical,
                               MountTable& table) {
  struct statx stx;
  const int flags = *name ? 0 : AT_EMPTY_PATH;
  if (statx(dirFd, name, flags, STATX_BASIC_STATS | STATX_MNT_ID, &stx) != 0) return std::nullopt;
  Volume out{makedev(stx.stx_dev_major, stx.stx_dev_minor), std::nullopt};
  out.mount = (stx.stx_mask & STATX_MNT_ID) ? std::optional<quint64>(mountIdField(stx))
                                            : table.mountOf(canonical);
  return out;
}

std::optional<Volume> volumeOf(const QByteArray& canonical, MountTable& table) {
  return volumeOf(AT_FDCWD, canonical.constData(), canonical, table);
}

// The top folder of the volume holding `canonicalDir`: the highest folder above it on the same
// device and the same mount, which is a mount point, a bind mount's own top or a subvolume's.
QByteArray mountTop(const QByteArray& canonicalDir) {
  MountTable table;
  const std::optional<Volume> here = volumeOf(canonicalDir, table);
  QByteArray current = canonicalDir;
  while (here && current != "/") {
    const QByteArray parent = FileUrl::parentPath(current);
    if (volumeOf(parent, table) != here) return current;
    current = parent;
  }
  return current;
}

bool isTrashFolderName(QByteArrayView component) {
  if (component == ".Trash") return true;
  if (!component.startsWith(".Trash-")) return false;
  bool digits = component.size() > 7;
  for (qsizetype i = 7; i < component.size(); ++i) {
    digits = digits && std::isdigit(static_cast<unsigned char>(component[i]));
  }
  return digits;
}

// Creates (mode 0700) and opens the files/ and info/ folders of the trash folder `trash`.
int openContents(int trash, bool followLinks, TrashDir& dir) {
  int error = 0;
  dir.files = openOwnDirectory(trash, "files", followLinks, error);
  if (!dir.files) return error;
  dir.info = openOwnDirectory(trash, "info", followLinks, error);
  if (!dir.info) return error;
  struct stat files, info;
  if (fstat(dir.files.get(), &files) != 0 || fstat(dir.info.get(), &info) != 0) return errno;
  // In a volume's trash folder these must be the user's own, as the folder itself is.
  if (!followLinks &&
      (!ownedDirectory(dir.files.get(), files.st_dev) ||
       !ownedDirectory(dir.info.get(), files.st_dev) || info.st_dev != files.st_dev)) {
    return EXDEV;
  }
  dir.device = files.st_dev;
  dir.filesInode = files.st_ino;
  dir.infoInode = info.st_ino;
  const long nameMax = fpathconf(dir.info.get(), _PC_NAME_MAX);
  dir.nameMax = nameMax > 0 ? int(nameMax) : NAME_MAX;
  return 0;
}

std::expected<TrashDir, int> openHomeTrash() {
  TrashDir dir;
  dir.path = FreedesktopBin::homeTrashPath();
  if (const int e = makeDirectories(dir.path, 0700); e != 0) return std::unexpected(e);
  // The home trash is the user's own; a link there (to another disk, say) is respected.
  UnixFd trash(open(dir.path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!trash) return std::unexpected(errno);
  dir.canonical = pathOf(trash.get()).value_or(dir.path);
  if (const int e = openContents(trash.get(), true, dir); e != 0) return std::unexpected(e);
  MountTable mounts;
  if (const std::optional<Volume> v =
          volumeOf(dir.files.get(), "", dir.canonical + "/files", mounts)) {
    dir.mount = v->mount;
  }
  return dir;
}

// The trash folder of the volume on `device`, found or made as the freedesktop rules say.
std::expected<TrashDir, int> openVolumeTrash(dev_t device, const QByteArray& canonicalParent) {
  const QByteArray top = mountTop(canonicalParent);
  UnixFd topFd(open(top.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!topFd) return std::unexpected(errno);
  const QByteArray uid = QByteArray::number(getuid());
  int error = 0;
  struct stat st;
  UnixFd own;
  TrashDir dir;
  // An administrator's shared .Trash is used only when it is a real sticky folder.
  UnixFd shared(openat(topFd.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (shared && fstat(shared.get(), &st) == 0 && (st.st_mode & S_ISVTX) && st.st_dev == device) {
    own = openOwnDirectory(shared.get(), uid.constData(), false, error);
    if (own && ownedDirectory(own.get(), device)) dir.path = FileUrl::joinPath(top, ".Trash/" + uid);
    else own.reset();
  }
  if (!own) {
    const QByteArray name = ".Trash-" + uid;
    own = openOwnDirectory(topFd.get(), name.constData(), false, error);
    if (!own && error == EROFS) return std::unexpected(EROFS);  // says more than "no Bin"
    if (!own || !ownedDirectory(own.get(), device)) return std::unexpected(EXDEV);
    dir.path = FileUrl::joinPath(top, name);
  }
  dir.canonical = dir.path;
  dir.topdir = top;
  if (const int e = openContents(own.get(), false, dir); e != 0) return std::unexpected(e);
  return dir;
}

// `path` with the folders leading to it resolved and the last component kept as it is, or as
// written when its folder cannot be resolved.
QByteArray resolvedLocation(const QByteArray& path) {
  const QByteArray name = FileUrl::lastComponent(path);
  if (path == "/" || name == "/") return "/";
  if (name == "." || name == "..") return realPath(path).value_or(path);
  const QByteArray parent = FileUrl::parentPath(path);
  return FileUrl::joinPath(realPath(parent).value_or(parent), name);
}

// A location that must not go, in both of its forms: as reached (its own last component
// unresolved) and, when it exists, fully resolved.
struct Place {
  QByteArray near;
  QByteArray real;

  bool is(const QByteArray& item) const {
    return item == near || (!real.isEmpty() && item == real);
  }
  bool isHeldBy(const QByteArray& item) const {
    return (item != near && isInside(near, item)) ||
           (!real.isEmpty() && item != real && isInside(real, item));
  }
};

Place placeOf(const QByteArray& path) {
  return {resolvedLocation(path), realPath(path).value_or(QByteArray())};
}

// What an entry below a trash folder is, from its path components below that folder.
QString binPart(const QList<QByteArray>& below) {
  if (below.isEmpty() || (below.size() == 1 && below.first().isEmpty())) {
    return QCoreApplication::translate("emberpot::FreedesktopBin", "it is the Bin itself");
  }
  if (below.size() > 1 && below.first() == "files") {
    return QCoreApplication::translate("emberpot::FreedesktopBin", "it is already in the Bin");
  }
  return QCoreApplication::translate("emberpot::FreedesktopBin", "it belongs to the Bin");
}

struct BaseFolder {
  Place place;
  QString reason;
};

// The XDG base folders, under their usual names and at the locations the environment gives,
// with the reason each must stay.
QList<QPair<QByteArray, QString>> baseFolders(const QByteArray& home) {
  const QString settings = QCoreApplication::translate("emberpot::FreedesktopBin", "it holds the settings of your apps");
  const QString data = QCoreApplication::translate("emberpot::FreedesktopBin", "it holds the data of your apps");
  const QString caches = QCoreApplication::translate("emberpot::FreedesktopBin", "it holds the caches of your apps");
  QList<QPair<QByteArray, QString>> folders;
  if (home.startsWith('/')) {
    folders = {{home + "/.config", settings},
               {home + "/.local", data},
               {home + "/.local/share", data},
               {home + "/.local/state", data},
               {home + "/.cache", caches}};
  }
  using Base = XdgDirs::Base;
  const QPair<Base, QString> variables[] = {
      {Base::config, settings}, {Base::data, data}, {Base::state, data}, {Base::cache, caches}};
  for (const auto& [base, reason] : variables) {
    const QByteArray value = XdgDirs::absolute(base);
    if (!value.isEmpty()) folders.append({value, reason});
  }
  return folders;
}

// What a path names and what it leads to, links followed: a folder moved elsewhere and a link
// put in its place leads to the same folder, but is not the same entry.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  dev_t targetDevice = 0;
  ino_t targetInode = 0;
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> fileId(const QByteArray& path) {
  struct stat entry, target;
  if (lstat(path.constData(), &entry) != 0) return std::nullopt;
  if (!S_ISLNK(entry.st_mode)) {
    return FileId{entry.st_dev, entry.st_ino, entry.st_dev, entry.st_ino};
  }
  if (stat(path.constData(), &target) != 0) target = {};
  return FileId{entry.st_dev, entry.st_ino, target.st_dev, target.st_ino};
}

// The reason for refusing `item` (a resolved location) when it lies in a trash folder at the top
// of its volume: $top/.Trash, $top/.Trash/$uid, $top/.Trash-$uid or anything in them.
std::optional<QString> volumeBinPart(const QByteArray& item) {
  const QByteArray parent = FileUrl::parentPath(item);
  struct stat st;
  if (stat(parent.constData(), &st) != 0) return std::nullopt;
  const QByteArray top = mountTop(parent);
  if (!isInside(item, top) || item == top) return std::nullopt;
  QList<QByteArray> below = item.mid(top.size() + (top.endsWith('/') ? 0 : 1)).split('/');
  if (!isTrashFolderName(below.first())) return std::nullopt;
  const bool shared = below.takeFirst() == ".Trash";
  if (shared && !below.isEmpty()) below.removeFirst();  // the user's own folder in it
  return binPart(below);
}

bool sameEntry(const QByteArray& path, dev_t device, ino_t inode) {
  struct stat st;
  return stat(path.constData(), &st) == 0 && st.st_dev == device && st.st_ino == inode &&
         S_ISDIR(st.st_mode);
}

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

// A trashed item's location split into its trash folder and its name in files/.
struct TrashedEntry {
  QByteArray trashDir;
  QByteArray name;
};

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

// The files/ and info/ of a trash folder, opened for Put Back or Delete Now.
struct EntryFolders {
  UnixFd files;
  UnixFd info;
};

// A trashed item's trash folder opened for Put Back or Delete Now.
struct OpenEntry {
  QByteArray trashDir;
  QByteArray name;  // in files/
  std::shared_ptr<const EntryFolders> folders;
  QByteArray infoName;  // in info/

  int files() const { return folders->files.get(); }
  int info() const { return folders->info.get(); }
};

// Not an errno: a volume's trash folder, or its files/ or info/, is a link or someone else's.
constexpr int kNotOurs = -1;

// Opens the folder `name` in `dirFd`, which must be a real folder (not a link) of the user's on
// `device`.
int openOwned(int dirFd, const char* name, dev_t device, UnixFd& out) {
  UnixFd fd(openat(dirFd, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return errno == ENOENT ? ENOENT : errno == ELOOP || errno == ENOTDIR ? kNotOurs : errno;
  if (!ownedDirectory(fd.get(), device)) return kNotOurs;
  out = std::move(fd);
  return 0;
}

bool isNumber(const QByteArray& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Opens the trash folder `trashDir` of an entry. A volume's trash folder is opened from the
// volume's top folder down, one descriptor at a time, with the checks made when trashing:
// others may write that top folder and put a link or a folder of theirs in its place, which
// would have us bring back or delete what they chose. The home trash is the user's own and may
// be a link the user made.
std::expected<std::shared_ptr<const EntryFolders>, int> openEntryFolders(const QByteArray& trashDir) {
  auto folders = std::make_shared<EntryFolders>();
  const QByteArray leaf = FileUrl::lastComponent(trashDir);
  const QByteArray parent = FileUrl::parentPath(trashDir);
  const QByteArray uid = QByteArray::number(getuid());
  const bool inShared = FileUrl::lastComponent(parent) == ".Trash" && isNumber(leaf);
  const bool perUser = isTrashFolderName(leaf);  // .Trash itself is never one user's
  if (trashDir == FreedesktopBin::homeTrashPath() || (!inShared && !perUser)) {
    folders->files.reset(open((trashDir + "/files").constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folders->files) return std::unexpected(errno);
    folders->info.reset(open((trashDir + "/info").constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folders->info) return std::unexpected(errno);
    return folders;
  }
  if (leaf != (inShared ? uid : ".Trash-" + uid)) return std::unexpected(kNotOurs);

  const QByteArray top = inShared ? FileUrl::parentPath(parent) : parent;
  UnixFd topFd(open(top.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat st;
  if (!topFd || fstat(topFd.get(), &st) != 0) return std::unexpected(errno);
  const dev_t device = st.st_dev;
  UnixFd trash;
  if (inShared) {
    UnixFd shared(openat(topFd.get(), ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!shared) return std::unexpected(errno == ENOENT ? ENOENT : kNotOurs);
    if (fstat(shared.get(), &st) != 0 || !(st.st_mode & S_ISVTX) || st.st_dev != device) {
      return std::unexpected(kNotOurs);
    }
    if (const int e = openOwned(shared.get(), leaf.constData(), device, trash); e != 0) {
      return std::unexpected(e);
    }
  } else if (const int e = openOwned(topFd.get(), leaf.constData(), device, trash); e != 0) {
    return std::unexpected(e);
  }
  if (const int e = openOwned(trash.get(), "files", device, folders->files); e != 0) {
    return std::unexpected(e);
  }
  if (const int e = openOwned(trash.get(), "info", device, folders->info); e != 0) {
    return std::unexpected(e);
  }
  return folders;
}

// Why an entry's trash folder could not be opened, as the error of `action` ("Couldn't put
// back “a.txt”"). A missing one (ENOENT) is told by the caller: gone, or its volume away.
FileError openFailure(int code, const QString& action) {
  if (code == kNotOurs) {
    return FileError::fromErrno(
        EPERM, QCoreApplication::translate("emberpot::FreedesktopBin", "%1: its Bin folder is a link or belongs to another user.").arg(action));
  }
  return FileError::fromErrno(code, action + QStringLiteral(": %1.").arg(errnoText(code)));
}

// The entry's .trashinfo, at most 64 KiB of it; empty when it cannot be read. Reading stops
// early once what was read so far `decides` what the caller looks for.
QByteArray readInfo(const OpenEntry& entry, bool (*decides)(QByteArrayView) = nullptr) {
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

// Whether the entry is the one `made`: the same item in files/ and the same record.
bool isEntry(const OpenEntry& entry, const BinEntry& made) {
  struct stat st;
  if (fstatat(entry.files(), entry.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  if (identityOf(st, made.deletionDate) != made) return false;
  return TrashInfo::parseDeletionDate(readInfo(entry, TrashInfo::decidesDeletionDate)) ==
         made.deletionDate;
}

// Whether `name` is an entry (of any kind) in the folder `dirFd`.
bool existsIn(int dirFd, const QByteArray& name) {
  struct stat st;
  return fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The top folder of the volume whose trash folder is `trashDir`, for a volume's trash folder
// ($topdir/.Trash-$uid or $topdir/.Trash/$uid); nothing for any other folder.
std::optional<QByteArray> volumeTopOf(const QByteArray& trashDir) {
  const QByteArray leaf = FileUrl::lastComponent(trashDir);
  const QByteArray parent = FileUrl::parentPath(trashDir);
  if (FileUrl::lastComponent(parent) == ".Trash" && isNumber(leaf)) return FileUrl::parentPath(parent);
  if (isTrashFolderName(leaf) && leaf != ".Trash") return parent;
  return std::nullopt;
}

// The error of `action` when the folder to put an item back into was refused.
FileError restoreFolderError(const QString& action, const RestoreFolderRefusal& refusal) {
  using Reason = RestoreFolderRefusal::Reason;
  const QString folder = quotedPath(refusal.folder);
  switch (refusal.reason) {
    case Reason::otherOwner:
      return FileError::fromErrno(
          EPERM, QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the folder %2 belongs to another user.").arg(action, folder));
    case Reason::othersCanWrite:
      return FileError::fromErrno(
          EPERM, QCoreApplication::translate("emberpot::FreedesktopBin", "%1: other users can write in the folder %2.").arg(action, folder));
    case Reason::readOnly:
      return FileError::fromErrno(
          EROFS, QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the folder %2 is read-only.").arg(action, folder));
    case Reason::failed:
      break;
  }
  if (refusal.code == ENOTDIR) {
    return FileError::fromErrno(ENOTDIR,
                                QCoreApplication::translate("emberpot::FreedesktopBin", "%1: %2 is not a folder.").arg(action, folder));
  }
  return FileError::fromErrno(refusal.code, QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the folder %2 can't be reached or made: %3.")
                                                .arg(action, folder, errnoText(refusal.code)));
}

// The error of `action` when the move from the Bin to `folder` came back with EXDEV or EROFS. A
// read-only bind mount is a mount of its own, so the kernel says EXDEV before it looks at the
// read-only flag; either way the item is never copied instead.
FileError crossingError(int code, const QString& action, int folderFd, const QByteArray& folder,
                        int binFd) {
  struct statvfs sv;
  if (fstatvfs(folderFd, &sv) == 0 && (sv.f_flag & ST_RDONLY)) {
    return FileError::fromErrno(
        EROFS, QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the folder %2 is read-only.").arg(action, quotedPath(folder)));
  }
  if (code == EROFS || (fstatvfs(binFd, &sv) == 0 && (sv.f_flag & ST_RDONLY))) {
    return FileError::fromErrno(
        EROFS, QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the volume of its Bin is read-only.").arg(action));
  }
  return FileError::fromErrno(
      EXDEV, QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the folder %2 is on another volume than the Bin, and items are "
                            "never copied between volumes.")
                 .arg(action, quotedPath(folder)));
}

}  // namespace

// What a run of Put Back or Delete Now keeps from one entry to the next: its entries lie in a
// trash folder or two and go back into few folders, which are opened and checked once.
struct BinRunCache {
  // A trash folder as it was opened (or why it could not be), and, once asked, whether its
  // volume is away.
  struct Trash {
    std::expected<std::shared_ptr<const EntryFolders>, int> folders;
    std::optional<std::optional<QByteArray>> absentVolume;
  };
  static constexpr size_t kMaxTrashes = 16;
  std::map<QByteArray, Trash> trashes;
  RestoreFolders targets;
  // The entry holds() has just found to be the one made, for the restore() or erase() that
  // follows at once (Put Back and Delete Now ask first): that call need not look again.
  struct Confirmed {
    QByteArray trashedPath;
    BinEntry made;
    OpenEntry entry;
  };
  std::optional<Confirmed> confirmed;

  Trash& trash(const QByteArray& trashDir) {
    if (auto it = trashes.find(trashDir); it != trashes.end()) return it->second;
    if (trashes.size() >= kMaxTrashes) trashes.clear();  // a batch from that many volumes is rare
    return trashes.emplace(trashDir, Trash{openEntryFolders(trashDir), std::nullopt}).first->second;
  }
};

namespace {

// The entry at `trashedPath` with its trash folder opened, or as `run` keeps it open.
std::expected<OpenEntry, int> openEntry(const QByteArray& trashedPath, BinRunCache* run) {
  const std::optional<TrashedEntry> split = splitTrashed(trashedPath);
  if (!split) return std::unexpected(EINVAL);
  const std::expected<std::shared_ptr<const EntryFolders>, int> folders =
      run ? run->trash(split->trashDir).folders : openEntryFolders(split->trashDir);
  if (!folders) return std::unexpected(folders.error());
  return OpenEntry{split->trashDir, split->name, *folders, split->name + kInfoSuffix};
}

std::optional<QByteArray> absentVolumeOf(const QByteArray& trashedPath) {
  const std::optional<TrashedEntry> split = splitTrashed(trashedPath);
  if (!split || split->trashDir == FreedesktopBin::homeTrashPath()) return std::nullopt;
  const std::optional<QByteArray> top = volumeTopOf(split->trashDir);
  if (!top || *top == "/") return std::nullopt;  // the home trash, or the root, always there
  // Unplugged: the folder it was mounted at was removed, or holds nothing mounted any more, or
  // another volume is mounted there now, which has no trash folder of ours.
  MountTable mounts;
  errno = 0;
  const std::optional<Volume> here = volumeOf(*top, mounts);
  if (!here) {
    if (errno == ENOENT || errno == ENOTDIR) return top;
    return std::nullopt;
  }
  if (volumeOf(FileUrl::parentPath(*top), mounts) == here) return top;
  struct stat st;
  if (lstat(split->trashDir.constData(), &st) != 0 && errno == ENOENT) return top;
  return std::nullopt;
}

// absentVolumeOf(), asked once per trash folder in a run.
std::optional<QByteArray> absentVolumeIn(BinRunCache* run, const QByteArray& trashedPath) {
  const std::optional<TrashedEntry> split = run ? splitTrashed(trashedPath) : std::nullopt;
  if (!split) return absentVolumeOf(trashedPath);
  BinRunCache::Trash& trash = run->trash(split->trashDir);
  if (!trash.absentVolume) trash.absentVolume = absentVolumeOf(trashedPath);
  return *trash.absentVolume;
}

// The entry holds() confirmed just before, when this call is about that very entry. A
// confirmation serves the one call after it, whatever that is about.
std::optional<OpenEntry> takeConfirmed(BinRunCache* run, const QByteArray& trashedPath,
                                       const std::optional<BinEntry>& made) {
  if (!run || !run->confirmed) return std::nullopt;
  BinRunCache::Confirmed confirmed = std::move(*run->confirmed);
  run->confirmed.reset();
  if (!made || confirmed.trashedPath != trashedPath || confirmed.made != *made) return std::nullopt;
  return std::move(confirmed.entry);
}

}  // namespace

FreedesktopBin::FreedesktopBin() = default;
FreedesktopBin::~FreedesktopBin() = default;

QByteArray FreedesktopBin::dataHome() { return XdgDirs::dataHomePath(); }

QByteArray FreedesktopBin::homeTrashPath() { return dataHome() + "/Trash"; }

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

// The folders refusal() guards, resolved, and the objects they were when resolved: resolving
// them is most of a refusal check's work, and none of them changes from one item to the next.
struct FreedesktopBin::Guarded {
  QByteArray environment;
  std::optional<Place> home;
  Place bin;
  QList<BaseFolder> bases;
  QList<QPair<QByteArray, std::optional<FileId>>> objects;
};

std::shared_ptr<const FreedesktopBin::Guarded> FreedesktopBin::guarded() {
  std::lock_guard lock(m_guardMutex);
  // Within a run the folders (and the environment naming them) are checked once, at its first
  // item; the items themselves are still resolved one by one.
  if (m_guarded && m_runDepth > 0 && m_runFresh) return m_guarded;
  if (m_runDepth > 0) m_runFresh = true;
  const QByteArray homePath = XdgDirs::homePath();
  const QByteArray environment = XdgDirs::environment();
  if (m_guarded && m_guarded->environment == environment &&
      std::all_of(m_guarded->objects.begin(), m_guarded->objects.end(),
                  [](const auto& object) { return fileId(object.first) == object.second; })) {
    return m_guarded;
  }
  auto g = std::make_shared<Guarded>();
  g->environment = environment;
  QList<QByteArray> paths = {homeTrashPath()};
  if (homePath.startsWith('/')) {
    g->home = placeOf(homePath);
    paths.append(homePath);
  }
  g->bin = placeOf(homeTrashPath());
  for (const auto& [path, reason] : baseFolders(homePath)) {
    g->bases.append({placeOf(path), reason});
    paths.append(path);
  }
  for (const QByteArray& path : paths) g->objects.append({path, fileId(path)});
  m_guarded = g;
  return g;
}

void FreedesktopBin::beginRun() {
  bool first = false;
  {
    std::lock_guard lock(m_guardMutex);
    first = m_runDepth++ == 0;
    if (first) m_runFresh = false;
  }
  if (first) {
    std::lock_guard lock(m_mutex);
    m_run = std::make_unique<BinRunCache>();
  }
}

void FreedesktopBin::endRun() {
  bool last = false;
  {
    std::lock_guard lock(m_guardMutex);
    if (m_runDepth > 0) last = --m_runDepth == 0;
  }
  if (last) {
    std::lock_guard lock(m_mutex);
    m_run.reset();  // closes what the run kept open
  }
}

std::optional<QString> FreedesktopBin::refusal(const QByteArray& path) {
  if (!path.startsWith('/')) return std::nullopt;
  return refusalOfResolved(resolvedLocation(path));
}

std::optional<QString> FreedesktopBin::refusalOfResolved(const QByteArray& item) {
  if (item == "/") return QCoreApplication::translate("emberpot::FreedesktopBin", "it is the root folder");
  const std::shared_ptr<const Guarded> g = guarded();
  if (g->home && g->home->is(item)) return QCoreApplication::translate("emberpot::FreedesktopBin", "it is your home folder");

  if (g->bin.is(item)) return QCoreApplication::translate("emberpot::FreedesktopBin", "it is the Bin itself");
  for (const QByteArray& form : {g->bin.real, g->bin.near}) {
    if (!form.isEmpty() && isInside(item, form)) {
      return binPart(item.mid(form.size() + 1).split('/'));
    }
  }
  // Only a path through a trash folder's name can lie in a volume's trash folder.
  if (FileUrl::anyComponent(item, isTrashFolderName)) {
    if (const std::optional<QString> inVolumeBin = volumeBinPart(item)) return inVolumeBin;
  }

  if (g->home && g->home->isHeldBy(item)) return QCoreApplication::translate("emberpot::FreedesktopBin", "it holds your home folder");
  if (g->bin.isHeldBy(item)) return QCoreApplication::translate("emberpot::FreedesktopBin", "it holds the Bin itself");
  for (const BaseFolder& base : g->bases) {
    if (base.place.is(item)) return base.reason;
  }
  for (const BaseFolder& base : g->bases) {
    if (base.place.isHeldBy(item)) return base.reason;
  }
  return std::nullopt;
}

std::expected<Trashed, FileError> FreedesktopBin::trash(const QByteArray& path) {
  const QByteArray name = FileUrl::lastComponent(path);
  if (!path.startsWith('/') || name.isEmpty() || name == "." || name == ".." || name == "/") {
    // Refused first where it is refused: "/" and a Bin named through "." or "..".
    if (const std::optional<QString> why = refusal(path)) {
      return std::unexpected(trashError(path, EPERM, *why));
    }
    return std::unexpected(trashError(path, EINVAL, QCoreApplication::translate("emberpot::FreedesktopBin", "not a file or folder path")));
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
  if (const std::optional<QString> why = refusalOfResolved(canonical)) {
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
            trashError(path, EXDEV, QCoreApplication::translate("emberpot::FreedesktopBin", "its volume has no Bin that can be used")));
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
  auto action = [&] { return QCoreApplication::translate("emberpot::FreedesktopBin", "Couldn't put back %1").arg(quotedName(destination)); };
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
          QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the volume of %2 is not mounted.").arg(action(), quotedPath(destination))));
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
  const int e = renameNoReplace(entry->files(), entry->name.constData(), *target, destName.constData());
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
  auto action = [&] { return QCoreApplication::translate("emberpot::FreedesktopBin", "Couldn't delete %1").arg(quotedName(trashedPath)); };
  std::lock_guard lock(m_mutex);
  BinRunCache* const run = m_run.get();
  auto notFound = [&]() -> std::unexpected<FileError> {
    if (const std::optional<QByteArray> top = absentVolumeIn(run, trashedPath)) {
      return std::unexpected(FileError::volumeAbsent(
          QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the volume at %2 is not mounted.").arg(action(), quotedPath(*top))));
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
    const QString where = failure.where.isEmpty()
                              ? QString()
                              : QCoreApplication::translate("emberpot::FreedesktopBin", "“%1” inside it: ").arg(QString::fromUtf8(failure.where));
    return std::unexpected(FileError::fromErrno(
        failure.code, QStringLiteral("%1: %2%3.").arg(action(), where, errnoText(failure.code))));
  }
  unlinkat(entry->info(), entry->infoName.constData(), 0);
  return {};
}

}  // namespace emberpot
