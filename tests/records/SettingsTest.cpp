/*
 * Checks how Settings reads, falls back, discards and writes values on top of a defaults store.
 * MemoryDefaults serves where a test plants raw values or counts writes; SettingsDefaults serves
 * where the result must survive in a file. Values have to be in the store before Settings is
 * constructed on it, as the tests then look at what that object reports and at what is left in the
 * store.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/SettingsDefaults.h"
#include "records/Settings.h"

using namespace emberpot;

// Constructing and reading must not store the defaults: the store is still empty afterwards, with
// no write counted.
TEST(Settings, FreshDatabaseGivesDefaultsAndStaysEmpty) {
  MemoryDefaults defaults;
  Settings settings(defaults);
  EXPECT_EQ(settings.mode(), DisposeMode::bin);
  EXPECT_TRUE(settings.confirmDissolve());
  EXPECT_TRUE(settings.sound());
  EXPECT_TRUE(settings.escapeDock());
  EXPECT_TRUE(settings.captureFinderDelete());
  EXPECT_TRUE(settings.showMenuBarIcon());
  EXPECT_TRUE(defaults.isEmpty());
  EXPECT_EQ(defaults.writes(), 0);
}

// Each case plants one value and checks both settings, so a bad mode must not disturb the sound
// and the other way round. Matching is exact: "Dissolve" with a capital reads as bin, and the text
// "no" leaves the sound on instead of being converted to false.
TEST(Settings, StoredValuesAndFallbacks) {
  struct Case {
    const char* what;
    QString key;
    QVariant stored;
    bool expectDissolve;
    bool expectSound;
  } cases[] = {
      {"mode dissolve", Settings::kModeKey, QStringLiteral("dissolve"), true, true},
      {"mode capitalised", Settings::kModeKey, QStringLiteral("Dissolve"), false, true},
      {"mode not a string", Settings::kModeKey, 7, false, true},
      {"sound false", Settings::kSoundKey, false, false, false},
      {"sound not a boolean", Settings::kSoundKey, QStringLiteral("no"), false, true},
  };
  for (const Case& c : cases) {
    MemoryDefaults defaults;
    defaults.setRaw(c.key, c.stored);
    Settings settings(defaults);
    EXPECT_EQ(settings.mode() == DisposeMode::dissolve, c.expectDissolve) << c.what;
    EXPECT_EQ(settings.sound(), c.expectSound) << c.what;
  }
}

TEST(Settings, AssignmentWritesEveryTimeAndSurvivesRelaunch) {
  QTemporaryDir dir;
  // The inner scope destroys both objects before the file is opened again, which stands for the
  // relaunch.
  const QString file = dir.filePath("Emberpot.conf");
  {
    SettingsDefaults defaults(file);
    Settings settings(defaults);
    QSignalSpy spy(&settings, &Settings::confirmDissolveChanged);
    settings.setConfirmDissolve(false);
    settings.setConfirmDissolve(false);
    // Two calls with the same value give one signal, because only the first changes true to false.
    EXPECT_EQ(spy.count(), 1);
    settings.setMode(DisposeMode::dissolve);
    settings.setSound(true);  // equal to the default, still written
    EXPECT_TRUE(defaults.contains(Settings::kSoundKey));
  }
  SettingsDefaults reopened(file);
  Settings settings(reopened);
  EXPECT_FALSE(settings.confirmDissolve());
  EXPECT_EQ(settings.mode(), DisposeMode::dissolve);
  // With the key removed from the store, a newly built Settings falls back to true, which shows
  // that the false above came from the file.
  reopened.remove(Settings::kConfirmDissolveKey);
  EXPECT_TRUE(Settings(reopened).confirmDissolve());
}

// A stored value that is none of the choices reads as the default and is dropped, so that it is
// not written back with every later change; values that are choices stay as they are.
TEST(Settings, StoredValuesThatAreNoChoiceAreDiscarded) {
  struct Case {
    const char* what;
    QString key;
    QVariant stored;
    bool kept;
  } cases[] = {
      {"mode dissolve", Settings::kModeKey, QStringLiteral("dissolve"), true},
      {"mode bin", Settings::kModeKey, QStringLiteral("bin"), true},
      {"mode capitalised", Settings::kModeKey, QStringLiteral("Dissolve"), false},
      {"mode not a string", Settings::kModeKey, 7, false},
      {"sound false", Settings::kSoundKey, false, true},
      {"sound as text", Settings::kSoundKey, QStringLiteral("no"), false},
      {"confirmation as data", Settings::kConfirmDissolveKey, QByteArray("true"), false},
      {"tray icon as a number", Settings::kShowMenuBarIconKey, 1, false},
  };
  for (const Case& c : cases) {
    MemoryDefaults defaults;
    defaults.setRaw(c.key, c.stored);
    // A key that Settings does not know must outlive the discarding, with its value unchanged.
    defaults.setRaw(QStringLiteral("someone.else"), QStringLiteral("theirs"));
    Settings settings(defaults);
    EXPECT_EQ(defaults.contains(c.key), c.kept) << c.what;
    if (c.kept) {
      EXPECT_EQ(defaults.raw(c.key), c.stored) << c.what;
    }
    EXPECT_EQ(defaults.raw(QStringLiteral("someone.else")), QStringLiteral("theirs")) << c.what;
    // Dropping a bad value at construction must not count as a write, and neither does planting
    // one with setRaw().
    EXPECT_EQ(defaults.writes(), 0) << c.what;
  }
}

// 60 MB of junk as the sound setting cost every later write its size; it is gone from the file
// at the first write, while the rest is written back byte for byte.
TEST(Settings, AHugeJunkValueIsGoneFromTheFileAfterTheNextWrite) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  const QByteArray rest =
      "settings.mode=dissolve\nsettings.escapeDock=false\nother.key=\"kept, as it was\"\n";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nsettings.sound=");
    f.write(QByteArray(60 * 1024 * 1024, 'j'));
    // The line break ends the junk value, so the settings after it are read as lines of their own.
    f.write("\n" + rest);
  }
  SettingsDefaults defaults(file);
  Settings settings(defaults);
  EXPECT_TRUE(settings.sound());
  EXPECT_EQ(settings.mode(), DisposeMode::dissolve);
  EXPECT_FALSE(settings.escapeDock());
  settings.setConfirmDissolve(false);
  // The file is read while the store is still alive, so the write must have reached the disk by
  // the time the setter returned.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The sound line is missing, the other lines keep their order and quoting, and the new key comes
  // last.
  EXPECT_EQ(f.readAll(), "[General]\n" + rest + "settings.confirmDissolve=false\n");
}
