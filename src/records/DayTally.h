#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace emberpot {

// The number and total size of the items consumed on one calendar day. The empty tally is the
// value of every day without an entry.
struct DayTally {
  qint64 count = 0;
  qint64 bytes = 0;

  bool operator==(const DayTally&) const = default;

  // {"count": …, "bytes": …}, both always written.
  QJsonObject toJson() const;
  // Fails unless the value is an object whose "count" and "bytes" are both 64-bit integers of
  // zero or more.
  static std::optional<DayTally> fromJson(const QJsonValue& value);
};

}  // namespace emberpot
