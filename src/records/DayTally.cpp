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
  if (!count || !bytes) return std::nullopt;
  return DayTally{*count, *bytes};
}

}  // namespace emberpot
