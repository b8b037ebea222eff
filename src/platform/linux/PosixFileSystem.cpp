/*
 * Answers questions about paths and removes trees through the system's file calls, with paths kept
 * as raw bytes. Removal, and lookups of paths too long for one call, go by the last name inside an
 * opened parent folder. canList() and the two methods built on realpath() pass the path whole.
 * Failures come back as false, a fallback value, an errno or a FileError, depending on the method.
 */
#include "platform/linux/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "common/FileUrl.h"
#include "platform/linux/DirectoryEntries.h"
#include "platform/linux/LongPath.h"
#include "platform/linux/SafeRemove.h"
#include "platform/linux/SystemErrors.h"
#include "platform/linux/TreeSize.h"
#include "platform/linux/UnixFd.h"

namespace emberpot {
namespace {

// lstat(2) for a path of any length.
int lstatAnyLength(const QByteArray& path, struct stat* st) {
  // PATH_MAX counts the closing NUL, so with 4096 a path of 4095 bytes still goes straight to
  // lstat; a longer one is looked up by its last name in the opened parent.
  if (path.size() < PATH_MAX) return lstat(path.constData(), st);
  const UnixFd parent = openDirectoryPath(FileUrl::parentPath(path), O_PATH);
  if (!parent) return -1;
  return fstatat(parent.get(), FileUrl::lastComponent(path).constData(), st, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

// A dangling link exists too, since the link itself is looked at and not its target.
bool PosixFileSystem::exists(const QByteArray& path) {
  struct stat st;
  return lstatAnyLength(path, &st) == 0;
}

bool PosixFileSystem::isDirectory(const QByteArray& path) {
  struct stat st;
  return lstatAnyLength(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int makeDirectories(const QByteArray& path, mode_t mode, QByteArray* failedAt) {
  QByteArray partial;
  for (const QByteArray& part : path.split('/')) {
    // Doubled slashes give empty parts: "/a//b" makes "/a", then "/a/b".
    if (part.isEmpty()) continue;
    partial += '/' + part;
    if (mkdir(partial.constData(), mode) == 0 || errno == EEXIST) continue;
    if (failedAt) *failedAt = partial;
    return errno;
  }
  return 0;
}

std::expected<void, FileError> PosixFileSystem::removeTree(const QByteArray& path) {
  const QString name = quotedName(path);
  auto fail = [&](int code, const QByteArray& where) {
    const QString inside = where.isEmpty() ? QString()
                                           : QCoreApplication::translate(
                                                 "emberpot::PosixFileSystem", "“%1” inside it: ")
                                                 .arg(QString::fromUtf8(where));
    // One arg() call puts in all three texts, so a name that holds "%2" is not taken for a place
    // marker.
    return std::unexpected(FileError::fromErrno(
        code,
        QCoreApplication::translate("emberpot::PosixFileSystem", "Couldn't dissolve %1: %2%3.")
            .arg(name, inside, errnoText(code))));
  };
  const QByteArray leaf = FileUrl::lastComponent(path);
  // The last name must be an entry of its parent: "..", for one, would aim the removal at a folder
  // above.
  if (!path.startsWith('/') || leaf.isEmpty() || leaf == "." || leaf == ".." || leaf == "/") {
    return fail(EINVAL, {});
  }
  const UnixFd parent = openDirectoryPath(FileUrl::parentPath(path), O_PATH);
  if (!parent) return fail(errno, {});
  const RemoveFailure failure = removeTreeAt(parent.get(), leaf.constData(), m_beforeClimb);
  if (failure.code != 0) return fail(failure.code, failure.where);
  return {};
}

qint64 PosixFileSystem::allocatedSize(const QByteArray& path) { return treeAllocatedSize(path); }

bool PosixFileSystem::canList(const QByteArray& directory) {
  const UnixFd dir(open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return false;
  std::vector<char> buffer(32 * 1024);
  // Opening alone does not settle it; reading the entries must succeed as well.
  return readDirectoryEntries(dir.get(), buffer, [](const char*, unsigned char) {}) == 0;
}

int PosixFileSystem::nameMax(const QByteArray& directory) {
  const UnixFd dir = openDirectoryPath(directory, O_PATH);
  // fpathconf gives -1 on failure and also where there is no limit; both end in NAME_MAX.
  const long n = dir ? fpathconf(dir.get(), _PC_NAME_MAX) : -1;
  return n > 0 ? int(n) : NAME_MAX;
}

// The last name is never resolved, so a link at the path itself stays. With "/a" a link to "/x"
// and "/a/b" missing, "/a/b/c" fails at "/a/b", then "/a" resolves and the result is "/x/b/c".
QByteArray PosixFileSystem::resolvedPath(const QByteArray& path) {
  if (!path.startsWith('/')) return path;
  // The nearest folder that still exists is resolved; what lies below it is kept as written.
  QByteArray below = FileUrl::lastComponent(path);
  QByteArray folder = FileUrl::parentPath(path);
  while (true) {
    if (char* real = realpath(folder.constData(), nullptr)) {
      QByteArray out(real);
      free(real);
      if (!out.endsWith('/')) out += '/';
      return out + below;
    }
    if (folder == "/") return path;
    below = FileUrl::lastComponent(folder) + '/' + below;
    folder = FileUrl::parentPath(folder);
  }
}

// Unlike resolvedPath(), this fails when the folder is missing, and it follows a link at the last
// name.
std::expected<QByteArray, int> PosixFileSystem::realFolder(const QByteArray& directory) {
  char* real = realpath(directory.constData(), nullptr);
  if (!real) return std::unexpected(errno);
  QByteArray out(real);
  free(real);
  struct stat st;
  if (stat(out.constData(), &st) != 0) return std::unexpected(errno);
  if (!S_ISDIR(st.st_mode)) return std::unexpected(ENOTDIR);
  return out;
}

}  // namespace emberpot
