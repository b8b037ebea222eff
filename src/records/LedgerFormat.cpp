/*
 * Converts the ledger's history and day tallies to compact JSON text and back. Both decoders parse
 * the whole text first and fail only when it is not an array; after that they work element by
 * element and drop what does not decode.
 */
#include "records/LedgerFormat.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace emberpot::LedgerFormat {
namespace {

std::optional<QJsonArray> parseArray(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  return document.array();
}

QByteArray compact(const QJsonArray& array) {
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

}  // namespace

QByteArray encodeRecent(const QList<Sacrifice>& recent) {
  QJsonArray array;
  for (const Sacrifice& s : recent) array.append(s.toJson());
  return compact(array);
}

std::optional<QList<Sacrifice>> decodeRecent(const QByteArray& json, qsizetype limit) {
  const auto array = parseArray(json);
  if (!array) return std::nullopt;
  QList<Sacrifice> recent;
  // The limit counts decoded records, not elements: with a limit of 2, one bad record followed by
  // three good ones gives the first two good ones and leaves the last undecoded.
  for (qsizetype i = 0; i < array->size() && recent.size() < limit; ++i) {
    if (auto s = Sacrifice::fromJson(array->at(i))) recent.append(std::move(*s));
  }
  return recent;
}

QByteArray encodeDays(const DayMap& days) {
  QJsonArray array;
  for (auto it = days.cbegin(); it != days.cend(); ++it) {
    array.append(it.key());
    array.append(it.value().toJson());
  }
  return compact(array);
}

std::optional<DayMap> decodeDays(const QByteArray& json, std::optional<Date> from,
                                 std::optional<Date> before) {
  const auto array = parseArray(json);
  if (!array) return std::nullopt;
  DayMap days;
  // Stepping by two even past a bad pair keeps keys and tallies aligned. Five elements make two
  // pairs, and the fifth is never read.
  for (qsizetype i = 0; i + 1 < array->size(); i += 2) {
    const QJsonValue key = array->at(i);
    if (!key.isDouble()) continue;
    const Date day = key.toDouble();
    if ((from && day < *from) || (before && day >= *before)) continue;
    if (const auto tally = DayTally::fromJson(array->at(i + 1))) days.insert(day, *tally);
  }
  return days;
}

}  // namespace emberpot::LedgerFormat
