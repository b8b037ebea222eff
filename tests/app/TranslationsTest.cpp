// The language the interface is shown in: which translation is chosen, the formats that go with
// it, and German and English texts in the real windows and the real binary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>

#include "../window/Stores.h"
#include "app/MainMenu.h"
#include "app/Translations.h"
#include "app/UndoHistory.h"
#include "common/ByteFormat.h"
#include "common/RelativeTime.h"
#include "onboarding/OnboardingView.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "pixelart/Skin.h"
#include "window/HistoryPage.h"
#include "window/StatsWindow.h"

namespace emberpot {
namespace {

const QStringList kBuilt{QStringLiteral(EMBERPOT_BUILD_TRANSLATIONS)};

// The test main loads the English plural forms; these tests choose their own language.
class TranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (QTranslator* t : QApplication::instance()->findChildren<QTranslator*>()) QApplication::removeTranslator(t);
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  // Chooses and installs as the app does for a session with these languages.
  Translations& choose(const QStringList& languages, const QString& system) {
    m_chosen = std::make_unique<Translations>(languages, QLocale(system), kBuilt);
    m_chosen->install(*QApplication::instance());
    return *m_chosen;
  }

 private:
  std::unique_ptr<Translations> m_chosen;
};

struct Choice {
  QStringList languages;
  const char* system;
  bool translated;
  const char* locale;   // the default locale afterwards
  const char* noBytes;  // a size in it
  const char* today;    // a text in it
};

TEST_F(TranslationsTest, TheFirstLanguageWithATranslationWinsAndBringsItsFormats) {
  const Choice cases[] = {
      {{"de-DE", "de"}, "de_DE", true, "de_DE", "0 Bytes", "Heute"},
      {{"de"}, "de_AT", true, "de_AT", "0 Bytes", "Heute"},  // the session's own country stays
      {{"ja-JP", "ja"}, "ja_JP", false, "en_US", "0 bytes", "Today"},
      {{"ja", "de"}, "ja_JP", true, "de_DE", "0 Bytes", "Heute"},
      {{"en-GB", "de"}, "en_GB", false, "en_GB", "0 bytes", "Today"},  // English first: English
      {{"C"}, "C", false, "en_US", "0 bytes", "Today"},
      {{}, "C", false, "en_US", "0 bytes", "Today"},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(c.languages.join(',').toStdString() + " / " + c.system);
    const Translations& t = choose(c.languages, QString::fromLatin1(c.system));
    EXPECT_EQ(t.translated(), c.translated);
    EXPECT_EQ(QLocale().name(), QString::fromLatin1(c.locale));
    EXPECT_EQ(formattedBytes(0), QString::fromUtf8(c.noBytes));
    EXPECT_EQ(QCoreApplication::translate("emberpot::WeekChartText", "Today"), QString::fromUtf8(c.today));
  }
}

TEST_F(TranslationsTest, JapaneseWithoutATranslationIsEnglishFormatsIncluded) {
  choose({"ja-JP", "ja"}, "ja_JP");
  EXPECT_EQ(formattedBytes(1), "1 byte");
  EXPECT_EQ(formattedBytes(1'234'567), "1.2 MB");
  EXPECT_EQ(QLocale().toString(1234567), "1,234,567");
  EXPECT_EQ(QLocale().standaloneDayName(1, QLocale::NarrowFormat), "M");
}

TEST_F(TranslationsTest, GermanFormatsFollowTheGermanTexts) {
  choose({"de-DE", "de"}, "de_DE");
  EXPECT_EQ(formattedBytes(1'234'567), "1,2 MB");
  EXPECT_EQ(QLocale().standaloneDayName(3, QLocale::NarrowFormat), "M");  // Mittwoch
  EXPECT_EQ(QLocale().standaloneDayName(4, QLocale::NarrowFormat), "D");  // Donnerstag
}

// Plural forms of the translations, by language; a new language adds its rows.
struct Plural {
  QStringList languages;
  const char* context;
  const char* source;
  int n;
  const char* expected;
};

TEST_F(TranslationsTest, PluralsFollowEachLanguagesOwnForms) {
  const Plural cases[] = {
      {{"en"}, "emberpot::ByteFormat", "%n byte(s)", 1, "1 byte"},
      {{"en"}, "emberpot::ByteFormat", "%n byte(s)", 0, "0 bytes"},
      {{"en"}, "emberpot::HistoryPage", "Restore %n File(s)", 1, "Restore File"},
      {{"en"}, "emberpot::HistoryPage", "Restore %n File(s)", 3, "Restore 3 Files"},
      {{"de"}, "emberpot::ByteFormat", "%n byte(s)", 1, "1 Byte"},
      {{"de"}, "emberpot::ByteFormat", "%n byte(s)", 0, "0 Bytes"},
      {{"de"}, "emberpot::HistoryPage", "Restore %n File(s)", 1, "Datei wiederherstellen"},
      {{"de"}, "emberpot::HistoryPage", "Restore %n File(s)", 3, "3 Dateien wiederherstellen"},
      {{"de"}, "emberpot::RelativeTime", "%n day(s) ago", 1, "vor 1 Tag"},
      {{"de"}, "emberpot::RelativeTime", "%n day(s) ago", 2, "vor 2 Tagen"},
      {{"de"}, "emberpot::MenuStats", "sacrifice(s)", 1, "Opfergabe"},
      {{"de"}, "emberpot::MenuStats", "sacrifice(s)", 5, "Opfergaben"},
      {{"de"}, "emberpot::FailureAlert", "The cauldron rejected %n item(s)", 11,
       "Der Kessel hat 11 Objekte verschmäht"},
  };
  for (const Plural& c : cases) {
    SCOPED_TRACE(c.languages.join(',').toStdString() + ": " + c.source + " " + std::to_string(c.n));
    choose(c.languages, c.languages.first());
    EXPECT_EQ(QCoreApplication::translate(c.context, c.source, nullptr, c.n), QString::fromUtf8(c.expected));
  }
}

// Every menu title and item of the main window's menu bar, without the & of the mnemonics.
QStringList menuTexts(QMenuBar& bar) {
  QStringList out;
  for (QAction* top : bar.actions()) {
    out << top->text().remove(QLatin1Char('&'));
    for (QAction* item : top->menu()->actions())
      if (!item->isSeparator()) out << item->text().remove(QLatin1Char('&'));
  }
  return out;
}

struct Windows {
  testing::Stores s;
  StatsWindow window{s.ledger, s.settings, s.progression, s.clock, s.timers};
  ScriptedAlerts alerts;
  UndoHistory history{alerts, [](const RestorableRecords&) {}};
  MemoryDefaults defaults;
  ManualTimers timers;
  OnboardingView onboarding{defaults, timers, OnboardingServices{[] { return true; }, [] { return false; },
                                                                  [] { return QStringList(); },
                                                                  [] { return false; },
                                                                  [](bool) { return QStringList(); },
                                                                  [](QObject*, Onboarding::FoldersCompletion) {},
                                                                  [] {}},
                            [] {}};

  Windows() { MainMenu::build(window, history, MainMenuActions{}, false); }
  QStringList tabs() const {
    QStringList out;
    const QTabBar& bar = *window.tabBar();
    for (int i = 0; i < bar.count(); ++i) out << (bar.tabText(i).isEmpty() ? bar.accessibleTabName(i) : bar.tabText(i));
    return out;
  }
};

TEST_F(TranslationsTest, AGermanSessionSeesTheWindowMenusAndOnboardingInGerman) {
  choose({"de-DE", "de"}, "de_DE");
  Windows w;
  EXPECT_EQ(w.tabs(), QStringList({"Verlauf", "Erfolge", "Skins", "Einstellungen"}));
  const QStringList menus = menuTexts(*w.window.menuBar());
  for (const char* text : {"Emberpot", "Über Emberpot", "Nach Aktualisierungen suchen…", "Bearbeiten", "Rückgängig",
                           "Fenster", "Emberpot beenden"})
    EXPECT_TRUE(menus.contains(QString::fromUtf8(text))) << text << " in " << menus.join(" | ").toStdString();
  EXPECT_EQ(w.onboarding.primaryButton()->text(), "Weiter");
  EXPECT_EQ(Onboarding::title(Onboarding::Page::welcome), "Willkommen bei Emberpot");
  EXPECT_EQ(Skin::copper().name, "Kupfer");
}

TEST_F(TranslationsTest, AJapaneseSessionSeesTheEnglishTexts) {
  choose({"ja-JP", "ja"}, "ja_JP");
  Windows w;
  EXPECT_EQ(w.tabs(), QStringList({"History", "Achievements", "Skins", "Settings"}));
  EXPECT_TRUE(menuTexts(*w.window.menuBar()).contains("About Emberpot"));
  EXPECT_EQ(w.onboarding.primaryButton()->text(), "Continue");
  EXPECT_EQ(HistoryPage::restoreLabel(3), "Restore 3 Files");
}

// The real binary's help, chosen from the environment as a session sets it.
QString help(const QMap<QString, QString>& language) {
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (auto it = language.cbegin(); it != language.cend(); ++it) env.insert(it.key(), it.value());
  run.setProcessEnvironment(env);
  run.start(QStringLiteral(EMBERPOT_BINARY), {QStringLiteral("--help")});
  EXPECT_TRUE(run.waitForFinished(60'000));
  return QString::fromUtf8(run.readAllStandardOutput());
}

TEST(TranslatedBinary, TheHelpSpeaksTheSessionsLanguageOrEnglish) {
  EXPECT_TRUE(help({{"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}}).startsWith("Aufruf: emberpot [OPTION…] [DATEI…]\n"));
  EXPECT_TRUE(help({{"LANG", "ja_JP.UTF-8"}}).startsWith("Usage: emberpot [OPTION…] [FILE…]\n"));
  EXPECT_TRUE(help({{"LANG", "C.UTF-8"}}).startsWith("Usage: emberpot [OPTION…] [FILE…]\n"));
}

}  // namespace
}  // namespace emberpot
