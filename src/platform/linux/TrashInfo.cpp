/*
 * Writes and reads the text of .trashinfo files. Both parsers go through firstValue, which looks
 * for a key only inside the leading [Trash Info] group; parsePath then undoes the percent-encoding
 * that format applied, while parseDeletionDate only trims.
 */
#include "platform/linux/TrashInfo.h"

namespace emberpot::TrashInfo {

QByteArray format(const QByteArray& path, const QDateTime& deletedAt) {
  return format(path, deletedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1());
}

QByteArray format(const QByteArray& path, const QByteArray& deletionDate) {
  QByteArray out = "[Trash Info]\nPath=";
  // The slash is kept as it is, and a newline in a name becomes %0A, so the value cannot spill
  // into a second line: "/tmp/a b" is written as /tmp/a%20b.
  out += path.toPercentEncoding("/");
  out += "\nDeletionDate=";
  out += deletionDate;
  out += '\n';
  return out;
}

namespace {

// The raw value of the first `key`= line of the [Trash Info] group.
std::optional<QByteArray> firstValue(const QByteArray& contents, const QByteArray& key) {
  const QList<QByteArray> lines = contents.split('\n');
  if (lines.isEmpty() || lines.first().trimmed() != "[Trash Info]") return std::nullopt;
  const QByteArray prefix = key + '=';
  for (qsizetype i = 1; i < lines.size(); ++i) {
    // Keys of a later group do not count, even when they bear the same name.
    if (lines[i].startsWith('[')) break;  // another group begins
    if (lines[i].startsWith(prefix)) return lines[i].mid(prefix.size());
  }
  return std::nullopt;
}

}  // namespace

std::optional<QByteArray> parsePath(const QByteArray& contents) {
  const std::optional<QByteArray> raw = firstValue(contents, "Path");
  if (!raw) return std::nullopt;
  const QByteArray value = QByteArray::fromPercentEncoding(*raw);
  if (value.isEmpty()) return std::nullopt;
  return value;
}

std::optional<QByteArray> parseDeletionDate(const QByteArray& contents) {
  const std::optional<QByteArray> value = firstValue(contents, "DeletionDate");
  if (!value || value->trimmed().isEmpty()) return std::nullopt;
  return value->trimmed();
}

}  // namespace emberpot::TrashInfo
