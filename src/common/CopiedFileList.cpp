#include "common/CopiedFileList.h"

#include <QMimeData>

#include <optional>

#include "common/FileUrl.h"

namespace emberpot::CopiedFileList {

namespace {

const QString kGnomeList = QStringLiteral("x-special/gnome-copied-files");
const QString kUriList = QStringLiteral("text/uri-list");

std::optional<QUrl> localFile(const QByteArray& line) {
  const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("file")) return std::nullopt;
  const QString host = url.host();
  if (!host.isEmpty() && host != QLatin1String("localhost")) return std::nullopt;
  const QByteArray path = FileUrl::path(url);
  if (!path.startsWith('/')) return std::nullopt;
  return FileUrl::fromPath(path);
}

// Every line but blank and comment ones is an item.
Contents items(const QList<QByteArray>& lines, Operation operation) {
  Contents out;
  out.operation = operation;
  for (const QByteArray& raw : lines) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    if (const std::optional<QUrl> file = localFile(line)) {
      out.localFiles.append(*file);
    } else {
      ++out.otherItems;
    }
  }
  return out;
}

}  // namespace

Contents read(const QMimeData& data) {
  if (data.hasFormat(kGnomeList)) {
    QList<QByteArray> lines = data.data(kGnomeList).split('\n');
    const QByteArray word = lines.isEmpty() ? QByteArray() : lines.takeFirst().trimmed();
    const Operation operation = word == "copy" ? Operation::copy : word == "cut" ? Operation::cut : Operation::other;
    Contents gnome = items(lines, operation);
    if (!gnome.localFiles.isEmpty() || gnome.otherItems > 0 || !data.hasFormat(kUriList)) return gnome;
  }
  if (data.hasFormat(kUriList)) return items(data.data(kUriList).split('\n'), Operation::unstated);
  return {};
}

}  // namespace emberpot::CopiedFileList
