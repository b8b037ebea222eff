#include "dock/DropUrls.h"

#include <QMimeData>

#include "common/FileUrl.h"

namespace emberpot::DropUrls {

namespace {

bool isLocal(const QUrl& url) {
  if (!url.isLocalFile()) return false;
  const QString host = url.host();
  return (host.isEmpty() || host == QLatin1String("localhost")) && url.path().startsWith('/');
}

}  // namespace

QList<QUrl> read(const QMimeData& data) {
  QList<QUrl> files;
  if (data.hasUrls()) {
    for (const QUrl& url : data.urls()) {
      // Rebuilt from the raw path bytes, so that names that are not UTF-8 survive.
      if (isLocal(url)) files.append(FileUrl::fromPath(FileUrl::path(url)));
    }
    if (!files.isEmpty()) return files;
  }
  if (!data.hasText()) return {};
  const QByteArray text = data.text().toUtf8();
  for (const QByteArray& line : text.split('\n')) {
    QByteArray path = line;
    if (path.endsWith('\r')) path.chop(1);
    if (path.isEmpty()) continue;
    // One line that is not an absolute path makes the whole text something other than a list.
    if (!path.startsWith('/')) return {};
    files.append(FileUrl::fromPath(path));
  }
  return files;
}

}  // namespace emberpot::DropUrls
