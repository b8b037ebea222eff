#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <expected>

#include "platform/linux/UnixFd.h"

namespace emberpot::RegularFile {

// Files that Emberpot reads on its own account (its settings, its login entry, the file
// managers' action files, thumbnails) are read only when they are regular files. Anything
// running as the user can leave a FIFO or a device under such a name, and opening one the
// ordinary way waits for a writer that may never come.

// Whether a symbolic link at the name itself is followed (a dotfile manager's link to the
// user's own file) or refused (where only the file itself will do).
enum class Links { follow, refuse };

// Why a file could not be had.
struct Problem {
  enum class Kind { absent, notRegular, tooLarge, system };
  Kind kind = Kind::system;
  int error = 0;        // the errno, for Kind::system
  qsizetype limit = 0;  // the most that was to be read, for Kind::tooLarge

  bool absent() const { return kind == Kind::absent; }
  // The reason, to follow a sentence that names the file: "it is not a regular file",
  // "Permission denied".
  QString reason() const;
  // A sentence naming `path`, without its full stop: "/a/b is not a regular file",
  // "/a/b cannot be read: Permission denied".
  QString describe(const QString& path) const;
};

// Opens `path` read-only when it is a regular file, and fills `st` with what was opened. The
// name is looked at once: a check by name and a later open by name could meet two different
// files. The open never waits (O_NONBLOCK), and reads from what it returns block as readers
// expect, which for a regular file means never on anybody.
std::expected<UnixFd, Problem> open(const QByteArray& path, Links links, struct stat* st = nullptr);

// The whole regular file at `path`, at most `maxBytes` of it (a larger one is tooLarge); `st`
// is filled as open() fills it.
std::expected<QByteArray, Problem> read(const QString& path, qsizetype maxBytes,
                                        Links links = Links::follow, struct stat* st = nullptr);
// The rest of a file that open() opened, at most `maxBytes` in all.
std::expected<QByteArray, Problem> readAll(const UnixFd& fd, qsizetype maxBytes);

// Whether `path`, a link at it followed, is free to be replaced by a file written whole
// (QSaveFile) or taken as a lock (QLockFile, which reads a lock file that is there): true when
// nothing is there or a regular file is, else why not. Neither opens what is there.
std::expected<void, Problem> checkReplaceable(const QString& path);

}  // namespace emberpot::RegularFile
