#include "platform/linux/TrashInfo.h"

namespace emberpot::TrashInfo {

QByteArray format(const QByteArray& path, const QDateTime& deletedAt) {
  return format(path, deletedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1());
}

QByteArray format(const QByteArray& path, const QByteArray& deletionDate) {
  QByteArray out = "[Trash Info]\nPath=";
  out += path.toPercentEncoding("/");
  out += "\nDeletionDate=";
  out += deletionDate;
  out += '\n';
  return out;
}

namespace {

// The raw value of the first `key`= line of the [Trash Info] group. Read in place: every item
// of a Put Back has its record read.
std::optional<QByteArray> firstValue(QByteArrayView contents, QByteArrayView key) {
  qsizetype end = contents.indexOf('\n');
  if (contents.first(end < 0 ? contents.size() : end).trimmed() != "[Trash Info]") {
    return std::nullopt;
  }
  while (end >= 0) {
    const qsizetype start = end + 1;
    end = contents.indexOf('\n', start);
    const QByteArrayView line = contents.sliced(start, (end < 0 ? contents.size() : end) - start);
    if (line.startsWith('[')) break;  // another group begins
    if (line.size() > key.size() && line.startsWith(key) && line[key.size()] == '=') {
      return line.sliced(key.size() + 1).toByteArray();
    }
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
