/*
 * Drives Progression through recording, streaks, storage, skins, the showcase unlock and
 * notifications, with in-memory defaults, a settable clock and a fake notifier. A typical test
 * stores a record, calls make() to load it, acts, and then checks the live record and often the
 * stored one. The record is read when the object is built, so storing comes before make(). The
 * current cauldron skin is shared by the whole process, which is why the fixture sets it back
 * before each test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <limits>

#include "common/FileUrl.h"
#include "pixelart/AchievementArt.h"
#include "pixelart/CauldronArt.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeNotifier.h"
#include "platform/fakes/MemoryDefaults.h"
#include "progression/Progression.h"
#include "records/Ledger.h"

using namespace emberpot;

namespace {

constexpr qint64 kGiB = 1073741824;

const QTimeZone& berlin() {
  static const QTimeZone zone("Europe/Berlin");
  return zone;
}

// A local wall-clock time in Berlin, "yyyy-MM-dd hh:mm".
Date at(const char* local) {
  // The text is first read in the machine's own zone; only its date and time parts are kept and
  // given the Berlin zone, so the machine's setting does not decide which moment is meant.
  const QDateTime t = QDateTime::fromString(QString::fromLatin1(local), "yyyy-MM-dd hh:mm");
  return Dates::fromDateTime(QDateTime(t.date(), t.time(), berlin()));
}

Progression::Offering item(const char* name, qint64 bytes = 100, bool folder = false) {
  return {FileUrl::fromPath(QByteArray("/home/u/") + name), bytes, folder};
}

// All share one name, and so one extension; only the count and the sizes matter to the tests that
// use them.
QList<Progression::Offering> items(int n, qint64 bytes = 100) {
  QList<Progression::Offering> out;
  for (int i = 0; i < n; ++i) out.append(item("f.txt", bytes));
  return out;
}

QStringList ids(const QList<Achievement>& achievements) {
  QStringList out;
  for (const Achievement& a : achievements) out.append(a.id);
  return out;
}

class ProgressionTest : public ::testing::Test {
 protected:
  // Noon on 10 May 2024 in Berlin is the moment of every feeding unless a test moves the clock.
  ProgressionTest() : clock(at("2024-05-10 12:00"), berlin()) {
    if (!berlin().isValid()) ADD_FAILURE() << "no time zone data for Europe/Berlin";
    CauldronArt::setCurrent(Skin::iron());
  }

  // Builds a Progression over the same defaults, much like a restart of the program. The previous
  // one is destroyed, so references from an earlier call must not be used again. Without a ledger
  // the last argument is null.
  Progression& make() {
    progression = std::make_unique<Progression>(defaults, clock, &notifier, ledger.get());
    return *progression;
  }
  void store(const Progress& p) { defaults.setData("progression", p.encode()); }
  std::optional<Progress> stored() const {
    const auto data = defaults.data("progression");
    return data ? Progress::decode(*data) : std::nullopt;
  }
  // Lets the notifier's answer arrive.
  void settle() { QCoreApplication::processEvents(); }

  MemoryDefaults defaults;
  FakeClock clock;
  FakeNotifier notifier;
  std::unique_ptr<Ledger> ledger;
  // Declared last and so destroyed first, while the defaults, clock, notifier and ledger it was
  // given still exist.
  std::unique_ptr<Progression> progression;
};

}  // namespace

TEST_F(ProgressionTest, FirstFeedingStartsTheStreakAndUnlocksFirst) {
  for (const DisposeMode mode : {DisposeMode::bin, DisposeMode::dissolve}) {
    defaults.remove("progression");
    Progression& p = make();
    QSignalSpy changed(&p, &Progression::progressChanged);
    const QStringList expected =
        mode == DisposeMode::bin ? QStringList{"first"} : QStringList{"first", "dissolve1"};
    EXPECT_EQ(ids(p.record({item("a.txt", 10)}, mode)), expected);
    EXPECT_EQ(p.progress().streak, 1);
    EXPECT_EQ(p.progress().bestStreak, 1);
    // The day is kept as its local midnight, not as the time of the feeding at noon.
    EXPECT_EQ(p.progress().lastDay, at("2024-05-10 00:00"));
    EXPECT_EQ(p.progress().dissolved, mode == DisposeMode::dissolve ? 1 : 0);
    EXPECT_EQ(p.progress().unlocked, expected);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(stored(), p.progress());
  }
}

TEST_F(ProgressionTest, AnEmptyBatchChangesNothing) {
  Progression& p = make();
  QSignalSpy changed(&p, &Progression::progressChanged);
  EXPECT_TRUE(p.record({}, DisposeMode::dissolve).isEmpty());
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(defaults.contains("progression"));
}

TEST_F(ProgressionTest, StreakFollowsLocalCalendarDays) {
  struct Case {
    const char* name;
    std::vector<const char*> feedings;  // Berlin wall-clock times
    std::vector<qint64> streaks;        // after each feeding
    qint64 best;
  };
  const Case cases[] = {
      {"same day", {"2024-05-10 00:05", "2024-05-10 23:55"}, {1, 1}, 1},
      // Two minutes apart, but on two calendar days (and the same UTC day).
      {"across local midnight", {"2024-05-10 23:59", "2024-05-11 00:01"}, {1, 2}, 2},
      {"next day", {"2024-05-10 08:00", "2024-05-11 20:00", "2024-05-12 07:00"}, {1, 2, 3}, 3},
      {"a skipped day restarts, best stays",
       {"2024-05-01 10:00", "2024-05-02 10:00", "2024-05-03 10:00", "2024-05-05 10:00",
        "2024-05-06 10:00"},
       {1, 2, 3, 1, 2},
       3},
      // 23 hours from 00:30 to the next 00:30 across the spring change.
      {"spring forward",
       {"2024-03-30 23:30", "2024-03-31 23:30", "2024-04-01 00:30"},
       {1, 2, 3},
       3},
      // 25-hour day: 23 h 40 min apart and still the same day; 47 h apart and the next day.
      {"autumn back same day", {"2024-10-27 00:10", "2024-10-27 23:50"}, {1, 1}, 1},
      {"autumn back next day", {"2024-10-26 00:30", "2024-10-27 23:30"}, {1, 2}, 2},
      {"the clock went back a day",
       {"2024-05-10 10:00", "2024-05-11 10:00", "2024-05-10 10:00"},
       {1, 2, 1},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    defaults.remove("progression");
    Progression& p = make();
    for (size_t i = 0; i < c.feedings.size(); ++i) {
      clock.setNow(at(c.feedings[i]));
      // The distance in local calendar days decides here: 0 keeps the run, 1 extends it, 2 or -1
      // starts over at 1. Feeding on 3 May and then on 5 May is a distance of 2, so the run goes
      // from 3 to 1 while the best stays 3.
      p.record({item("a.txt")}, DisposeMode::bin);
      EXPECT_EQ(p.progress().streak, c.streaks[i]) << c.feedings[i];
      EXPECT_EQ(p.progress().lastDay, Dates::startOfDay(clock.now(), berlin())) << c.feedings[i];
    }
    EXPECT_EQ(p.progress().bestStreak, c.best);
  }
}

TEST_F(ProgressionTest, StreakStaysWhenTheStoredDayIsBeyondTheCalendar) {
  // A hand-edited or corrupt record: no day count can be taken from such a day, so the run
  // keeps its length and the feeding still counts from today.
  for (const Date far : {1e300, -1e300, 1e20, -1e17}) {
    SCOPED_TRACE(far);
    Progress before;
    before.streak = 4;
    before.bestStreak = 6;
    before.lastDay = far;
    store(before);
    Progression& p = make();
    p.record({item("a.txt")}, DisposeMode::bin);
    // Neither 5 nor 1: an unknown distance does not extend the run and does not break it.
    EXPECT_EQ(p.progress().streak, 4);
    EXPECT_EQ(p.progress().bestStreak, 6);
    EXPECT_EQ(p.progress().lastDay, at("2024-05-10 00:00"));
  }
}

TEST_F(ProgressionTest, StreakAchievementsMeasureTheBestRun) {
  Progress seven;
  seven.streak = 7;
  seven.bestStreak = 7;
  seven.lastDay = at("2024-05-01 00:00");
  seven.unlocked = {"first", "streak7"};
  // With the feeding below this makes 8, short of what would unlock items10 and spoil the empty
  // result.
  seven.items = 7;
  store(seven);
  Progression& p = make();
  clock.setNow(at("2024-05-09 09:00"));  // a week later: the run is broken
  EXPECT_TRUE(p.record({item("a")}, DisposeMode::bin).isEmpty());
  EXPECT_EQ(p.progress().streak, 1);
  EXPECT_TRUE(p.progress().unlocked.contains("streak7"));
  // The broken run is at 1, but the function still answers 7 from the best run.
  EXPECT_EQ(Achievement::withId(u"streak30")->progress(p.progress()), 7);
}

TEST_F(ProgressionTest, BatchesReportWhatTheyUnlockInCatalogueOrder) {
  struct Case {
    const char* name;
    Progress before;
    QList<Progression::Offering> batch;
    QStringList unlocked;
  };
  Progress five;
  five.items = 5;
  five.unlocked = {"first"};
  // What 40 items and 2 GiB earn is already unlocked, so the batches built on it return only what
  // they newly cross. Five items of 3 GiB bring the total to 17 GiB and the largest to 3 GiB,
  // which crosses nothing.
  Progress fedBefore;
  fedBefore.items = 40;
  fedBefore.bytes = 2 * kGiB;
  fedBefore.biggest = 2 * kGiB;
  fedBefore.unlocked = {"first", "items10", "gb1", "big1gb"};
  QList<Progression::Offering> many;
  // Gives the extensions e0 to e24, 25 different ones in 25 items, so the item count and the
  // variety unlock together.
  for (int i = 0; i < 25; ++i) many.append(item(qPrintable(QString("f.e%1").arg(i))));

  const Case cases[] = {
      {"ten more after five", five, items(10), {"items10"}},
      {"a first item of 2 GiB", {}, {item("movie.mkv", 2 * kGiB)}, {"first", "gb1", "big1gb"}},
      {"exactly 50 GiB", fedBefore, {item("disk.img", 50 * kGiB)}, {"big50gb"}},
      {"one byte short of 50 GiB", fedBefore, {item("disk.img", 50 * kGiB - 1)}, {}},
      {"already unlocked are not returned again", fedBefore, items(5, 3 * kGiB), {}},
      {"25 types as the very first batch", {}, many, {"first", "items10", "omnivore"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store(c.before);
    Progression& p = make();
    EXPECT_EQ(ids(p.record(c.batch, DisposeMode::bin)), c.unlocked);
    EXPECT_EQ(p.progress().unlocked, c.before.unlocked + c.unlocked);
  }
}

TEST_F(ProgressionTest, CountsSizesFoldersAndLowerCasedExtensions) {
  struct Case {
    const char* name;
    QList<Progression::Offering> batch;
    QSet<QString> extensions;
    qint64 folders;
  };
  const Case cases[] = {
      {"case folded", {item("photo.JPG"), item("scan.jpg")}, {"jpg"}, 0},
      {"no dot", {item("README")}, {}, 0},
      {"last dot wins", {item("backup.tar.GZ")}, {"gz"}, 0},
      {"trailing dot", {item("name.")}, {}, 0},
      {"dot file", {item(".bashrc")}, {"bashrc"}, 0},
      {"folders count their extension",
       {item("Tools.APP", 5, true), item("docs", 5, true)},
       {"app"},
       2},
      {"non-ASCII", {item("bild.ÄÖ")}, {"äö"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    defaults.remove("progression");
    Progression& p = make();
    p.record(c.batch, DisposeMode::bin);
    EXPECT_EQ(p.progress().extensions, c.extensions);
    EXPECT_EQ(p.progress().folders, c.folders);
    EXPECT_EQ(p.progress().items, c.batch.size());
  }
  defaults.remove("progression");
  Progression& p = make();
  // 300 + 7000 + 20 is 7320 in total, and the middle item is the largest, so neither the first nor
  // the last size can pass for it.
  p.record({item("a", 300), item("b", 7000), item("c", 20)}, DisposeMode::bin);
  EXPECT_EQ(p.progress().bytes, 7320);
  EXPECT_EQ(p.progress().biggest, 7000);
}

TEST_F(ProgressionTest, CountersStopAtTheLargestValue) {
  Progress full;
  full.bytes = std::numeric_limits<qint64>::max() - 10;
  full.items = std::numeric_limits<qint64>::max();
  store(full);
  Progression& p = make();
  // The first item would overflow by 90, so the sum stops at the maximum; the item with -5 bytes
  // must not pull it down again. Both items also meet a count that is already full.
  p.record({item("a", 100), item("b", -5)}, DisposeMode::bin);
  EXPECT_EQ(p.progress().bytes, std::numeric_limits<qint64>::max());
  EXPECT_EQ(p.progress().items, std::numeric_limits<qint64>::max());
}

TEST_F(ProgressionTest, WithoutAStoredRecordStartsFromTheLedgerTotals) {
  // Put in place before the Ledger is built, which reads its totals from these keys.
  defaults.setInteger("ledger.count", 120);
  defaults.setInteger("ledger.bytes", 2000);
  ledger = std::make_unique<Ledger>(defaults, clock);
  ASSERT_EQ(ledger->count(), 120);
  // Four ways to have no usable record: nothing stored, JSON cut short, a value that is not bytes,
  // and an object without its members.
  const QVariant garbage[] = {QVariant(), QVariant(QByteArray("{\"items\":")), QVariant(42),
                              QVariant(QByteArray("{}"))};
  for (const QVariant& value : garbage) {
    SCOPED_TRACE(value.toString().toStdString());
    if (value.isValid()) {
      defaults.setRaw("progression", value);
    } else {
      defaults.remove("progression");
    }
    const int writes = defaults.writes();
    Progression& p = make();
    EXPECT_EQ(p.progress().items, 120);
    EXPECT_EQ(p.progress().bytes, 2000);
    EXPECT_TRUE(p.progress().unlocked.isEmpty());
    EXPECT_EQ(defaults.writes(), writes);  // the seed is not stored until something changes
    // This also holds after the passes that put junk there, so loading removes the unreadable
    // value.
    EXPECT_FALSE(defaults.contains("progression")) << "the junk is not written back with it";
  }
  defaults.remove("progression");
  Progression& p = make();
  // The seed of 120 items plus this one passes three thresholds at once, which are all reported
  // now because the seed itself unlocked nothing.
  EXPECT_EQ(ids(p.record({item("a")}, DisposeMode::bin)),
            (QStringList{"first", "items10", "items100"}));
  EXPECT_EQ(stored()->items, 121);
}

TEST_F(ProgressionTest, RestoresTheChosenSkinAndRepairsUnknownOnes) {
  struct Case {
    QString storedSkin;
    QString skin;  // after loading
    bool written;
  };
  const Case cases[] = {
      {"copper", "copper", false},
      {"unobtainium", "iron", true},
      {"Copper", "iron", true},  // ids are case-sensitive
      {"", "iron", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedSkin.toStdString());
    Progress before;
    before.unlocked = {"first", "items10"};
    before.skin = c.storedSkin;
    store(before);
    const int writes = defaults.writes();
    // Gold is none of the expected results, so a match below shows that the constructor set the
    // current skin itself.
    CauldronArt::setCurrent(Skin::gold());
    Progression& p = make();
    EXPECT_EQ(p.progress().skin, c.skin);
    EXPECT_EQ(CauldronArt::current().id, c.skin);
    // A valid skin costs no write; a replaced one is stored once, during construction.
    EXPECT_EQ(defaults.writes() - writes, c.written ? 1 : 0);
    EXPECT_EQ(stored()->skin, c.skin);
  }
}

TEST_F(ProgressionTest, OnlyUnlockedSkinsCanBeSelected) {
  Progress before;
  // gb1 brings witchfire and items10 brings copper. They are listed here in the other order, so
  // the check below shows that the result follows the catalogue and not the order of unlocking.
  before.unlocked = {"first", "gb1", "items10"};
  store(before);
  Progression& p = make();
  QStringList skins;
  for (const Skin& s : p.unlockedSkins()) skins.append(s.id);
  EXPECT_EQ(skins, (QStringList{"iron", "copper", "witchfire"}));  // catalogue order

  const int writes = defaults.writes();
  // Gold is locked, so the call is ignored: no change, no write and no error.
  p.select(Skin::gold());
  EXPECT_EQ(p.progress().skin, "iron");
  EXPECT_EQ(CauldronArt::current().id, "iron");
  EXPECT_EQ(defaults.writes(), writes);

  p.select(Skin::witchfire());
  EXPECT_EQ(stored()->skin, "witchfire");
  EXPECT_EQ(CauldronArt::current().id, "witchfire");
  p.select(Skin::iron());
  EXPECT_EQ(stored()->skin, "iron");
  EXPECT_EQ(CauldronArt::current().id, "iron");
}

TEST_F(ProgressionTest, ObserversOfAChangeAlreadyDrawInTheNewSkin) {
  // The tile, the tray icon and the window icon redraw from the current skin on the change.
  Progress before;
  before.unlocked = {"first", "items10"};
  store(before);
  Progression& p = make();
  QStringList seen;
  // The slot runs inside the emission, so each entry is the skin that was current at that moment.
  // The skin therefore has to be switched before the signal is sent.
  QObject::connect(&p, &Progression::progressChanged,
                   [&] { seen.append(CauldronArt::current().id); });
  p.select(Skin::copper());
  p.reset();
  EXPECT_EQ(seen, (QStringList{"copper", "iron"}));
}

TEST_F(ProgressionTest, ResetStartsOverButLeavesTheLedger) {
  // No Ledger object is built here; the test looks at the raw key, which reset must leave alone.
  defaults.setInteger("ledger.count", 3);
  Progress before;
  before.items = 50;
  before.unlocked = {"first", "items10"};
  before.skin = "copper";
  store(before);
  Progression& p = make();
  EXPECT_EQ(CauldronArt::current().id, "copper");
  p.reset();
  EXPECT_EQ(p.progress(), Progress{});
  EXPECT_EQ(stored(), Progress{});
  EXPECT_EQ(CauldronArt::current().id, "iron");
  EXPECT_EQ(defaults.integer("ledger.count"), 3);
}

TEST_F(ProgressionTest, UnlockAllRaisesButNeverLowers) {
  struct Case {
    const char* name;
    Progress before;
    qint64 items;
    qint64 extensions;
  };
  Progress big;
  big.items = 20000;
  big.bestStreak = 400;
  big.streak = 2;
  big.lastDay = at("2024-05-01 00:00");
  // Out of catalogue order, with the last achievement first, so a re-sorted list would fail the
  // check on kept places.
  big.unlocked = {"omnivore", "first"};
  Progress types24, types25, types30;
  // Omnivore needs 25 types. With 24 the whole showcase set is added, none of it named like t0, so
  // the result is 24 + 25 = 49; with 25 or more nothing is added.
  for (int i = 0; i < 30; ++i) {
    if (i < 24) types24.extensions.insert(QString("t%1").arg(i));
    if (i < 25) types25.extensions.insert(QString("t%1").arg(i));
    types30.extensions.insert(QString("t%1").arg(i));
  }
  const Case cases[] = {
      {"fresh", {}, 10000, 25},
      {"above the showcase values", big, 20000, 25},
      {"24 types get the 25 showcase ones", types24, 10000, 49},
      {"25 types get none", types25, 10000, 25},
      {"30 types get none", types30, 10000, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store(c.before);
    Progression& p = make();
    p.unlockAll();
    const Progress& after = p.progress();
    EXPECT_EQ(after.items, c.items);
    EXPECT_EQ(after.bytes, 1099511627776);
    EXPECT_EQ(after.biggest, 53687091200);
    EXPECT_EQ(after.folders, 1000);
    EXPECT_EQ(after.dissolved, 100);
    // The larger of the two wins: 400 stays, the others rise to 365.
    EXPECT_EQ(after.bestStreak, std::max<qint64>(c.before.bestStreak, 365));
    EXPECT_EQ(after.streak, c.before.streak);
    EXPECT_EQ(after.lastDay, c.before.lastDay);
    EXPECT_EQ(after.extensions.size(), c.extensions);
    EXPECT_EQ(after.unlocked.size(), 19);
    // What was unlocked keeps its place; the rest follows in catalogue order.
    EXPECT_EQ(after.unlocked.mid(0, c.before.unlocked.size()), c.before.unlocked);
    EXPECT_EQ(stored(), after);
  }
  store(Progress{});
  Progression& p = make();
  p.unlockAll();
  QStringList catalogue;
  for (const Achievement& a : Achievement::all()) catalogue.append(a.id);
  EXPECT_EQ(p.progress().unlocked, catalogue);
  settle();
  EXPECT_EQ(notifier.authorizationRequests(), 0);
  EXPECT_EQ(CauldronArt::current().id, "iron");
}

TEST_F(ProgressionTest, NotifyPostsTitleBodyAndRequestId) {
  Progression& p = make();
  p.notify(p.record({item("movie.mkv", 2 * kGiB)}, DisposeMode::bin));
  EXPECT_TRUE(notifier.posted().isEmpty());  // not before permission is given
  settle();
  // Each carries its badge, 4 screen pixels per art pixel.
  const auto badge = [](const char* id) {
    return AchievementArt::render(QString::fromLatin1(id), 4).toImage(1);
  };
  // Three achievements from a single 2 GiB item. Only the one with a reward mentions a cauldron in
  // its body.
  const QList<UserNotification> expected = {
      {"achievement.first", "Achievement: First Offering",
       "Everyone starts somewhere. Usually with a screenshot.", true, badge("first")},
      {"achievement.gb1", "Achievement: A Gigabyte Gone",
       "A whole gigabyte, dissolved into green. Unlocked the Witchfire cauldron.", true,
       badge("gb1")},
      {"achievement.big1gb", "Achievement: Big Fish",
       "One item over a gigabyte. The pot had to stretch.", true, badge("big1gb")},
  };
  EXPECT_EQ(notifier.authorizationRequests(), 1);
  EXPECT_EQ(notifier.posted(), expected);
}

TEST_F(ProgressionTest, NotifyAsksNothingForNoAchievementsAndPostsNothingWhenRefused) {
  Progression& p = make();
  p.notify({});
  settle();
  EXPECT_EQ(notifier.authorizationRequests(), 0);

  notifier.setGranted(false);
  p.notify(p.record({item("a")}, DisposeMode::bin));
  settle();
  EXPECT_EQ(notifier.authorizationRequests(), 1);
  EXPECT_TRUE(notifier.posted().isEmpty());
  EXPECT_EQ(stored()->unlocked, QStringList{"first"});  // still unlocked and stored

  // An answer arriving after the progression is gone still posts, and touches nothing else.
  notifier.setGranted(true);
  // The request is made while the object lives, and its answer is still waiting in the event queue
  // when the object goes.
  p.notify({*Achievement::withId(u"first")});
  // This is the unique_ptr's reset, which destroys the object and leaves p dangling, not
  // Progression::reset.
  progression.reset();
  settle();
  EXPECT_EQ(notifier.posted().size(), 1);
}
