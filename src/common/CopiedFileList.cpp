#include "common/CopiedFileList.h"

#include <QMimeData>

#include "common/UriList.h"

namespace emberpot::CopiedFileList {

namespace {

const QString kGnomeList = QStringLiteral("x-special/gnome-copied-files");
const QString kUriList = QStringLiteral("text/uri-list");

Contents items(const QList<QByteArray>& lines, Operation operation) {
  UriList::Items list = UriList::read(lines);
  return {operation, std::move(list.localFiles), std::move(list.refusedFiles), list.otherItems};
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
