/*
 * Checks the static achievement table in two passes: its shape as a whole, then a sample of its
 * measuring functions. The first test walks the catalogue and compares the skins it hands out with
 * the skin catalogue. The second fills a progress record and looks achievements up by id to see
 * which number each one reads. No storage, clock or notifier is involved.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "progression/Achievement.h"

using namespace emberpot;

TEST(AchievementCatalogue, IdsAreUniqueAndEveryRewardSkinIsRewardedOnce) {
  const QList<Achievement>& all = Achievement::all();
  ASSERT_EQ(all.size(), 19);
  QSet<QString> ids;
  QList<QString> rewards;
  for (const Achievement& a : all) {
    ids.insert(a.id);
    EXPECT_GT(a.target, 0) << a.id.toStdString();
    EXPECT_TRUE(a.progress) << a.id.toStdString();
    if (a.reward) rewards.append(a.reward->id);
  }
  EXPECT_EQ(ids.size(), 19);
  // Fourteen rewards, each a different catalogue skin, and never the default one.
  QSet<QString> expected;
  for (const Skin& skin : Skin::all()) {
    if (skin.id != "iron") expected.insert(skin.id);
  }
  EXPECT_EQ(rewards.size(), 14);
  // Set equality fails both when a skin is rewarded by no achievement and when iron or an unknown
  // id is rewarded.
  EXPECT_EQ(QSet<QString>(rewards.begin(), rewards.end()), expected);
  EXPECT_EQ(all.first().id, "first");
  EXPECT_EQ(all.last().id, "omnivore");
}

TEST(AchievementCatalogue, ProgressFunctionsReadTheirFields) {
  Progress p;
  // Each field gets a value of its own, so a function that reads the wrong field gives a number
  // that fails the comparison.
  p.items = 11;
  p.bytes = 22;
  p.biggest = 33;
  p.folders = 44;
  p.dissolved = 55;
  p.streak = 2;
  p.bestStreak = 7;
  p.extensions = {"a", "b", "c"};
  struct Case {
    const char* id;
    qint64 measured;
    Achievement::Unit unit;
  };
  const Case cases[] = {
      {"items10", 11, Achievement::Unit::count},
      {"gb1", 22, Achievement::Unit::bytes},
      {"big50gb", 33, Achievement::Unit::bytes},
      {"folders100", 44, Achievement::Unit::count},
      {"dissolve1", 55, Achievement::Unit::count},
      {"streak30", 7, Achievement::Unit::days},  // the best run, not the current one
      {"omnivore", 3, Achievement::Unit::count},
  };
  for (const Case& c : cases) {
    const std::optional<Achievement> a = Achievement::withId(QString::fromLatin1(c.id));
    ASSERT_TRUE(a) << c.id;
    EXPECT_EQ(a->progress(p), c.measured) << c.id;
    EXPECT_EQ(a->unit, c.unit) << c.id;
  }
  p.streak = 9;  // a run longer than the best so far counts too
  EXPECT_EQ(Achievement::withId(u"streak7")->progress(p), 9);
  EXPECT_FALSE(Achievement::withId(u"streak8"));
}
