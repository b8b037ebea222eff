/*
 * Pins down the JSON form in which a progress record is stored and what the reader accepts. A full
 * sample record goes through encode and decode and must come back equal. Hand-written text and
 * single altered members show where reading is lenient and where it gives up on the whole record.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "progression/Progress.h"

using namespace emberpot;

namespace {

Progress sample() {
  Progress p;
  p.items = 12;
  // 2^62 + 1 would come back as 2^62 if the number passed through a double, so the round trip
  // shows that it stays an integer.
  p.bytes = (qint64(1) << 62) + 1;  // beyond what a double holds exactly
  p.biggest = 4096;
  p.folders = 2;
  p.dissolved = 1;
  p.streak = 3;
  p.bestStreak = 9;
  p.lastDay = 733190400.0;
  p.extensions = {"jpg", "pdf"};
  p.unlocked = {"first", "items10"};
  p.skin = "copper";
  return p;
}

}  // namespace

TEST(ProgressJson, FreshRecordHasItsStoredForm) {
  EXPECT_EQ(Progress{}.encode(),
            R"({"bestStreak":0,"biggest":0,"bytes":0,"dissolved":0,"extensions":[],"folders":0,)"
            R"("items":0,"skin":"iron","streak":0,"unlocked":[]})");
}

TEST(ProgressJson, RoundTripsEveryField) {
  const Progress p = sample();
  EXPECT_EQ(Progress::decode(p.encode()), p);
  Progress noDay = p;
  noDay.lastDay.reset();
  EXPECT_FALSE(noDay.toJson().contains("lastDay"));
  EXPECT_EQ(Progress::decode(noDay.encode()), noDay);
}

TEST(ProgressJson, ReadsWhatOthersMayWrite) {
  // Duplicates collapse, a null day counts as none and the unknown member is skipped. The unknown
  // skin survives decoding; replacing it is left to Progression.
  const auto p = Progress::decode(
      R"({"items":1,"bytes":2,"biggest":2,"folders":0,"dissolved":0,"streak":1,"bestStreak":1,)"
      R"("lastDay":null,"extensions":["txt","txt"],"unlocked":["first","first","items10"],)"
      R"("skin":"lava","future":{"x":1}})");
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->lastDay);
  EXPECT_EQ(p->extensions, QSet<QString>{"txt"});
  EXPECT_EQ(p->unlocked, (QStringList{"first", "items10"}));
  EXPECT_EQ(p->skin, "lava");
}

TEST(ProgressJson, RejectsMissingAndMistypedMembers) {
  const QJsonObject good = sample().toJson();
  struct Case {
    const char* key;
    QJsonValue value;  // undefined: member removed
  };
  // Each case breaks one member of a good record, so a failure names its cause. lastDay is missing
  // from the removals because a record without it is valid.
  const Case cases[] = {
      {"items", QJsonValue::Undefined},
      {"bytes", QJsonValue::Undefined},
      {"biggest", QJsonValue::Undefined},
      {"folders", QJsonValue::Undefined},
      {"dissolved", QJsonValue::Undefined},
      {"streak", QJsonValue::Undefined},
      {"bestStreak", QJsonValue::Undefined},
      {"extensions", QJsonValue::Undefined},
      {"unlocked", QJsonValue::Undefined},
      {"skin", QJsonValue::Undefined},
      {"items", "12"},
      {"items", 1.5},
      {"bytes", 1e300},
      {"streak", true},
      {"lastDay", "yesterday"},
      {"extensions", "jpg"},
      {"extensions", QJsonArray{"jpg", 3}},
      {"unlocked", QJsonArray{QJsonValue()}},
      {"skin", 7},
  };
  for (const Case& c : cases) {
    QJsonObject o = good;
    if (c.value.isUndefined()) {
      o.remove(c.key);
    } else {
      o.insert(c.key, c.value);
    }
    EXPECT_FALSE(Progress::fromJson(o)) << c.key;
  }
  EXPECT_FALSE(Progress::decode("not json"));
  EXPECT_FALSE(Progress::decode("[1,2]"));
  EXPECT_FALSE(Progress::decode(""));
}
