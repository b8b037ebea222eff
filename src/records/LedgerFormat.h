#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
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
// Fails when the text is not a JSON array or any element is not a valid record.
std::optional<QList<Sacrifice>> decodeRecent(const QByteArray& json);

// One flat array alternating day key (seconds since 2001-01-01Z) and tally object.
QByteArray encodeDays(const DayMap& days);
// Pairs in any order; a repeated key takes the later value. Fails on anything but a JSON array
// of an even number of elements alternating number and valid tally.
std::optional<DayMap> decodeDays(const QByteArray& json);

}  // namespace LedgerFormat
}  // namespace emberpot
