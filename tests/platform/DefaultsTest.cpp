#include "platform/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace emberpot;

TEST(SettingsDefaults, TypedValuesRoundTripThroughTheFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  {
    SettingsDefaults d(file);
    EXPECT_TRUE(d.setInteger("ledger.count", 9007199254740993LL));
    EXPECT_TRUE(d.setBoolean("settings.sound", false));
    EXPECT_TRUE(d.setString("settings.mode", "dissolve"));
    EXPECT_TRUE(d.setData("ledger.recent", QByteArray("[{\"a\":\"b=c\\n\"}]\0\xff", 16)));
    // On disk as soon as the call returns.
    EXPECT_TRUE(QFile(file).size() > 0);
  }
  SettingsDefaults d(file);
  EXPECT_EQ(d.integer("ledger.count"), 9007199254740993LL);
  EXPECT_EQ(d.boolean("settings.sound"), false);
  EXPECT_EQ(d.string("settings.mode"), QString("dissolve"));
  EXPECT_EQ(d.data("ledger.recent"), QByteArray("[{\"a\":\"b=c\\n\"}]\0\xff", 16));
  EXPECT_FALSE(d.contains("absent"));
  EXPECT_EQ(d.boolean("absent"), std::nullopt);
  EXPECT_TRUE(d.remove("settings.sound"));
  EXPECT_EQ(SettingsDefaults(file).boolean("settings.sound"), std::nullopt);
}

TEST(SettingsDefaults, CorruptValuesReadAsAbsent) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[General]\nsettings.sound=maybe\nledger.count=12abc\nledger.recent=@ByteArray(\n"
          "settings.mode=@Variant(\\0\\0\\0\\x7f\\0\\0)\n\xff\xfe garbage line\n");
  f.close();
  SettingsDefaults d(file);
  EXPECT_EQ(d.boolean("settings.sound"), std::nullopt);
  EXPECT_EQ(d.integer("ledger.count"), std::nullopt);
  EXPECT_EQ(d.string("settings.mode"), std::nullopt);
  EXPECT_EQ(d.boolean("ledger.count"), std::nullopt);
}
