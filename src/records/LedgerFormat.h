#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <limits>
#include <optional>

#include "common/Date.h"
#include "records/DayTally.h"
#include "records/Sacrifice.h"

namespace emberpot {

using DayMap = QMap<Date, DayTally>;

// The stored forms of the ledger's history and day tallies: compact UTF-8 JSON.
namespace LedgerFormat {

// An array of record objects, in list order.
QByteArray encodeRecent(const QList<Sacrifice>& recent);
// The elements that are valid records, in order, up to the first `limit` of them; one bad
// record costs only itself. Fails only when the text is not a JSON array.
std::optional<QList<Sacrifice>> decodeRecent(
    const QByteArray& json, qsizetype limit = std::numeric_limits<qsizetype>::max());

// One flat array alternating day key (seconds since 2001-01-01Z) and tally object.
QByteArray encodeDays(const DayMap& days);
// Pairs in any order; a repeated key takes the later value. A pair whose key is not a number or
// whose value is not a valid tally is skipped, as is a last key without a value. Fails only when
// the text is not a JSON array. Keys before `from` or at or after `before` are left out without
// decoding their tallies.
std::optional<DayMap> decodeDays(const QByteArray& json, std::optional<Date> from = {},
                                 std::optional<Date> before = {});

}  // namespace LedgerFormat
}  // namespace emberpot
