/*
 * Writes and reads the small text record that remembers where a trashed file came from: a group
 * header, a percent-encoded path and a deletion date.
 */
#include "platform/TrashInfo.h"

namespace emberpot::TrashInfo {

QByteArray format(const QByteArray& path, const QDateTime& deletedAt) {
  return format(path, deletedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1());
}

QByteArray format(const QByteArray& path, const QByteArray& deletionDate) {
  QByteArray out = "[Trash Info]\nPath=";
  // Slashes stay readable, while a newline in a name becomes %0A and so cannot end the Path line
  // early.
  out += path.toPercentEncoding("/");
  out += "\nDeletionDate=";
  out += deletionDate;
  out += '\n';
  return out;
}

std::optional<QByteArray> parsePath(const QByteArray& contents) {
  const QList<QByteArray> lines = contents.split('\n');
  if (lines.isEmpty() || lines.first().trimmed() != "[Trash Info]") return std::nullopt;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].startsWith('[')) break;  // another group begins
    if (lines[i].startsWith("Path=")) {
      const QByteArray value = QByteArray::fromPercentEncoding(lines[i].mid(5));
      // The first Path line decides: an empty one gives no result, even if another follows.
      if (value.isEmpty()) return std::nullopt;
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace emberpot::TrashInfo
