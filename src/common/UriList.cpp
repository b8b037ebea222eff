/*
 * Sorts the lines of a URI list into exact local files and other items, in their given order.
 */
#include "common/UriList.h"

#include "common/FileUrl.h"

namespace emberpot::UriList {

Items read(const QList<QByteArray>& lines) {
  using FileUrl::UriRefusal;
  Items out;
  for (const QByteArray& raw : lines) {
    // Trimming also drops the CR of a CRLF line end, which would otherwise join the path.
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const std::expected<QByteArray, UriRefusal> path = FileUrl::pathOfUri(line);
    if (path) {
      out.localFiles.append(FileUrl::fromPath(*path));
      continue;
    }
    ++out.otherItems;
    if (path.error().kind == UriRefusal::Kind::unusable)
      out.refusedFiles.append(FileUrl::fromUri(line));
  }
  return out;
}

}  // namespace emberpot::UriList
