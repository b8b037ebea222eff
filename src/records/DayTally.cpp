#include "records/DayTally.h"

#include "records/JsonInteger.h"

namespace emberpot {

QJsonObject DayTally::toJson() const {
  return QJsonObject{{QStringLiteral("count"), count}, {QStringLiteral("bytes"), bytes}};
}

std::optional<DayTally> DayTally::fromJson(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject object = value.toObject();
  const auto count = JsonInteger::read(object.value(QStringLiteral("count")));
  const auto bytes = JsonInteger::read(object.value(QStringLiteral("bytes")));
  // Counts and sums of sizes, which the ledger never lets go below zero.
  if (!count || !bytes || *count < 0 || *bytes < 0) return std::nullopt;
  return DayTally{*count, *bytes};
}

}  // namespace emberpot
