/*
 * Gathers records as a full copy of the newest few plus a date and size for each, then folds those
 * pairs into runs of records that share a day. Sums kept by keepSums are handed out only for the
 * zone they were made in, and append discards them, so keepSums belongs after the last append.
 */
#include "records/LedgerBatch.h"

#include "records/LedgerDays.h"

namespace emberpot {

using LedgerDays::addSaturating;

LedgerBatch::LedgerBatch(const QList<Sacrifice>& records) {
  m_dated.reserve(size_t(records.size()));
  for (const Sacrifice& s : records) append(s);
}

void LedgerBatch::append(const Sacrifice& record) {
  m_sums.reset();
  m_dated.push_back({record.date, record.bytes});
  // Dropping the oldest from the front of a QList moves nothing.
  if (m_newest.size() == kNewest) m_newest.removeFirst();
  m_newest.append(record);
}

LedgerBatch::Sums LedgerBatch::sum(const QTimeZone& zone) const {
  Sums out;
  out.zone = zone;
  if (m_dated.empty()) return out;
  LedgerDays::DaysOf dayOf(zone);
  // Consecutive records of the same day are added up as they come.
  std::optional<Date> runDay;
  DayTally run;
  const auto flush = [&] {
    if (runDay) out.days.append({*runDay, run});
  };
  out.newestDate = m_dated.front().date;
  for (const Dated& d : m_dated) {
    out.bytes = addSaturating(out.bytes, d.bytes);
    if (d.date > out.newestDate) out.newestDate = d.date;
    const std::optional<Date> day = dayOf(d.date);
    // A date without a day also ends the run, and flush drops what such dates gathered: Monday,
    // Monday, none, Monday gives runs of 2 and 1, while out.bytes still adds all four sizes.
    if (day != runDay) {
      flush();
      runDay = day;
      run = {};
    }
    run.count = addSaturating(run.count, 1);
    run.bytes = addSaturating(run.bytes, d.bytes);
  }
  flush();
  return out;
}

void LedgerBatch::keepSums(const QTimeZone& zone) {
  if (!m_dated.empty()) m_sums = sum(zone);
}

const LedgerBatch::Sums* LedgerBatch::sums(const QTimeZone& zone) const {
  return m_sums && m_sums->zone == zone ? &*m_sums : nullptr;
}

}  // namespace emberpot
