#pragma once

#include <QJsonValue>
#include <optional>

namespace emberpot::JsonInteger {

// A JSON number that is a whole value representable as qint64. Reads through toInteger(), which
// keeps all 64 bits; toDouble() would round anything beyond 2^53.
inline std::optional<qint64> read(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  constexpr qint64 kSentinel = 1;
  const qint64 n = value.toInteger(kSentinel);
  if (n == kSentinel && value.toInteger(kSentinel + 1) != kSentinel) return std::nullopt;
  return n;
}

}  // namespace emberpot::JsonInteger
