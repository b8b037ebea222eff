/*
 * Checks the achievements list at three levels: the texts and fraction that AchievementRow works
 * out from a Progress, the model that follows a live Progression, and the page as it is laid out
 * and painted. The row tests pass in a Progress and a locale directly. The page tests share a
 * fixture whose stores feed the record, then look at what the model and the widgets show.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include "Stores.h"
#include "common/ByteFormat.h"
#include "pixelart/AchievementArt.h"
#include "window/AchievementDelegate.h"
#include "window/AchievementRow.h"
#include "window/AchievementsModel.h"
#include "window/AchievementsPage.h"
#include "window/ToneLabel.h"

namespace emberpot {
namespace {

constexpr qint64 kGiB = 1073741824;

// The expected texts group digits with commas, so the locale is given rather than taken from the
// process.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

struct RowCase {
  const char* name;
  const char* id;
  Progress progress;
  bool unlocked;
  QString value;
  std::optional<QString> reward;
};

// Starts from a default Progress and sets only the fields a case is about, so that it fits in one
// expression of the table.
Progress with(std::function<void(Progress&)> change) {
  Progress p;
  change(p);
  return p;
}

TEST(AchievementRowTest, ShowsProgressInTheUnitAndTheRewardUnlessSecret) {
  const RowCase cases[] = {
      {"a counter on its way", "items10", with([](Progress& p) { p.items = 3; }), false, "3 / 10",
       "Reward: Copper cauldron"},
      {"a counter grouped by the locale", "items10k", with([](Progress& p) { p.items = 2500; }),
       false, "2,500 / 10,000", "Reward: ???"},
      {"a counter past its target shows the target twice", "items10k", with([](Progress& p) {
         // The target caps the shown count: 12,345 of 10,000 reads "10,000 / 10,000". The same
         // secret reward that the locked case above hides is named here, since the id is in the
         // unlocked set.
         p.items = 12345;
         p.unlocked = {"items10k"};
       }),
       true, "10,000 / 10,000", "Reward: Gold cauldron"},
      {"sizes on both sides", "gb1", with([](Progress& p) { p.bytes = 500'000'000; }), false,
       "500.0 MB / 1.1 GB", "Reward: Witchfire cauldron"},
      {"a secret size, unlocked, names its skin", "gb100", with([](Progress& p) {
         // 200 GiB is twice the target. The row shows the target of 100 GiB, which is
         // 107,374,182,400 bytes and so 107.4 GB in decimal units.
         p.bytes = 200 * kGiB;
         p.unlocked = {"gb100"};
       }),
       true, "107.4 GB / 107.4 GB", "Reward: Obsidian cauldron"},
      {"no reward, no reward line", "big1gb", with([](Progress& p) { p.biggest = 1000; }), false,
       "1.0 kB / 1.1 GB", std::nullopt},
      {"a streak counts its best run in plain days", "streak7", with([](Progress& p) {
         // The current run of 3 and the best run of 5 differ, so the text shows which of the two
         // is used.
         p.streak = 3;
         p.bestStreak = 5;
       }),
       false, "5 / 7", "Reward: Verdigris cauldron"},
      {"a long streak is grouped too", "streak365", with([](Progress& p) { p.bestStreak = 1200; }),
       false, "365 / 365", "Reward: ???"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AchievementRow row =
        AchievementRow::make(*Achievement::withId(QString::fromLatin1(c.id)), c.progress, kUs);
    // Unlocked follows the ids in the record and not the amount: the streak of 1200 days is past
    // its target of 365, yet its row stays locked because the record does not list the id.
    EXPECT_EQ(row.unlocked, c.unlocked);
    EXPECT_EQ(row.value, c.value);
    EXPECT_EQ(row.reward, c.reward);
    EXPECT_EQ(row.badgeId(), c.unlocked ? QString::fromLatin1(c.id) : "locked");
  }
}

TEST(AchievementRowTest, TheBarFillsUpToTheTargetAndNoFurther) {
  const Achievement& items10 = *Achievement::withId(u"items10");
  EXPECT_DOUBLE_EQ(AchievementRow::make(items10, with([](Progress& p) { p.items = 4; })).fraction(),
                   0.4);
  // 50 of 10 would be 5.0 without the cap, and the bar would run past its end.
  EXPECT_DOUBLE_EQ(
      AchievementRow::make(items10, with([](Progress& p) { p.items = 50; })).fraction(), 1.0);
}

class AchievementsPageTest : public ::testing::Test {
 protected:
  AchievementsModel& model() { return *page.model(); }
  // Finds a row by its id through the catalogue's position, which works because the model keeps
  // the catalogue's order; the first page test checks that. An unknown id throws, so a misspelt
  // one fails the test instead of reading a wrong row.
  const AchievementRow& row(const char* id) {
    const QList<Achievement>& all = Achievement::all();
    for (int i = 0; i < int(all.size()); ++i)
      if (all[i].id == QLatin1String(id)) return model().row(i);
    throw std::runtime_error(id);
  }

  // The page is built on s.progression, so s has to stay declared before it: members are made in
  // this order and destroyed in reverse.
  testing::Stores s;
  AchievementsPage page{s.progression};
};

TEST_F(AchievementsPageTest, AFreshRecordShowsEverythingLocked) {
  // The tester checks the model's answers for consistency, and in Fatal mode it aborts the run on
  // the first breach.
  QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(page.summary()->text(), "0 of 19 unlocked");
  ASSERT_EQ(model().rowCount(), Achievement::all().size());
  for (int i = 0; i < model().rowCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(model().row(i).id, Achievement::all()[i].id) << "catalogue order";
    EXPECT_FALSE(model().row(i).unlocked);
    EXPECT_EQ(model().row(i).badgeId(), "locked");
  }
  EXPECT_EQ(row("items10k").reward, "Reward: ???");
  EXPECT_EQ(row("items10").reward, "Reward: Copper cauldron");
  // Row 1 is items10. A screen reader gets the title, state, progress, flavour and reward as one
  // text.
  EXPECT_EQ(model().data(model().index(1), Qt::AccessibleTextRole).toString(),
            "Getting Warm, locked, 0 / 10. Ten things gone. The acid is starting to enjoy this. "
            "Reward: Copper cauldron");
}

// The count sits in the middle of the page, as the window's other lines do.
TEST_F(AchievementsPageTest, TheCountIsCentred) {
  page.resize(328, 500);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  const QImage shot = page.summary()->grab().toImage();
  // The corner pixel stands for the background; anything of another colour counts as text, and the
  // loops keep its outermost columns.
  const QRgb background = shot.pixel(0, 0);
  int left = shot.width(), right = -1;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (shot.pixel(x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  ASSERT_GE(right, left) << "no text drawn";
  EXPECT_EQ(page.summary()->width(), 328);
  // Compares the two margins in image pixels. In a picture 328 wide, text from column 100 to 227
  // leaves 100 on the left and 328 - 1 - 227 = 100 on the right. The tolerance of 3 leaves room
  // for uneven glyph edges.
  EXPECT_NEAR(left, shot.width() - 1 - right, 3);
}

TEST_F(AchievementsPageTest, FollowsTheRecordRowByRowWithoutStartingOver) {
  QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
  // Ten items reach two targets at once, "first" and "items10", while items100 only moves on to
  // 10.
  s.feed(10);
  EXPECT_EQ(page.summary()->text(), "2 of 19 unlocked");
  EXPECT_TRUE(row("first").unlocked);
  EXPECT_TRUE(row("items10").unlocked);
  EXPECT_EQ(row("items100").value, "10 / 100");
  // A model reset would make the view drop its selection and scroll position, so changes have to
  // arrive as dataChanged.
  EXPECT_EQ(resets.count(), 0);
  ASSERT_GE(changes.count(), 1);

  s.progression.unlockAll();
  EXPECT_EQ(page.summary()->text(), "19 of 19 unlocked");
  EXPECT_EQ(row("items10k").reward, "Reward: Gold cauldron");
  // 1099511627776 is 1024 to the fourth power. Using the formatter here keeps the expected text in
  // step with the locale the page uses.
  const QString terabyte = formattedBytes(1099511627776);
  EXPECT_EQ(row("tb1").value, terabyte + " / " + terabyte);

  s.progression.reset();
  EXPECT_EQ(page.summary()->text(), "0 of 19 unlocked");
  EXPECT_FALSE(row("first").unlocked);
  // Resetting the record is still no reset of the model: the rows stay and only their contents
  // change.
  EXPECT_EQ(resets.count(), 0);
}

TEST_F(AchievementsPageTest, UnknownIdsInTheRecordAreNotCounted) {
  Progress p;
  p.unlocked = {"first", "retired-achievement"};
  // The record goes in encoded, through the stored defaults, and a second Progression and page are
  // built after it is in place.
  s.defaults.setData(Progression::kDefaultsKey, p.encode());
  Progression progression(s.defaults, s.clock, nullptr);
  AchievementsPage other(progression);
  EXPECT_EQ(other.summary()->text(), "1 of 19 unlocked");
}

// Paints the page and reads back the first row's badge: every opaque art pixel must land
// unchanged in its 2 × 2 block of a 32 × 32 square (no smoothing, no fading once unlocked).
TEST_F(AchievementsPageTest, BadgesAreDrawnWithHardEdgesAtThirtyTwoPixels) {
  s.feed(1);
  page.resize(360, 400);
  page.show();
  // The picture has the page's logical size, so one image pixel is one widget pixel and the
  // offsets below need no scaling.
  QImage shot(page.size(), QImage::Format_ARGB32);
  shot.fill(Qt::white);
  page.render(&shot);
  const QRect first = page.list()->visualRect(model().index(0));
  // visualRect is in the viewport's coordinates, so its corner is mapped to the page first; the
  // delegate's insets then lead to the badge's corner.
  const QPoint at = page.list()->viewport()->mapTo(&page, first.topLeft()) +
                    QPoint(AchievementDelegate::kInsetX,
                           AchievementDelegate::kInsetY + AchievementDelegate::kRowPadding);
  const PixelCanvas art = AchievementArt::render(u"first", 1);
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Integer division maps each 2 × 2 block to one art pixel: (10, 9) and (11, 8) both read art
      // pixel (5, 4). Pixels that are not fully opaque are skipped, since they mix with the row
      // behind them.
      const Pixel p = art.pixel(x / 2, y / 2);
      if (p.a != 255) continue;
      ++opaque;
      ASSERT_EQ(shot.pixel(at + QPoint(x, y)), qRgb(p.r, p.g, p.b)) << x << "," << y;
    }
  }
  // Keeps the test from passing on empty art, where the loop would compare nothing.
  EXPECT_GT(opaque, 100);
}

TEST_F(AchievementsPageTest, RowsGrowWhenTheFlavourHasToWrap) {
  page.resize(560, 400);
  page.show();
  const int wide = page.list()->visualRect(model().index(0)).height();
  page.resize(220, 400);
  // Lays the items out now; the list may otherwise put it off until later, and the old height
  // would be read.
  page.list()->doItemsLayout();
  const int narrow = page.list()->visualRect(model().index(0)).height();
  EXPECT_GT(narrow, wide);
  // Locked rows also carry the bar; once unlocked they lose it and shrink.
  s.feed(1);
  // Measured at the same narrow width, so the text wraps as before and the difference comes from
  // unlocking row 0.
  EXPECT_LT(page.list()->visualRect(model().index(0)).height(), narrow);
}

}  // namespace
}  // namespace emberpot
