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

// The first `key`= line of the [Trash Info] group, found in place (every item of a Put Back
// has its record read), and whether that line is ended, or the search over, within `contents`.
struct Found {
  std::optional<QByteArrayView> value;
  bool ended = false;
};

Found findFirst(QByteArrayView contents, QByteArrayView key) {
  qsizetype end = contents.indexOf('\n');
  if (contents.first(end < 0 ? contents.size() : end).trimmed() != "[Trash Info]") {
    return {std::nullopt, end >= 0};
  }
  while (end >= 0) {
    const qsizetype start = end + 1;
    end = contents.indexOf('\n', start);
    const QByteArrayView line = contents.sliced(start, (end < 0 ? contents.size() : end) - start);
    if (line.startsWith('[')) return {std::nullopt, end >= 0};  // another group begins
    if (line.size() > key.size() && line.startsWith(key) && line[key.size()] == '=') {
      return {line.sliced(key.size() + 1), end >= 0};
    }
  }
  return {};
}

std::optional<QByteArray> firstValue(QByteArrayView contents, QByteArrayView key) {
  const Found found = findFirst(contents, key);
  if (!found.value) return std::nullopt;
  return found.value->toByteArray();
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

bool decidesDeletionDate(QByteArrayView start) {
  // A header or group line that is not ended yet may still turn out otherwise.
  const Found found = findFirst(start, "DeletionDate");
  return found.ended;
}

}  // namespace emberpot::TrashInfo
