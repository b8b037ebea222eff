/*
 * Checks the ledger's running totals, newest-first history and per-day tallies, together with the
 * JSON they are stored as. Most tests seed an in-memory store, build a Ledger on it and a fake
 * clock, then compare what its accessors return with what the store holds. Seeding has to come
 * before construction, because the ledger reads the store, and discards undecodable values, while
 * it is being built. Day keys are the instants at which local days begin, so the clock's time zone
 * matters as much as its time. The LedgerFormat tests call the encoder and decoders directly, and
 * the relaunch test replaces the in-memory store with a real settings file.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <limits>

#include "common/FileUrl.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/SettingsDefaults.h"
#include "records/Ledger.h"

using namespace emberpot;

namespace {

const QTimeZone kBerlin("Europe/Berlin");

// Turns a local wall-clock time into a Date, which the tests add to and subtract from in seconds.
// Left at its default of 00:00 in Berlin, the result equals a day key, so at(2024, 5, 1) serves
// both as an instant and as a key in a DayMap.
Date at(int y, int m, int d, int h = 0, int min = 0, int s = 0, const QTimeZone& zone = kBerlin) {
  return Dates::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s), zone));
}

// Only a binned record gets a trashed location; a dissolved one gets none. Ids differ from call to
// call, as the lookups by id rely on, so a test that compares whole records must keep the returned
// value instead of building the same item twice.
Sacrifice item(const QString& name, qint64 bytes, Date date, DisposeMode mode = DisposeMode::bin) {
  const QByteArray path = "/home/u/" + name.toUtf8();
  return Sacrifice::make(
      FileUrl::fromPath(path), bytes, mode, date,
      mode == DisposeMode::bin
          ? std::optional(FileUrl::fromPath("/home/u/.local/share/Trash/files/" + name.toUtf8()))
          : std::nullopt);
}

// Record i has 100 + i bytes and is dated i seconds after the first, so the list runs oldest to
// newest and each record can be told apart. A batch of 3 totals 100 + 101 + 102 = 303 bytes.
QList<Sacrifice> batch(int n, Date date, const QString& prefix = "f") {
  QList<Sacrifice> list;
  for (int i = 0; i < n; ++i) list.append(item(prefix + QString::number(i), 100 + i, date + i));
  return list;
}

QStringList names(const QList<Sacrifice>& list) {
  QStringList out;
  for (const Sacrifice& s : list) out.append(s.name);
  return out;
}

// Each test gets its own store and a clock standing at noon on 2024-05-01 in Berlin. Ledgers are
// locals of the test bodies, so they are destroyed before the store and the clock they were built
// on.
class LedgerTest : public ::testing::Test {
 protected:
  MemoryDefaults defaults;
  FakeClock clock{at(2024, 5, 1, 12), kBerlin};
};

}  // namespace

TEST_F(LedgerTest, FreshLedgerIsEmptyAndWritesNothing) {
  Ledger ledger(defaults, clock);
  EXPECT_EQ(ledger.count(), 0);
  EXPECT_EQ(ledger.bytes(), 0);
  EXPECT_TRUE(ledger.recent().isEmpty());
  EXPECT_TRUE(ledger.days().isEmpty());
  // An empty batch must return before storing anything, otherwise the write counter would leave
  // zero.
  ledger.record({});
  EXPECT_EQ(defaults.writes(), 0);
}

// Totals and day tallies cover the whole batch even though the history is capped. With 45 records,
// recent()[0] is b[44] and recent()[39] is b[5]; the five oldest leave the history, yet their
// bytes remain in the sum of 45 × 100 + 990 = 5490.
TEST_F(LedgerTest, BatchOf45) {
  Ledger ledger(defaults, clock);
  const QList<Sacrifice> b = batch(45, at(2024, 5, 1, 9));
  ledger.record(b);
  EXPECT_EQ(ledger.count(), 45);
  qint64 sum = 0;
  for (const Sacrifice& s : b) sum += s.bytes;
  EXPECT_EQ(ledger.bytes(), sum);
  EXPECT_EQ(ledger.days(), (DayMap{{at(2024, 5, 1), {45, sum}}}));
  ASSERT_EQ(ledger.recent().size(), Ledger::maxRecent);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(ledger.recent()[i], b[44 - i]) << i;
}

// A batch is passed oldest first and the ledger reverses it, so {a, b} in one call must end like a
// followed by b in two. The second ledger needs its own store, or it would load what the first one
// wrote.
TEST_F(LedgerTest, NewestFirstWhetherOneBatchOrTwo) {
  const Sacrifice a = item("a", 1, at(2024, 5, 1, 9));
  const Sacrifice b = item("b", 2, at(2024, 5, 1, 10));
  Ledger two(defaults, clock);
  two.record({a});
  two.record({b});
  MemoryDefaults other;
  Ledger one(other, clock);
  one.record({a, b});
  EXPECT_EQ(two.recent(), (QList<Sacrifice>{b, a}));
  EXPECT_EQ(one.recent(), two.recent());
  EXPECT_EQ(one.days(), two.days());
}

TEST_F(LedgerTest, FullHistoryDropsTheOldest) {
  Ledger ledger(defaults, clock);
  const QList<Sacrifice> first = batch(40, at(2024, 5, 1, 9));
  ledger.record(first);
  ledger.record({item("new", 1, at(2024, 5, 1, 11))});
  ASSERT_EQ(ledger.recent().size(), 40);
  EXPECT_EQ(ledger.recent().first().name, "new");
  // The history held first[39] down to first[0]; adding one record pushes out first[0] and leaves
  // first[1] at the end. The count still rises to 41, because it does not follow the length of the
  // history.
  EXPECT_EQ(ledger.recent().last(), first[1]);
  EXPECT_EQ(ledger.count(), 41);
}

TEST_F(LedgerTest, PruningKeepsSixtyDaysBeforeTheBatch) {
  // D is 2024-05-01; sixty calendar days before is 2024-03-02, on the other side of the change
  // to summer time, so the cutoff is a local midnight, not D minus 60 × 24 hours.
  const Date d = at(2024, 5, 1);
  const Date cutoff = at(2024, 3, 2);
  // Guards the test itself: 2024-03-31 had 23 hours in Berlin, so 60 × 24 hours before May 1 is
  // 23:00 on March 1. If the two values were equal, the table could not tell calendar days from
  // fixed 24-hour steps.
  ASSERT_NE(cutoff, d - 60 * 86400.0);
  struct Case {
    const char* what;
    Date key;
    bool kept;
  } cases[] = {
      {"61 days before", at(2024, 3, 1), false},
      {"one second before the cutoff", cutoff - 1, false},
      {"exactly 60 days before", cutoff, true},
      {"60 × 24 hours before, an hour short", d - 60 * 86400.0, false},
      {"the day after", at(2024, 5, 2), true},
      {"months later, after tomorrow", at(2024, 9, 1), false},
  };
  for (const Case& c : cases) {
    MemoryDefaults stored;
    stored.setData(Ledger::kDaysKey, LedgerFormat::encodeDays({{c.key, {1, 1}}}));
    Ledger ledger(stored, clock);
    // The older record y comes last, so a cutoff taken from the last or the oldest record would be
    // wrong; it has to come from the newest, x. The clock stands on the same day, so loading has
    // already applied the same lower bound by the time record() runs.
    ledger.record({item("x", 5, at(2024, 5, 1, 8)), item("y", 5, at(2024, 4, 1, 8))});
    EXPECT_EQ(ledger.days().contains(c.key), c.kept) << c.what;
    EXPECT_EQ(ledger.days().value(d), (DayTally{1, 5})) << c.what;
    // Pruning must reach the stored value as well as memory, or dropped days would still be in the
    // store at the next load.
    EXPECT_EQ(LedgerFormat::decodeDays(*stored.data(Ledger::kDaysKey)), ledger.days()) << c.what;
  }
}

TEST_F(LedgerTest, PastBatchPrunesFromItsOwnNewestDate) {
  // Stored days from sixty days before today to tomorrow, the widest span loading keeps. Pruning
  // from the newest stored day would drop 03-02; from the batch's own day it stays.
  MemoryDefaults stored;
  const DayMap days{{at(2024, 5, 2), {1, 1}}, {at(2024, 3, 2), {2, 2}}, {at(2024, 4, 1), {3, 3}}};
  stored.setData(Ledger::kDaysKey, LedgerFormat::encodeDays(days));
  Ledger ledger(stored, clock);
  ASSERT_EQ(ledger.days(), days);
  ledger.record({item("old", 7, at(2024, 4, 15, 10))});
  // Sixty days before April 15 is February 15, so all three stored days survive and one is added.
  // Counting from the stored May 2 would instead put the cutoff at March 3 and lose the March 2
  // tally.
  DayMap expected = days;
  expected.insert(at(2024, 4, 15), {1, 7});
  EXPECT_EQ(ledger.days(), expected);
}

// The lower bound is inclusive and the upper one exclusive: a key 0.001 seconds before the day
// after tomorrow is kept, the start of that day is not. Both bounds are local midnights in the
// clock's zone, so one instant gives different limits: tomorrow is May 1 in Pago Pago, and sixty
// days before today is March 3 on Kiritimati.
TEST_F(LedgerTest, LoadingKeepsOnlyDaysFromSixtyBeforeTodayToTomorrow) {
  // Now is 2024-05-01 12:00 in Berlin: 04-30 23:00 in Pago Pago, 05-02 00:00 on Kiritimati.
  const QTimeZone pagoPago("Pacific/Pago_Pago");
  const QTimeZone kiritimati("Pacific/Kiritimati");
  ASSERT_TRUE(pagoPago.isValid() && kiritimati.isValid());
  struct Case {
    const char* what;
    QTimeZone zone;
    Date key;
    bool kept;
  } cases[] = {
      {"61 days before today", kBerlin, at(2024, 3, 1), false},
      {"just before 60 days before today", kBerlin, at(2024, 3, 2) - 1, false},
      {"60 days before today", kBerlin, at(2024, 3, 2), true},
      {"today", kBerlin, at(2024, 5, 1), true},
      {"tomorrow", kBerlin, at(2024, 5, 2), true},
      {"the last moment of tomorrow", kBerlin, at(2024, 5, 3) - 0.001, true},
      {"the day after tomorrow", kBerlin, at(2024, 5, 3), false},
      {"a thousand years on", kBerlin, at(3024, 5, 1), false},
      {"tomorrow, west", pagoPago, at(2024, 5, 1, 0, 0, 0, pagoPago), true},
      {"the day after tomorrow, west", pagoPago, at(2024, 5, 2, 0, 0, 0, pagoPago), false},
      {"60 days before today, east", kiritimati, at(2024, 3, 3, 0, 0, 0, kiritimati), true},
      {"just before that, east", kiritimati, at(2024, 3, 3, 0, 0, 0, kiritimati) - 1, false},
  };
  for (const Case& c : cases) {
    clock.setTimeZone(c.zone);
    MemoryDefaults stored;
    const QByteArray days = LedgerFormat::encodeDays({{c.key, {1, 1}}});
    stored.setData(Ledger::kDaysKey, days);
    const int writes = stored.writes();
    Ledger ledger(stored, clock);
    EXPECT_EQ(ledger.days().contains(c.key), c.kept) << c.what;
    // Days outside the bounds are left out in memory only. The stored bytes stay as they were
    // until the next record() rewrites them.
    EXPECT_EQ(stored.writes(), writes) << c.what;
    EXPECT_EQ(stored.data(Ledger::kDaysKey), days) << c.what;
  }

  // Days rebuilt from the history are held to the same bounds.
  clock.setTimeZone(kBerlin);
  // No days are stored here, so they are rebuilt from the three records. May 3 is after tomorrow
  // and January 1 is too old, which leaves only the 2-byte record's tally, while the history
  // itself keeps all three whatever their dates.
  defaults.setData(Ledger::kRecentKey,
                   LedgerFormat::encodeRecent({item("later", 1, at(2024, 5, 3, 9)),
                                               item("now", 2, at(2024, 5, 1, 9)),
                                               item("long ago", 4, at(2024, 1, 1, 9))}));
  Ledger ledger(defaults, clock);
  EXPECT_EQ(ledger.recent().size(), 3);
  EXPECT_EQ(ledger.days(), (DayMap{{at(2024, 5, 1), {1, 2}}}));
}

TEST_F(LedgerTest, RecordDropsTalliesForDaysAfterTomorrow) {
  // Stored while the clock ran a week ahead, with hundreds of hand-made days after those.
  DayMap stored;
  // addDays steps by calendar days, so keys remain local midnights across the clock changes that
  // 500 days include. Adding 86400 seconds each time would drift by an hour.
  for (int i = 0; i < 500; ++i) stored.insert(Dates::addDays(at(2024, 5, 8), i, kBerlin), {1, 1});
  defaults.setData(Ledger::kDaysKey, LedgerFormat::encodeDays(stored));
  clock.setNow(at(2024, 5, 8, 12));
  Ledger ledger(defaults, clock);
  EXPECT_EQ(ledger.days().keys(), (QList<Date>{at(2024, 5, 8), at(2024, 5, 9)}));

  // With the clock put right those two are days to come, and so is the batch's last record.
  clock.setNow(at(2024, 5, 1, 12));
  ledger.record({item("today", 1, at(2024, 5, 1, 9)), item("tomorrow", 2, at(2024, 5, 2, 23)),
                 item("after", 4, at(2024, 5, 3, 1))});
  // The upper limit is tomorrow by the clock at the time of the call, here May 2. The record of
  // May 3 therefore gets no tally, although it still counts in the total of 3.
  const DayMap expected{{at(2024, 5, 1), {1, 1}}, {at(2024, 5, 2), {1, 2}}};
  EXPECT_EQ(ledger.days(), expected);
  EXPECT_EQ(LedgerFormat::decodeDays(*defaults.data(Ledger::kDaysKey)), expected);
  EXPECT_EQ(ledger.count(), 3);
}

// Every zone but UTC has a clock change inside its seven days, so stepping back by 24 hours would
// miss some midnights. São Paulo's 2018-11-04 has no 00:00 at all, and its entry must be the day's
// first existing instant, as startOfDay gives it.
TEST_F(LedgerTest, WeekIsSevenLocalMidnights) {
  struct Case {
    const char* what;
    QTimeZone zone;
    QDate last;
  } cases[] = {
      {"Berlin, summer time starts", kBerlin, QDate(2024, 4, 2)},
      {"Berlin, summer time ends", kBerlin, QDate(2024, 10, 30)},
      {"New York, summer time starts", QTimeZone("America/New_York"), QDate(2024, 3, 12)},
      {"Sao Paulo, midnight skipped", QTimeZone("America/Sao_Paulo"), QDate(2018, 11, 7)},
      {"UTC", QTimeZone::utc(), QDate(2024, 2, 29)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.zone.isValid()) << c.what;
    clock.setTimeZone(c.zone);
    Ledger ledger(defaults, clock);
    const Date ending = at(c.last.year(), c.last.month(), c.last.day(), 23, 59, 59, c.zone);
    const QList<WeekDay> week = ledger.week(ending);
    ASSERT_EQ(week.size(), 7) << c.what;
    for (int i = 0; i < 7; ++i) {
      // Index 0 is the oldest day and index 6 the day asked for. For Berlin ending April 2, i = 0
      // is March 27 and i = 4 is March 31, the short day.
      const QDate date = c.last.addDays(i - 6);
      EXPECT_EQ(week[i].day, Dates::fromDateTime(date.startOfDay(c.zone))) << c.what << i;
      EXPECT_EQ(Dates::toDateTime(week[i].day, c.zone).date(), date) << c.what << i;
      EXPECT_EQ(week[i].tally, DayTally()) << c.what << i;
    }
    // The call above passed the last second of the day and this one passes its first instant. Both
    // must give the same week, so the argument picks a day and not a moment.
    EXPECT_EQ(ledger.week(Dates::fromDateTime(c.last.startOfDay(c.zone))), week) << c.what;
  }
}

TEST_F(LedgerTest, WeekAcrossSummerTimeFindsEachDaysTally) {
  // Berlin moved its clocks forward on 2024-03-31 (a 23-hour day).
  clock.setNow(at(2024, 4, 2, 12));
  Ledger ledger(defaults, clock);
  // The byte sizes are powers of two, so a tally's sum shows which records went into it: {2, 6} on
  // March 31 can only be b and c. Records a, b and d lie one second before, exactly at and one
  // second after a midnight, where a wrong boundary would show.
  ledger.record({item("a", 1, at(2024, 3, 30, 23, 59, 59)), item("b", 2, at(2024, 3, 31, 0)),
                 item("c", 4, at(2024, 3, 31, 23, 30)), item("d", 8, at(2024, 4, 1, 0, 0, 1)),
                 item("e", 16, at(2024, 4, 2, 12))});
  const QList<WeekDay> week = ledger.week(clock.now());
  ASSERT_EQ(week.size(), 7);
  const DayTally expected[] = {{}, {}, {}, {1, 1}, {2, 6}, {1, 8}, {1, 16}};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(week[i].tally, expected[i]) << i;
  EXPECT_EQ(week[5].day - week[4].day, 23 * 3600.0);

  // São Paulo's 2018-11-04 began at 01:00; that instant is the day's key.
  const QTimeZone saoPaulo("America/Sao_Paulo");
  clock.setTimeZone(saoPaulo);
  MemoryDefaults other;
  Ledger brazil(other, clock);
  // The clock still reads 2024, yet a tally from 2018 survives, because pruning counts back from
  // the batch's newest date and not from today. November 4 is the day before the one asked for,
  // hence index 5 in the week.
  brazil.record({item("f", 3, at(2018, 11, 4, 15, 0, 0, saoPaulo))});
  EXPECT_EQ(brazil.days().firstKey(), at(2018, 11, 4, 1, 0, 0, saoPaulo));
  EXPECT_EQ(brazil.week(at(2018, 11, 5, 9, 0, 0, saoPaulo))[5].tally, (DayTally{1, 3}));
}

// A time zone change affects later calls only; keys already made are not moved. The same instant
// lands first under midnight of May 1 in Berlin, then under midnight of April 30 in New York,
// which is 06:00 in Berlin, so two separate keys remain.
TEST_F(LedgerTest, DaysFollowTheZoneAtEachCall) {
  Ledger ledger(defaults, clock);
  const Date instant = at(2024, 5, 1, 1);  // still April 30 in New York
  ledger.record({item("a", 1, instant)});
  clock.setTimeZone(QTimeZone("America/New_York"));
  ledger.record({item("b", 2, instant)});
  EXPECT_EQ(ledger.days(),
            (DayMap{{at(2024, 5, 1), {1, 1}},
                    {at(2024, 4, 30, 0, 0, 0, QTimeZone("America/New_York")), {1, 2}}}));
}

TEST_F(LedgerTest, MarkStampsOutcomes) {
  Ledger ledger(defaults, clock);
  const QList<Sacrifice> b = batch(4, at(2024, 5, 1, 9));
  ledger.record(b);
  const DayMap days = ledger.days();
  const QByteArray storedDays = *defaults.data(Ledger::kDaysKey);
  // The clock moves on after recording so that a stamp can be told from the record's own date. The
  // fraction 0.125 is exact in binary and shows that stamps keep parts of a second.
  clock.setNow(at(2024, 5, 2, 10, 30) + 0.125);
  QSignalSpy recentSpy(&ledger, &Ledger::recentChanged);
  QSignalSpy countSpy(&ledger, &Ledger::countChanged);
  QSignalSpy daysSpy(&ledger, &Ledger::daysChanged);
  const int writes = defaults.writes();

  // The three lists are the restored, lost and deleted ids, in that order. b[3] is in the first
  // two and must receive both outcomes. Only the history is rewritten, hence one write and one
  // signal; count and days describe what was recorded, so they do not move.
  ledger.mark({b[0].id, b[3].id}, {b[1].id, b[3].id}, {b[2].id});
  EXPECT_EQ(defaults.writes(), writes + 1);
  EXPECT_EQ(recentSpy.count(), 1);
  EXPECT_EQ(countSpy.count() + daysSpy.count(), 0);
  EXPECT_EQ(ledger.count(), 4);
  EXPECT_EQ(ledger.days(), days);
  EXPECT_EQ(*defaults.data(Ledger::kDaysKey), storedDays);

  const Sacrifice r0 = *ledger.find(b[0].id), r1 = *ledger.find(b[1].id),
                  r2 = *ledger.find(b[2].id), r3 = *ledger.find(b[3].id);
  EXPECT_EQ(r0.restored, clock.now());
  EXPECT_FALSE(r0.lost || r0.deleted);
  EXPECT_EQ(r1.lost, true);
  EXPECT_FALSE(r1.restored || r1.deleted);
  EXPECT_EQ(r2.deleted, clock.now());
  EXPECT_EQ(r3.restored, clock.now());
  EXPECT_EQ(r3.lost, true);
  // Each of the three outcomes alone is enough to make a record no longer restorable.
  for (const Sacrifice& s : ledger.recent()) EXPECT_FALSE(s.canRestore()) << s.name.toStdString();
  EXPECT_EQ(LedgerFormat::decodeRecent(*defaults.data(Ledger::kRecentKey)), ledger.recent());

  // An id no longer held changes nothing but still rewrites the history.
  const QList<Sacrifice> before = ledger.recent();
  ledger.mark({QUuid::createUuid()}, {}, {});
  EXPECT_EQ(ledger.recent(), before);
  EXPECT_EQ(defaults.writes(), writes + 2);
  // Nothing to mark writes nothing.
  ledger.mark({}, {}, {});
  EXPECT_EQ(defaults.writes(), writes + 2);
  // The call with an unknown id signalled as well as wrote, which makes two signals; the call with
  // three empty lists did neither.
  EXPECT_EQ(recentSpy.count(), 2);
}

// One batch gives one write per key and one signal per property, however many records it holds.
// The count signal carries the new total, 3, as its first argument.
TEST_F(LedgerTest, RecordWritesAllFourKeysAndSignalsOnce) {
  Ledger ledger(defaults, clock);
  QSignalSpy count(&ledger, &Ledger::countChanged);
  QSignalSpy bytes(&ledger, &Ledger::bytesChanged);
  QSignalSpy recent(&ledger, &Ledger::recentChanged);
  QSignalSpy days(&ledger, &Ledger::daysChanged);
  ledger.record(batch(3, at(2024, 5, 1, 9)));
  EXPECT_EQ(defaults.writes(), 4);
  EXPECT_EQ(defaults.integer(Ledger::kCountKey), 3);
  EXPECT_EQ(defaults.integer(Ledger::kBytesKey), 303);
  EXPECT_EQ(LedgerFormat::decodeRecent(*defaults.data(Ledger::kRecentKey)), ledger.recent());
  EXPECT_EQ(LedgerFormat::decodeDays(*defaults.data(Ledger::kDaysKey)), ledger.days());
  ASSERT_EQ(count.count(), 1);
  EXPECT_EQ(count.first().first().toLongLong(), 3);
  EXPECT_EQ(bytes.count(), 1);
  EXPECT_EQ(recent.count(), 1);
  EXPECT_EQ(days.count(), 1);
}

// Totals stop at the largest qint64 instead of overflowing: max - 1 plus 3 and max - 10 plus 202
// both end at max. A negative size adds zero bytes but still counts as a record, so the day's
// tally is {3, 100 + 102}.
TEST_F(LedgerTest, TotalsNeverWrapOrShrink) {
  defaults.setInteger(Ledger::kCountKey, std::numeric_limits<qint64>::max() - 1);
  defaults.setInteger(Ledger::kBytesKey, std::numeric_limits<qint64>::max() - 10);
  Ledger ledger(defaults, clock);
  QList<Sacrifice> b = batch(3, at(2024, 5, 1, 9));
  b[1].bytes = -50;  // never measured so, but must not lower the totals
  ledger.record(b);
  EXPECT_EQ(ledger.count(), std::numeric_limits<qint64>::max());
  EXPECT_EQ(ledger.bytes(), std::numeric_limits<qint64>::max());
  EXPECT_EQ(ledger.days().first(), (DayTally{3, 202}));
}

TEST_F(LedgerTest, LoadingFallbacks) {
  // Two records on two Berlin days, stored the way the ledger writes them.
  const Sacrifice early = item("early", 10, at(2024, 4, 30, 23, 30));
  const Sacrifice late = item("late", 20, at(2024, 5, 1, 0, 30));
  const Sacrifice later = item("later", 40, at(2024, 5, 1, 22));
  const QList<Sacrifice> history{later, late, early};
  const QByteArray goodRecent = LedgerFormat::encodeRecent(history);
  // This tally deliberately disagrees with the history: nothing there is from April 20. The result
  // therefore shows which source was used, the stored days or a rebuild from the records.
  const DayMap storedDays{{at(2024, 4, 20), {7, 700}}};
  const QByteArray goodDays = LedgerFormat::encodeDays(storedDays);
  // The encoded array without its brackets, so that the cases can splice further elements before
  // or after a good pair.
  const QByteArray goodPair = goodDays.mid(1, goodDays.size() - 2);
  const DayMap rebuilt{{at(2024, 4, 30), {1, 10}}, {at(2024, 5, 1), {2, 60}}};
  QByteArray badMode = goodRecent;
  // Changes the mode of the last record, early, and leaves the JSON valid. Only that record should
  // be dropped, with later and late still loaded.
  badMode.replace(badMode.lastIndexOf("\"bin\""), 5, "\"burn\"");

  // Days are rebuilt only when the stored value is absent or does not decode as an array. An array
  // counts as an answer even when it is empty or has no good pair, so those cases expect no days
  // and no rebuild. The history has no such fallback: if it cannot be read it is empty, and good
  // days are still used without it.
  struct Case {
    const char* what;
    QVariant recent;  // invalid: absent
    QVariant days;
    QList<Sacrifice> expectRecent;
    DayMap expectDays;
  } cases[] = {
      {"both good", goodRecent, goodDays, history, storedDays},
      {"days missing", goodRecent, {}, history, rebuilt},
      {"days not JSON", goodRecent, QByteArray("[1,{"), history, rebuilt},
      {"days odd length", goodRecent, "[" + goodPair + ",2]", history, storedDays},
      {"days key a string", goodRecent, R"(["1",{"count":1,"bytes":1},)" + goodPair + "]", history,
       storedDays},
      {"days bad tally", goodRecent, "[" + goodPair + R"(,1,{"count":1.5,"bytes":1}])", history,
       storedDays},
      {"days of bad pairs only",
       goodRecent,
       QByteArray(R"(["1",{"count":1,"bytes":1}])"),
       history,
       {}},
      {"days stored as text", goodRecent, QString::fromUtf8(goodDays), history, rebuilt},
      {"days empty array", goodRecent, QByteArray("[]"), history, {}},
      {"recent missing", {}, goodDays, {}, storedDays},
      {"recent, one of unknown mode", badMode, goodDays, {later, late}, storedDays},
      {"recent not an array", QByteArray(R"({"id":1})"), goodDays, {}, storedDays},
      {"recent stored as text", QString::fromUtf8(goodRecent), goodDays, {}, storedDays},
      {"recent an integer", 5, goodDays, {}, storedDays},
      {"both corrupt", QByteArray("\xff"), QByteArray("\xff"), {}, {}},
  };
  for (const Case& c : cases) {
    MemoryDefaults stored;
    stored.setInteger(Ledger::kCountKey, 1234);
    stored.setInteger(Ledger::kBytesKey, 5678);
    // setRaw stores a value of any type, which lets text or a number stand where the ledger
    // expects bytes. An invalid QVariant means the key is not set at all.
    if (c.recent.isValid()) stored.setRaw(Ledger::kRecentKey, c.recent);
    if (c.days.isValid()) stored.setRaw(Ledger::kDaysKey, c.days);
    const int writes = stored.writes();
    Ledger ledger(stored, clock);
    EXPECT_EQ(ledger.count(), 1234) << c.what;
    EXPECT_EQ(ledger.bytes(), 5678) << c.what;
    EXPECT_EQ(names(ledger.recent()), names(c.expectRecent)) << c.what;
    EXPECT_EQ(ledger.recent(), c.expectRecent) << c.what;
    EXPECT_EQ(ledger.days(), c.expectDays) << c.what;
    EXPECT_EQ(stored.writes(), writes) << c.what;

    // The ledger keeps working and stores a sound state again.
    ledger.record({item("next", 1, at(2024, 5, 1, 23))});
    EXPECT_EQ(ledger.count(), 1235) << c.what;
    EXPECT_EQ(ledger.recent().first().name, "next") << c.what;
    // A second ledger on the same store must agree with the first, which proves that record()
    // replaced the damaged values with readable ones.
    Ledger reloaded(stored, clock);
    EXPECT_EQ(reloaded.recent(), ledger.recent()) << c.what;
    EXPECT_EQ(reloaded.days(), ledger.days()) << c.what;
  }
}

// A stored value that does not decode at all is dropped while loading, so that it is not carried
// along to every later write; one that decodes, even in part, is left byte for byte.
TEST_F(LedgerTest, ValuesThatDoNotDecodeAtAllAreDiscarded) {
  const QByteArray goodRecent = LedgerFormat::encodeRecent(batch(2, at(2024, 5, 1, 9)));
  QByteArray partlyGood = goodRecent;
  partlyGood.replace(partlyGood.lastIndexOf("\"bin\""), 5, "\"burn\"");
  const QByteArray goodDays = LedgerFormat::encodeDays({{at(2024, 4, 20), {7, 700}}});
  // Here kept refers to the stored value, not to its use: a negative count is an integer and stays
  // in the store, though it is read as zero. The wrong type, or bytes that are no JSON array,
  // removes the key.
  struct Case {
    const char* what;
    QString key;
    QVariant stored;
    bool kept;
  } cases[] = {
      {"count as text", Ledger::kCountKey, QStringLiteral("many"), false},
      {"count below zero", Ledger::kCountKey, qlonglong(-4), true},
      {"bytes as data", Ledger::kBytesKey, QByteArray("12"), false},
      {"history not JSON", Ledger::kRecentKey, QByteArray(1 << 20, '\xff'), false},
      {"history as text", Ledger::kRecentKey, QString::fromUtf8(goodRecent), false},
      {"history with one bad record", Ledger::kRecentKey, partlyGood, true},
      {"days not an array", Ledger::kDaysKey, QByteArray("{\"days\":1}"), false},
      {"days odd length", Ledger::kDaysKey, goodDays.chopped(1) + ",2]", true},
  };
  for (const Case& c : cases) {
    MemoryDefaults stored;
    stored.setRaw(c.key, c.stored);
    const int writes = stored.writes();
    Ledger ledger(stored, clock);
    EXPECT_EQ(stored.contains(c.key), c.kept) << c.what;
    if (c.kept) {
      EXPECT_EQ(stored.raw(c.key), c.stored) << c.what;
    }
    // Holds for the removed keys too, since the store's counter does not count a removal as a
    // write. The same check shows that days rebuilt from the history are not stored during
    // loading.
    EXPECT_EQ(stored.writes(), writes) << c.what;
  }
}

TEST(LedgerFormat, RecentSkipsRecordsThatDoNotDecode) {
  const Date date = at(2024, 5, 1, 9);
  const QList<Sacrifice> good{item("a", 1, date), item("b", 2, date + 1), item("c", 3, date + 2)};
  // Copies a good record with a single field changed, so a rejection can only be due to that
  // field. An undefined value removes the key instead of setting it.
  const auto with = [&](const char* key, const QJsonValue& value) {
    QJsonObject o = good[0].toJson();
    if (value.isUndefined()) {
      o.remove(QLatin1String(key));
    } else {
      o.insert(QLatin1String(key), value);
    }
    return QJsonValue(o);
  };
  struct Case {
    const char* what;
    QJsonValue entry;
  } cases[] = {
      {"original empty", with("original", "")},
      {"original relative", with("original", "home/u/a")},
      {"id missing", with("id", QJsonValue::Undefined)},
      {"bytes a string", with("bytes", "12")},
      {"mode unknown", with("mode", "burn")},
      {"a number", 7},
      {"null", QJsonValue::Null},
      {"an array", QJsonArray{good[0].toJson()}},
  };
  for (const Case& c : cases) {
    // The bad entry comes first, in the middle and last, so skipping must neither end the decoding
    // nor disturb the order of the good records around it.
    const QJsonArray array{c.entry,          good[0].toJson(), c.entry,
                           good[1].toJson(), good[2].toJson(), c.entry};
    EXPECT_EQ(LedgerFormat::decodeRecent(QJsonDocument(array).toJson()), good) << c.what;
  }
  // An array without a good record decodes to an empty list, whereas input that is no array gives
  // no value at all. Loading depends on this difference when it decides whether to discard what is
  // stored.
  EXPECT_EQ(LedgerFormat::decodeRecent("[1,null]"), QList<Sacrifice>());
  for (const char* json : {"", "{}", "[1,", "5"}) {
    EXPECT_FALSE(LedgerFormat::decodeRecent(json)) << json;
  }
}

TEST(LedgerFormat, RecentStopsAtTheLimitOfGoodRecords) {
  const QList<Sacrifice> good = batch(4, at(2024, 5, 1, 9));
  QJsonArray array{1, good[0].toJson(), QJsonValue::Null, good[1].toJson()};
  for (qsizetype i = 2; i < good.size(); ++i) array.append(good[i].toJson());
  const QByteArray json = QJsonDocument(array).toJson();
  // The limit counts decoded records, not array elements. The first four elements are 1, good[0],
  // null and good[1], so a limit of 2 must read as far as the fourth.
  EXPECT_EQ(LedgerFormat::decodeRecent(json, 2), good.mid(0, 2));
  EXPECT_EQ(LedgerFormat::decodeRecent(json, 0), QList<Sacrifice>());
  EXPECT_EQ(LedgerFormat::decodeRecent(json, 9), good);
}

TEST_F(LedgerTest, LoadingKeepsTheNewestFortyRecordsThatDecode) {
  // Hand-made: far more than forty records, a few broken ones among the newest.
  const QList<Sacrifice> records = batch(200, at(2024, 5, 1, 9));
  QJsonArray array;
  for (qsizetype i = 0; i < records.size(); ++i) {
    // A broken entry goes in before records 3, 13, 23, 33 and so on, so the first forty good ones
    // take up 44 elements. Cutting the array at forty elements before decoding would leave only
    // 36. Order is taken from the array and not from the dates, which rise here from first to
    // last.
    if (i % 10 == 3) array.append(QJsonObject{{"id", "broken"}});
    array.append(records[i].toJson());
  }
  defaults.setData(Ledger::kRecentKey, QJsonDocument(array).toJson());
  Ledger ledger(defaults, clock);
  EXPECT_EQ(ledger.recent(), records.mid(0, Ledger::maxRecent));
  // The days, rebuilt, come from the records kept.
  ASSERT_EQ(ledger.days().size(), 1);
  EXPECT_EQ(ledger.days().first().count, Ledger::maxRecent);
}

// Keys and tallies alternate in one flat array and are read two at a time. A bad pair is skipped
// whole, so the pair for 7 still lines up after it. A repeated key takes the later value only if
// that value decodes, and a tally of zero records is valid and kept. 1e19 is rejected for being
// above the qint64 maximum of about 9.2e18.
TEST(LedgerFormat, DaysSkipPairsThatDoNotDecode) {
  const QByteArray t1 = R"({"count":1,"bytes":10})", t3 = R"({"count":3,"bytes":30})";
  const DayMap both{{5, {1, 10}}, {7, {3, 30}}};
  struct Case {
    const char* what;
    QByteArray middle;  // between the pairs 5: t1 and 7: t3
    DayMap expected;
  } cases[] = {
      {"nothing", "", both},
      {"key a string", R"("6",{"count":2,"bytes":20},)", both},
      {"key null", R"(null,{"count":2,"bytes":20},)", both},
      {"a tally where a key belongs", R"({"count":2,"bytes":20},6,)", both},
      {"tally fractional", R"(6,{"count":2.5,"bytes":20},)", both},
      {"tally without bytes", R"(6,{"count":2},)", both},
      {"tally a number", "6,2,", both},
      {"tally beyond 64 bits", R"(6,{"count":2,"bytes":1e19},)", both},
      {"tally count below zero", R"(6,{"count":-1,"bytes":20},)", both},
      {"tally bytes below zero", R"(6,{"count":2,"bytes":-20},)", both},
      {"tally of nothing", R"(6,{"count":0,"bytes":0},)", {{5, {1, 10}}, {6, {}}, {7, {3, 30}}}},
      {"repeated key, bad value", R"(5,{"count":"9","bytes":9},)", both},
      {"repeated key, good value", R"(5,{"count":9,"bytes":9},)", {{5, {9, 9}}, {7, {3, 30}}}},
  };
  for (const Case& c : cases) {
    const QByteArray json = "[5," + t1 + "," + c.middle + "7," + t3 + "]";
    EXPECT_EQ(LedgerFormat::decodeDays(json), c.expected) << c.what << ": " << json.constData();
  }
  // Keys outside the range asked for are left out.
  const QByteArray three = "[5," + t1 + R"(,6,{"count":2,"bytes":20},7,)" + t3 + "]";
  // The lower bound is included and the upper one is not: from 6 to 7 gives only 6. Without an
  // upper bound, everything from 5.5 on is kept.
  EXPECT_EQ(LedgerFormat::decodeDays(three, 6, 7), (DayMap{{6, {2, 20}}}));
  EXPECT_EQ(LedgerFormat::decodeDays(three, 5.5), (DayMap{{6, {2, 20}}, {7, {3, 30}}}));
  // An odd length: the complete pairs count.
  EXPECT_EQ(LedgerFormat::decodeDays("[5," + t1 + ",7]"), (DayMap{{5, {1, 10}}}));
  EXPECT_EQ(LedgerFormat::decodeDays("[5]"), DayMap());
  for (const char* json : {"", "garbage", R"({"5":{"count":1,"bytes":1}})", "[5,{}],", "5"}) {
    EXPECT_FALSE(LedgerFormat::decodeDays(json)) << json;
  }
}

TEST_F(LedgerTest, DatesBeyondTheCalendarAreHarmless) {
  // Hand-edited history with days to rebuild: absurd dates get no tally instead of garbage.
  QList<Sacrifice> history{item("far", 1, 1e300), item("before", 2, -1e20),
                           item("fine", 4, at(2024, 5, 1, 9))};
  defaults.setData(Ledger::kRecentKey, LedgerFormat::encodeRecent(history));
  Ledger ledger(defaults, clock);
  EXPECT_EQ(ledger.recent(), history);
  EXPECT_EQ(ledger.days(), (DayMap{{at(2024, 5, 1), {1, 4}}}));
  ledger.record({item("far again", 8, 1e300)});  // no cutoff: nothing pruned
  EXPECT_EQ(ledger.days(), (DayMap{{at(2024, 5, 1), {1, 4}}}));
  // The count is 1 although the history now holds four records. No count was stored, so it started
  // at zero; it is never worked out from the history.
  EXPECT_EQ(ledger.count(), 1);
  EXPECT_TRUE(ledger.week(1e300).isEmpty());
}

// Each total falls back by itself, so a negative count does not cost a good byte sum. Later
// records then add to the corrected value: a stored -40 reads as 0 and becomes 1, not -39.
TEST_F(LedgerTest, StoredTotalsThatDoNotDecodeStartAtZero) {
  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  struct Case {
    const char* what;
    QVariant count;
    QVariant bytes;
    qint64 expectCount;
    qint64 expectBytes;
  } cases[] = {
      {"text and data", QStringLiteral("many"), QByteArray("12"), 0, 0},
      {"both below zero", qlonglong(-1), qlonglong(kMin), 0, 0},
      {"only the count below zero", qlonglong(-40), qlonglong(900), 0, 900},
      {"only the bytes below zero", qlonglong(3), qlonglong(-900), 3, 0},
      // Fewer than the history holds is odd but harmless: the count is kept.
      {"fewer than the history", qlonglong(1), qlonglong(0), 1, 0},
  };
  for (const Case& c : cases) {
    MemoryDefaults stored;
    stored.setRaw(Ledger::kCountKey, c.count);
    stored.setRaw(Ledger::kBytesKey, c.bytes);
    stored.setData(Ledger::kRecentKey, LedgerFormat::encodeRecent(batch(3, at(2024, 5, 1, 9))));
    Ledger ledger(stored, clock);
    EXPECT_EQ(ledger.count(), c.expectCount) << c.what;
    EXPECT_EQ(ledger.bytes(), c.expectBytes) << c.what;
    EXPECT_EQ(ledger.recent().size(), 3) << c.what;
    ledger.record({item("next", 5, at(2024, 5, 1, 10))});
    EXPECT_EQ(stored.integer(Ledger::kCountKey), c.expectCount + 1) << c.what;
    EXPECT_EQ(stored.integer(Ledger::kBytesKey), c.expectBytes + 5) << c.what;
  }
}

TEST_F(LedgerTest, YearOfDailyUseStaysBounded) {
  Ledger ledger(defaults, clock);
  Date day = at(2024, 1, 1, 10);
  for (int i = 0; i < 400; ++i, day += 86400) {
    // The clock moves with the records. Left in January, it would make later batches fall after
    // tomorrow, and they would get no tally.
    clock.setNow(day);
    ledger.record(batch(3, day));
  }
  EXPECT_EQ(ledger.count(), 1200);
  EXPECT_EQ(ledger.recent().size(), Ledger::maxRecent);
  // The newest day and the keepDays days before it remain, hence the one extra. The 1200 records
  // recorded leave the store no larger than the two caps allow.
  EXPECT_EQ(ledger.days().size(), Ledger::keepDays + 1);
  EXPECT_LT(defaults.data(Ledger::kDaysKey)->size() + defaults.data(Ledger::kRecentKey)->size(),
            32 * 1024);
}

TEST(LedgerRelaunch, SettingsFileKeepsEverythingExactly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("Emberpot.conf");
  FakeClock clock(at(2024, 3, 30, 20) + 0.375, kBerlin);

  // The dates have fractions such as 0.1 and 1e-3 that binary cannot hold exactly, so they compare
  // equal only if every digit survives the file. The size, max / 4, is 2^61 - 1, which would be
  // rounded if it were stored as a double.
  QList<Sacrifice> odd{
      item("plain.txt", 1, clock.now()),
      item(QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x94\xa5.png"), 2, clock.now() + 0.1),
      item("dissolved", std::numeric_limits<qint64>::max() / 4, clock.now() + 1e-3,
           DisposeMode::dissolve)};
  // Built directly because item() goes through a QString, which cannot carry the lone byte 0xE9,
  // invalid as UTF-8. The path also has an equals sign, a newline and a literal %41, which must
  // not come back as the letter A.
  Sacrifice raw = Sacrifice::make(FileUrl::fromPath("/home/u/lat\xe9n = %41 \n.txt"), 3,
                                  DisposeMode::bin, clock.now() + 2.5,
                                  FileUrl::fromPath("/home/u/.local/share/Trash/files/lat\xe9n"));
  odd.append(raw);

  qint64 count = 0, bytes = 0;
  QList<Sacrifice> recent;
  DayMap days;
  {
    // The inner scope ends the first store before the second opens the same file, so the state
    // read back can only have come from disk. The ledger is declared after its store and is
    // therefore destroyed first.
    SettingsDefaults defaults(file);
    Ledger ledger(defaults, clock);
    ledger.record(odd);
    clock.advance(86400 * 2);
    // These 36 records and the four odd ones make exactly 40, so nothing drops out and plain.txt,
    // the oldest, stays last. Moving on two days puts them on April 1, giving two day keys.
    ledger.record(batch(36, clock.now()));
    ledger.mark({ledger.recent()[0].id}, {ledger.recent()[1].id}, {ledger.recent()[2].id});
    count = ledger.count();
    bytes = ledger.bytes();
    recent = ledger.recent();
    days = ledger.days();
    ASSERT_EQ(recent.size(), 40);
    ASSERT_EQ(days.size(), 2);
  }
  {
    SettingsDefaults defaults(file);
    EXPECT_EQ(defaults.integer(Ledger::kCountKey), 40);
    EXPECT_EQ(defaults.integer(Ledger::kBytesKey), bytes);
    ASSERT_TRUE(defaults.data(Ledger::kRecentKey));
    ASSERT_TRUE(defaults.data(Ledger::kDaysKey));
    EXPECT_EQ(LedgerFormat::decodeDays(*defaults.data(Ledger::kDaysKey)), days);
    const QJsonArray stored = QJsonDocument::fromJson(*defaults.data(Ledger::kRecentKey)).array();
    ASSERT_EQ(stored.size(), 40);
    const QString id = stored.at(0).toObject().value("id").toString();
    EXPECT_EQ(id, id.toUpper());
    // Record 0 is the newest and was marked restored, and the clock has not moved since, so the
    // stored stamp must equal now() to the last bit.
    EXPECT_EQ(stored.at(0).toObject().value("restored").toDouble(), clock.now());

    Ledger ledger(defaults, clock);
    EXPECT_EQ(ledger.count(), count);
    EXPECT_EQ(ledger.bytes(), bytes);
    EXPECT_EQ(ledger.recent(), recent);
    EXPECT_EQ(ledger.days(), days);
    const auto back = ledger.find(raw.id);
    ASSERT_TRUE(back);
    EXPECT_EQ(FileUrl::path(*back->original), "/home/u/lat\xe9n = %41 \n.txt");
    EXPECT_EQ(FileUrl::path(*back->trashed), "/home/u/.local/share/Trash/files/lat\xe9n");
    EXPECT_EQ(ledger.recent().last().name, "plain.txt");
  }
}

// A batch is summed up where it is gathered, in the time zone of that moment; the ledger takes
// those sums only when they are in its own zone and still cover every record, and otherwise
// ends exactly where recording the records one list at a time would.
TEST_F(LedgerTest, SumsMadeAheadCountOnlyWhenTheyStillFit) {
  const QTimeZone newYork("America/New_York");
  // Around midnight in Berlin, so the two zones put the records on different days.
  const QList<Sacrifice> records = {item("a", 1, at(2024, 4, 30, 23, 59)),
                                    item("b", 2, at(2024, 5, 1, 0, 1)),
                                    item("c", 4, at(2024, 5, 1, 5, 30))};
  struct Case {
    const char* what;
    QTimeZone summedIn;
    bool recordAfterSumming;
  };
  const Case cases[] = {
      {"summed in the ledger's zone", kBerlin, false},
      {"summed in another zone", newYork, false},
      {"a record added after summing", kBerlin, true},
  };
  for (const Case& c : cases) {
    LedgerBatch gathered;
    for (qsizetype i = 0; i + 1 < records.size(); ++i) gathered.append(records[i]);
    if (!c.recordAfterSumming) gathered.append(records.last());
    gathered.keepSums(c.summedIn);
    // Appending after keepSums leaves sums that cover only a and b. Taking them as they are would
    // lose c's 4 bytes from May 1, so the ledger has to add up the records again.
    if (c.recordAfterSumming) gathered.append(records.last());

    MemoryDefaults ours;
    Ledger ledger(ours, clock);
    ledger.recordBatch(gathered);
    MemoryDefaults theirs;
    Ledger expected(theirs, clock);
    expected.record(records);
    EXPECT_EQ(ledger.days(), expected.days()) << c.what;
    EXPECT_EQ(ledger.days(), (DayMap{{at(2024, 4, 30), {1, 1}}, {at(2024, 5, 1), {2, 6}}}))
        << c.what;
    EXPECT_EQ(ledger.count(), 3) << c.what;
    EXPECT_EQ(ledger.bytes(), 7) << c.what;
    EXPECT_EQ(names(ledger.recent()), (QStringList{"c", "b", "a"})) << c.what;
  }
}
