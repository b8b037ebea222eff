#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

namespace emberpot::TrashInfo {

// The contents of a .trashinfo file: "[Trash Info]", the percent-encoded bytes of the original
// path and the local deletion time as YYYY-MM-DDThh:mm:ss.
QByteArray format(const QByteArray& path, const QDateTime& deletedAt);
// As above, with the deletion time already in YYYY-MM-DDThh:mm:ss form.
QByteArray format(const QByteArray& path, const QByteArray& deletionDate);

// The decoded Path= value of a .trashinfo file (the first one, as the format requires);
// absent when the header or the key is missing or the value is empty.
std::optional<QByteArray> parsePath(const QByteArray& contents);

// The DeletionDate= text of a .trashinfo file exactly as written (the first one); absent when
// the header or the key is missing or the value is empty.
std::optional<QByteArray> parseDeletionDate(const QByteArray& contents);

// Whether `start`, the beginning of a .trashinfo file, already decides parseDeletionDate(): what
// may follow it cannot change the answer, since the first DeletionDate= line counts.
bool decidesDeletionDate(QByteArrayView start);

}  // namespace emberpot::TrashInfo
