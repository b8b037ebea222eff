/*
 * Opens and reads files only after checking on the opened descriptor that they are regular, and
 * reports a refusal as a Problem. read() hands the descriptor from open() to readAll(), which
 * holds to the byte limit while reading and not just by the reported size. checkReplaceable()
 * stands apart and looks by name alone. reason() and describe() put a Problem into words.
 */
#include "platform/linux/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>

#include "platform/linux/SystemErrors.h"

namespace emberpot::RegularFile {

namespace {

// The limit stays 0 here; readAll() fills it in for tooLarge.
std::unexpected<Problem> failed(Problem::Kind kind, int error = 0) {
  Problem problem;
  problem.kind = kind;
  problem.error = error;
  return std::unexpected(problem);
}

// Whole MiB, rounded down: 1572864 bytes gives "1 MiB".
QString size(qsizetype bytes) {
  return QCoreApplication::translate("emberpot::RegularFile", "%1 MiB").arg(bytes / (1024 * 1024));
}

}  // namespace

QString Problem::reason() const {
  switch (kind) {
    case Kind::absent:
      return QCoreApplication::translate("emberpot::RegularFile", "it does not exist");
    case Kind::notRegular:
      return QCoreApplication::translate("emberpot::RegularFile", "it is not a regular file");
    case Kind::tooLarge:
      return QCoreApplication::translate("emberpot::RegularFile", "it is larger than %1")
          .arg(size(limit));
    case Kind::system:
      break;
  }
  return errnoText(error);
}

QString Problem::describe(const QString& path) const {
  switch (kind) {
    case Kind::absent:
      return QCoreApplication::translate("emberpot::RegularFile", "%1 does not exist").arg(path);
    case Kind::notRegular:
      return QCoreApplication::translate("emberpot::RegularFile", "%1 is not a regular file")
          .arg(path);
    case Kind::tooLarge:
      return QCoreApplication::translate("emberpot::RegularFile", "%1 is larger than %2")
          .arg(path, size(limit));
    case Kind::system:
      break;
  }
  return QCoreApplication::translate("emberpot::RegularFile", "%1 cannot be read: %2")
      .arg(path, errnoText(error));
}

std::expected<UnixFd, Problem> open(const QByteArray& path, Links links, struct stat* st) {
  if (path.isEmpty()) return failed(Problem::Kind::absent);
  // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
  // terminal from becoming the controlling one; the fstat check below then refuses both.
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (links == Links::refuse) flags |= O_NOFOLLOW;
  UnixFd fd(::open(path.constData(), flags));
  if (!fd) {
    const int error = errno;
    // Nothing by that name, as far as reading goes: a missing file or a folder that is a file.
    if (error == ENOENT || error == ENOTDIR) return failed(Problem::Kind::absent);
    // A link where links are refused, or a socket, which cannot be opened at all.
    if ((error == ELOOP && links == Links::refuse) || error == ENXIO)
      return failed(Problem::Kind::notRegular);
    // A loop of links under Links::follow also ends here, with ELOOP.
    return failed(Problem::Kind::system, error);
  }
  struct stat own {};
  // The caller's struct is filled even when the file is then refused as not regular.
  struct stat& info = st ? *st : own;
  if (::fstat(fd.get(), &info) != 0) return failed(Problem::Kind::system, errno);
  if (!S_ISREG(info.st_mode)) return failed(Problem::Kind::notRegular);
  // Only O_NONBLOCK is taken away; the other status flags are written back as they were.
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status == -1 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) == -1)
    return failed(Problem::Kind::system, errno);
  return fd;
}

std::expected<QByteArray, Problem> read(const QString& path, qsizetype maxBytes, Links links,
                                        struct stat* st) {
  std::expected<UnixFd, Problem> fd = open(QFile::encodeName(path), links, st);
  if (!fd) return std::unexpected(fd.error());
  return readAll(*fd, maxBytes);
}

std::expected<QByteArray, Problem> readAll(const UnixFd& fd, qsizetype maxBytes) {
  const auto tooLarge = [maxBytes] {
    std::unexpected<Problem> problem = failed(Problem::Kind::tooLarge);
    problem.error().limit = maxBytes;
    return problem;
  };
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed(Problem::Kind::system, errno);
  // A file already known to be too large is refused before a buffer is allocated for it.
  if (st.st_size > maxBytes) return tooLarge();
  QByteArray bytes;
  // One more than the size says, so that a file that grew since is noticed at its end.
  bytes.resize(qsizetype(std::min<off_t>(st.st_size, maxBytes)) + 1);
  qsizetype filled = 0;
  while (true) {
    // A full buffer must grow before the next read, since asking for 0 bytes returns 0 and would
    // pass for the end of the file. With a size of 10 and a limit of 100 the buffer starts at 11;
    // if the file fills it, it grows to min(101, 4118) = 101, and filling that means too large.
    if (filled == bytes.size()) {
      if (filled > maxBytes) return tooLarge();
      bytes.resize(std::min(maxBytes + 1, filled * 2 + 4096));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(Problem::Kind::system, errno);
    if (n == 0) break;
    filled += n;
  }
  if (filled > maxBytes) return tooLarge();
  bytes.truncate(filled);
  return bytes;
}

std::expected<void, Problem> checkReplaceable(const QString& path) {
  struct stat st {};
  // What cannot even be looked at is left to the write itself, which says why precisely.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  // A folder, FIFO or device is refused here; a dangling link has already failed the stat above
  // and counts as free.
  if (!S_ISREG(st.st_mode)) return failed(Problem::Kind::notRegular);
  return {};
}

}  // namespace emberpot::RegularFile
