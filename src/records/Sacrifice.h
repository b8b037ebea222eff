#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

#include "common/Date.h"
#include "disposal/DisposeMode.h"
#include "platform/BinEntry.h"

namespace emberpot {

// The record of one consumed item: what it was, how large, how and when it was disposed of,
// where it came from and where it went, and what became of it afterwards. A plain value.
//
// `original` and `trashed` are local file URLs whose paths are the item's raw path bytes
// (see FileUrl), so names that are not valid UTF-8 survive. In JSON a location is written as
// its plain absolute path when the path is valid UTF-8, otherwise as the percent-encoded file
// URL ("file:///…%E9…"); both forms are read back. No absolute path begins with "file:", so
// the two cannot be confused.
//
// `binEntry` is the entry the item became in the Bin, so that Put Back and Delete Now act on
// that entry only; records of older versions lack it. In JSON it is one member, "binEntry":
// {"device": int, "inode": int, "deletionDate": "YYYY-MM-DDThh:mm:ss"}.
struct Sacrifice {
  QUuid id;
  QString name;
  qint64 bytes = 0;
  DisposeMode mode = DisposeMode::bin;
  Date date = 0;
  std::optional<QUrl> original;
  std::optional<QUrl> trashed;
  std::optional<BinEntry> binEntry;
  std::optional<Date> restored;
  std::optional<bool> lost;
  std::optional<Date> deleted;

  // A new record for an item fed at `url` with a fresh random id. `original` (the url),
  // `trashed` and `binEntry` are set only when the disposal reported where the item lies in
  // the Bin; `name` is the url's last path component.
  static Sacrifice make(const QUrl& url, qint64 bytes, DisposeMode mode, Date date,
                        const std::optional<QUrl>& binLocation,
                        const std::optional<BinEntry>& binEntry = std::nullopt);

  // Still in the Bin as far as the records know: put in the Bin with a known location and not
  // since restored, found lost or deleted. Put Back and Delete Now act only on these.
  bool canRestore() const;

  bool operator==(const Sacrifice&) const = default;

  // The JSON object; optional members are left out when absent, the id is upper case.
  QJsonObject toJson() const;
  // Fails when a required member is missing or of the wrong type, the id is not a UUID, the
  // mode is unknown, "bytes" is not a 64-bit integer, a location is not an absolute path
  // or file URL, or "binEntry" lacks one of its three members. Unknown members are ignored; null
  // optional members read as absent.
  static std::optional<Sacrifice> fromJson(const QJsonValue& value);
};

}  // namespace emberpot
