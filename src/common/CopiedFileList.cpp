#include "common/CopiedFileList.h"

#include <QMimeData>

#include "common/UriList.h"

namespace emberpot::CopiedFileList {

namespace {

const QString kGnomeList = QStringLiteral("x-special/gnome-copied-files");
const QString kUriList = QStringLiteral("text/uri-list");

// The lines of a list as file managers write it: PCManFM ends it with a NUL byte, others with a
// newline or none, some with CRLF (the line reader trims the CR). A NUL anywhere else stays, and
// refuses the item it is in.
QList<QByteArray> lines(QByteArray bytes) {
  while (bytes.endsWith('\0')) bytes.chop(1);
  return bytes.split('\n');
}

Contents items(const QList<QByteArray>& lines, Operation operation) {
  UriList::Items list = UriList::read(lines);
  return {operation, std::move(list.localFiles), std::move(list.refusedFiles), list.otherItems};
}

}  // namespace

Contents read(const QMimeData& data) {
  if (data.hasFormat(kGnomeList)) {
    QList<QByteArray> list = lines(data.data(kGnomeList));
    const QByteArray word = list.isEmpty() ? QByteArray() : list.takeFirst().trimmed();
    const Operation operation = word == "copy"  ? Operation::copy
                                : word == "cut" ? Operation::cut
                                                : Operation::other;
    Contents gnome = items(list, operation);
    if (!gnome.localFiles.isEmpty() || gnome.otherItems > 0 || !data.hasFormat(kUriList))
      return gnome;
  }
  if (data.hasFormat(kUriList)) return items(lines(data.data(kUriList)), Operation::unstated);
  return {};
}

}  // namespace emberpot::CopiedFileList
