#include "platform/linux/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/linux/SystemErrors.h"

namespace emberpot {

QString InstanceLock::besideSettings(const QString& settingsFile) {
  return settingsFile + QStringLiteral(".instance");
}

InstanceLock::InstanceLock(QString path) : m_path(std::move(path)) {
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  // Never through a link, and never waiting on what someone left in its place.
  const QByteArray name = QFile::encodeName(m_path);
  constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  m_fd.reset(::open(name.constData(), O_RDWR | O_CREAT | kFlags, 0600));
  // A lock can be taken on a file that can only be read (a folder made read-only).
  if (!m_fd && (errno == EACCES || errno == EROFS))
    m_fd.reset(::open(name.constData(), O_RDONLY | kFlags));
  if (!m_fd) {
    m_problem =
        errno == ELOOP || errno == ENXIO
            ? QCoreApplication::translate("emberpot::InstanceLock", "it is not a regular file")
            : errnoText(errno);
    return;
  }
  struct stat st {};
  if (::fstat(m_fd.get(), &st) != 0) {
    m_problem = errnoText(errno);
    m_fd.reset();
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    m_problem = QCoreApplication::translate("emberpot::InstanceLock", "it is not a regular file");
    m_fd.reset();
    return;
  }
  int result = 0;
  do {
    result = ::flock(m_fd.get(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    m_state = State::held;
  } else if (errno == EWOULDBLOCK) {
    m_state = State::heldElsewhere;
    m_fd.reset();
  } else {
    m_problem = errnoText(errno);
    m_fd.reset();
  }
}

}  // namespace emberpot
