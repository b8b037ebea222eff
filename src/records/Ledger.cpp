#include "records/Ledger.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "records/LedgerDays.h"

namespace emberpot {
namespace {

using LedgerDays::addSaturating;
using LedgerDays::dayStart;
using LedgerDays::movedDays;

// The start of the day after tomorrow. The ledger itself only makes tallies up to today;
// tomorrow allows for a clock set a little wrong or a change of time zone, and anything later
// was made by hand.
std::optional<Date> endOfTomorrow(Date now, const QTimeZone& zone) {
  const auto today = dayStart(now, zone);
  return today ? movedDays(*today, 2, zone) : std::nullopt;
}

// Drops the tallies before `from` and from `before` on; a bound the calendar could not give
// drops nothing.
void keepBetween(DayMap& days, std::optional<Date> from, std::optional<Date> before) {
  // Non-const iterators only: they detach a shared map first, so both ends lie in the same one.
  if (from) days.erase(days.begin(), days.lowerBound(*from));
  if (before) days.erase(days.lowerBound(*before), days.end());
}

// Totals never go below zero, so a stored one that does was not written here.
qint64 storedTotal(std::optional<qint64> value) { return value && *value >= 0 ? *value : 0; }

void addToTally(DayMap& days, const Sacrifice& s, const QTimeZone& zone) {
  const auto day = dayStart(s.date, zone);
  if (!day) return;
  DayTally& tally = days[*day];
  tally.count = addSaturating(tally.count, 1);
  tally.bytes = addSaturating(tally.bytes, s.bytes);
}

}  // namespace

Ledger::Ledger(Defaults& defaults, const Clock& clock, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_clock(clock) {
  // What does not decode at all is discarded, not carried along with every later record.
  const auto readTotal = [this](const QString& key) {
    const std::optional<qint64> total = m_defaults.integer(key);
    if (!total) m_defaults.discard(key);
    return storedTotal(total);
  };
  m_count = readTotal(kCountKey);
  m_bytes = readTotal(kBytesKey);
  // A longer stored history can only come from outside; keep the newest, as record would, and
  // leave the rest undecoded.
  const auto storedRecent = m_defaults.data(kRecentKey);
  const auto recent =
      storedRecent ? LedgerFormat::decodeRecent(*storedRecent, maxRecent) : std::nullopt;
  if (!recent) m_defaults.discard(kRecentKey);
  m_recent = recent.value_or(QList<Sacrifice>());

  // No more days than a record made now would keep, whatever was stored.
  const QTimeZone zone = m_clock.timeZone();
  const Date now = m_clock.now();
  const auto today = dayStart(now, zone);
  const auto from = today ? movedDays(*today, -keepDays, zone) : std::nullopt;
  const auto before = endOfTomorrow(now, zone);
  std::optional<DayMap> days;
  if (const auto data = m_defaults.data(kDaysKey)) {
    days = LedgerFormat::decodeDays(*data, from, before);
  }
  if (!days) m_defaults.discard(kDaysKey);
  if (days) {
    m_days = std::move(*days);
  } else {
    // Rebuilt from the history alone, so older days are gone; stored at the next record.
    for (const Sacrifice& s : m_recent) addToTally(m_days, s, zone);
    keepBetween(m_days, from, before);
  }
}

std::optional<Sacrifice> Ledger::find(const QUuid& id) const {
  for (const Sacrifice& s : m_recent) {
    if (s.id == id) return s;
  }
  return std::nullopt;
}

void Ledger::record(const QList<Sacrifice>& batch) { recordBatch(LedgerBatch(batch)); }

void Ledger::recordBatch(const LedgerBatch& batch) {
  if (batch.isEmpty()) return;
  const QTimeZone zone = m_clock.timeZone();
  // Added up where the batch was gathered when that was done in this time zone: then nothing
  // here walks its records, however many.
  std::optional<LedgerBatch::Sums> madeHere;
  const LedgerBatch::Sums* sums = batch.sums(zone);
  if (!sums) sums = &madeHere.emplace(batch.sum(zone));

  m_count = addSaturating(m_count, batch.size());
  m_bytes = addSaturating(m_bytes, sums->bytes);

  const QList<Sacrifice>& newest = batch.newest();
  QList<Sacrifice> recent;
  recent.reserve(maxRecent);
  for (qsizetype i = newest.size() - 1; i >= 0; --i) recent.append(newest[i]);
  for (qsizetype i = 0; i < m_recent.size() && recent.size() < maxRecent; ++i) {
    recent.append(m_recent[i]);
  }
  m_recent = std::move(recent);

  DayMap days = m_days;
  for (const LedgerBatch::DayRun& run : sums->days) {
    DayTally& tally = days[run.day];
    tally.count = addSaturating(tally.count, run.tally.count);
    tally.bytes = addSaturating(tally.bytes, run.tally.bytes);
  }
  const auto newestDay = dayStart(sums->newestDate, zone);
  const auto cutoff = newestDay ? movedDays(*newestDay, -keepDays, zone) : std::nullopt;
  keepBetween(days, cutoff, endOfTomorrow(m_clock.now(), zone));
  m_days = std::move(days);

  m_defaults.setInteger(kCountKey, m_count);
  m_defaults.setInteger(kBytesKey, m_bytes);
  saveRecent();
  m_defaults.setData(kDaysKey, LedgerFormat::encodeDays(m_days));

  emit countChanged(m_count);
  emit bytesChanged(m_bytes);
  emit recentChanged();
  emit daysChanged();
}

void Ledger::mark(const QSet<QUuid>& restored, const QSet<QUuid>& lost,
                  const QSet<QUuid>& deleted) {
  if (restored.isEmpty() && lost.isEmpty() && deleted.isEmpty()) return;
  const Date now = m_clock.now();
  for (Sacrifice& s : m_recent) {
    if (restored.contains(s.id)) s.restored = now;
    if (lost.contains(s.id)) s.lost = true;
    if (deleted.contains(s.id)) s.deleted = now;
  }
  saveRecent();
  emit recentChanged();
}

QList<WeekDay> Ledger::week(Date ending) const {
  const QTimeZone zone = m_clock.timeZone();
  QList<WeekDay> week;
  const auto end = dayStart(ending, zone);
  if (!end) return week;
  for (int offset = -6; offset <= 0; ++offset) {
    const auto day = movedDays(*end, offset, zone);
    if (!day) continue;
    week.append({*day, m_days.value(*day)});
  }
  return week;
}

void Ledger::saveRecent() { m_defaults.setData(kRecentKey, LedgerFormat::encodeRecent(m_recent)); }

}  // namespace emberpot
