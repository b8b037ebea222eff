/*
 * Checks how Settings reads and writes through a defaults store. The in-memory store serves the
 * cases about missing or odd stored values, and the file-backed one shows that values outlive the
 * objects that wrote them. Each Settings borrows its store by reference, so the store is declared
 * first and destroyed last.
 */
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/SettingsDefaults.h"
#include "records/Settings.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace emberpot;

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
  // Reading the defaults must not store them: the getters above leave the write count at zero.
  EXPECT_EQ(defaults.writes(), 0);
}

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
    // Both settings are checked for each row, so an unusable value must fall back without
    // disturbing the other setting. "Dissolve" does not count as dissolve because the match is
    // case-sensitive.
    EXPECT_EQ(settings.mode() == DisposeMode::dissolve, c.expectDissolve) << c.what;
    EXPECT_EQ(settings.sound(), c.expectSound) << c.what;
  }
}

TEST(Settings, AssignmentWritesEveryTimeAndSurvivesRelaunch) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Emberpot.conf");
  {
    SettingsDefaults defaults(file);
    Settings settings(defaults);
    QSignalSpy spy(&settings, &Settings::confirmDissolveChanged);
    settings.setConfirmDissolve(false);
    settings.setConfirmDissolve(false);
    // Two equal assignments give one signal: only the first changes the value.
    EXPECT_EQ(spy.count(), 1);
    settings.setMode(DisposeMode::dissolve);
    settings.setSound(true);  // equal to the default, still written
    EXPECT_TRUE(defaults.contains(Settings::kSoundKey));
  }
  SettingsDefaults reopened(file);
  Settings settings(reopened);
  EXPECT_FALSE(settings.confirmDissolve());
  EXPECT_EQ(settings.mode(), DisposeMode::dissolve);
  reopened.remove(Settings::kConfirmDissolveKey);
  EXPECT_TRUE(Settings(reopened).confirmDissolve());
}
