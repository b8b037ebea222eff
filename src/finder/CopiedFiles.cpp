/*
 * Turns clipboard data into a list of local file URLs, all or nothing: one line that is not a
 * plain file URL rejects the whole list.
 */
#include "finder/CopiedFiles.h"

#include <QMimeData>

namespace emberpot::CopiedFiles {

namespace {

// One URL a line; every line must be a local file for the list to count.
std::optional<QList<QUrl>> fileUrls(const QList<QByteArray>& lines) {
  QList<QUrl> out;
  for (QByteArray line : lines) {
    // Trimming also takes the CR of CRLF line ends. Blank lines and # lines are skipped and do not
    // reject the list.
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("file") || !url.host().isEmpty() || url.path().isEmpty())
      return std::nullopt;
    out.append(url);
  }
  if (out.isEmpty()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<QList<QUrl>> parse(const QMimeData& data) {
  const QString gnome = QStringLiteral("x-special/gnome-copied-files");
  if (data.hasFormat(gnome)) {
    QList<QByteArray> lines = data.data(gnome).split('\n');
    // The first line is removed here, so that fileUrls() sees URLs only. With "cut" the answer is
    // nothing, even if a URI list is there too.
    if (lines.isEmpty() || lines.takeFirst().trimmed() != "copy") return std::nullopt;
    return fileUrls(lines);
  }
  const QString uriList = QStringLiteral("text/uri-list");
  if (data.hasFormat(uriList)) return fileUrls(data.data(uriList).split('\n'));
  return std::nullopt;
}

}  // namespace emberpot::CopiedFiles
