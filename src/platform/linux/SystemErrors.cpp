#include "platform/linux/SystemErrors.h"

#include <sys/stat.h>

#include <QFile>
#include <cstring>

#include "common/FileUrl.h"

namespace emberpot {

QString errnoText(int code) {
  char buffer[256];
  // The GNU strerror_r returns the message, which may or may not live in `buffer`.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return QString::fromLocal8Bit(text);
}

bool lexists(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString quotedName(const QByteArray& path) {
  // The root folder has no last component; it is shown as itself.
  const QString name = path == "/" ? QStringLiteral("/") : FileUrl::displayName(path);
  return QStringLiteral("“") + name + QStringLiteral("”");
}

QString quotedPath(const QByteArray& path) {
  QString shown = QString::fromUtf8(path);
  // A NUL cannot be part of a real path; show where it was instead of hiding it.
  shown.replace(QChar(0), QChar(0x2400));
  return QStringLiteral("“") + shown + QStringLiteral("”");
}

}  // namespace emberpot
