/*
 * File, mount and privilege helpers for tests. The QString helpers go through Qt, while the
 * QByteArray ones call the system directly, so a name that is not valid UTF-8 reaches the disk
 * unchanged.
 */
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace emberpot::test {

QString tempHome() { return QString::fromLocal8Bit(qgetenv("HOME")); }

bool writeFile(const QString& path, const QByteArray& contents) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(contents) == contents.size();
}

}  // namespace emberpot::test

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace emberpot::test {

bool runUnprivileged(const std::function<bool()>& body, const QList<QByteArray>& chownPaths) {
  if (geteuid() != 0) return body();
  for (const QByteArray& p : chownPaths) {
    // lchown changes a link itself and not what it points to.
    if (lchown(p.constData(), 65534, 65534) != 0) return false;
  }
  // The body runs in a copy of the process: what it changes in memory is lost, and only its true
  // or false comes back, as the exit code.
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // The user id goes last, because without root the process could no longer change its groups.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A child killed by a signal counts as false too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool mountScratchVolume(const QByteArray& dir) {
  mkdir(dir.constData(), 0755);
  return mount("emberpot-test", dir.constData(), "tmpfs", 0, "size=16m,mode=0755") == 0;
}

// MNT_DETACH takes the volume out of the tree at once, even while a file on it is still open.
void unmountScratchVolume(const QByteArray& dir) { umount2(dir.constData(), MNT_DETACH); }

QByteArray readFile(const QByteArray& path) {
  // By bytes: names need not be valid UTF-8.
  const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  QByteArray out;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(fd);
  return out;
}

}  // namespace emberpot::test

namespace emberpot::test {

QByteArray home() { return qgetenv("HOME"); }

bool makeFile(const QByteArray& path, const QByteArray& contents) {
  // Parent folders first, as mkdir -p would.
  for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1)) {
    // The result is ignored because a folder may exist already; a parent that is really missing
    // makes the open below fail. For "/a/b/f" this makes "/a", then "/a/b".
    mkdir(path.left(slash).constData(), 0755);
  }
  const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, contents.constData(), size_t(contents.size())) == contents.size();
  return close(fd) == 0 && written;
}

bool lexists(const QByteArray& path) {
  struct stat st;
  return lstat(path.constData(), &st) == 0;
}

}  // namespace emberpot::test
