/*
 * Collects the local files among the clipboard's URLs, leaving out the others instead of rejecting
 * the list. The URI list is read when the GNOME list is absent or yields no file.
 */
#include "menubar/ClipboardFiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "common/FileUrl.h"

namespace emberpot::ClipboardFiles {

namespace {

const QString kGnomeList = QStringLiteral("x-special/gnome-copied-files");

bool isLocal(const QUrl& url) {
  if (!url.isValid() || !url.isLocalFile()) return false;
  const QString host = url.host();
  return (host.isEmpty() || host == QLatin1String("localhost")) && url.path().startsWith('/');
}

void append(QList<QUrl>& files, const QUrl& url) {
  // Rebuilt from the raw path bytes, so that names that are not UTF-8 survive.
  if (isLocal(url)) files.append(FileUrl::fromPath(FileUrl::path(url)));
}

}  // namespace

QList<QUrl> read(const QMimeData& data) {
  QList<QUrl> files;
  if (data.hasFormat(kGnomeList)) {
    QList<QByteArray> lines = data.data(kGnomeList).split('\n');
    // The verb is dropped unread, so a cut gives the same files as a copy.
    if (!lines.isEmpty()) lines.removeFirst();  // "copy" or "cut"
    for (QByteArray line : lines) {
      if (line.endsWith('\r')) line.chop(1);
      if (!line.isEmpty()) append(files, QUrl::fromEncoded(line, QUrl::StrictMode));
    }
    if (!files.isEmpty()) return files;
  }
  if (data.hasUrls()) {
    for (const QUrl& url : data.urls()) append(files, url);
  }
  return files;
}

QList<QUrl> fromClipboard() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  // The clipboard keeps ownership of the data, which is only read here.
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data ? read(*data) : QList<QUrl>{};
}

}  // namespace emberpot::ClipboardFiles
