#include "dock/DropUrls.h"

#include <QMimeData>

#include "common/FileUrl.h"
#include "common/UriList.h"

namespace emberpot::DropUrls {

namespace {

// The text as the drag source gave it: Qt's text() decodes it, and a name that is not UTF-8
// would name another file.
QByteArray plainText(const QMimeData& data) {
  for (const QString& format :
       {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}) {
    if (data.hasFormat(format)) return data.data(format);
  }
  return {};
}

}  // namespace

QList<QUrl> read(const QMimeData& data) {
  // The list's own bytes: QMimeData::urls() reads them as text, and bytes that are not UTF-8
  // would come back as U+FFFD, naming another file.
  if (data.hasFormat(QStringLiteral("text/uri-list"))) {
    const UriList::Items items =
        UriList::read(data.data(QStringLiteral("text/uri-list")).split('\n'));
    // Refused files are fed too: the intake says why it takes none of them.
    const QList<QUrl> files = items.localFiles + items.refusedFiles;
    if (!files.isEmpty()) return files;
  }
  QList<QUrl> files;
  for (const QByteArray& line : plainText(data).split('\n')) {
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
