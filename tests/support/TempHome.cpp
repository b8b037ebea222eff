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
