// The language the interface is shown in: which translation is chosen, the formats that go with
// it, and German, French and English texts in the real windows and the real binary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "../window/Stores.h"
#include "app/MainMenu.h"
#include "app/Translations.h"
#include "app/UndoHistory.h"
#include "common/ByteFormat.h"
#include "common/RelativeTime.h"
#include "menubar/MenuStats.h"
#include "onboarding/OnboardingView.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "window/AchievementsPage.h"
#include "window/HeadlineStat.h"
#include "window/HistoryPage.h"
#include "window/SettingsPage.h"
#include "window/SkinsPage.h"
#include "window/StatsWindow.h"

namespace emberpot {
namespace {

const QStringList kBuilt{QStringLiteral(EMBERPOT_BUILD_TRANSLATIONS)};

// The test main loads the English plural forms; these tests choose their own language.
class TranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (QTranslator* t : QApplication::instance()->findChildren<QTranslator*>())
      QApplication::removeTranslator(t);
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
      {{"fr-FR", "fr"}, "fr_FR", true, "fr_FR", "0 octet", "Aujourd’hui"},  // French 0 is singular
      {{"fr"}, "fr_CA", true, "fr_CA", "0 octet", "Aujourd’hui"},
      {{"ja", "fr", "de"}, "ja_JP", true, "fr_FR", "0 octet", "Aujourd’hui"},
      {{"de", "fr"}, "fr_FR", true, "de_DE", "0 Bytes", "Heute"},  // the first of the user's list,
                                                                   // not the system's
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
    EXPECT_EQ(QCoreApplication::translate("emberpot::WeekChartText", "Today"),
              QString::fromUtf8(c.today));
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

TEST_F(TranslationsTest, FrenchFormatsFollowTheFrenchTexts) {
  choose({"fr-FR", "fr"}, "fr_FR");
  EXPECT_EQ(formattedBytes(1'234'567), "1,2 Mo");
  EXPECT_EQ(formattedBytes(999), "999 octets");
  EXPECT_EQ(QLocale().toString(1234567), QString::fromUtf8("1\u202f234\u202f567"));
  EXPECT_EQ(QLocale().standaloneDayName(3, QLocale::NarrowFormat), "M");  // mercredi
  EXPECT_EQ(QLocale().standaloneDayName(4, QLocale::NarrowFormat), "J");  // jeudi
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
      {{"de"},
       "emberpot::FailureAlert",
       "The cauldron rejected %n item(s)",
       11,
       "Der Kessel hat 11 Objekte verschmäht"},
      // French: 0 and 1 take the singular.
      {{"fr"}, "emberpot::ByteFormat", "%n byte(s)", 0, "0 octet"},
      {{"fr"}, "emberpot::ByteFormat", "%n byte(s)", 1, "1 octet"},
      {{"fr"}, "emberpot::ByteFormat", "%n byte(s)", 2, "2 octets"},
      {{"fr"}, "emberpot::HistoryPage", "Restore %n File(s)", 1, "Restaurer le fichier"},
      {{"fr"}, "emberpot::HistoryPage", "Restore %n File(s)", 3, "Restaurer 3 fichiers"},
      {{"fr"}, "emberpot::RelativeTime", "%n day(s) ago", 1, "il y a 1 jour"},
      {{"fr"}, "emberpot::RelativeTime", "%n day(s) ago", 2, "il y a 2 jours"},
      {{"fr"}, "emberpot::RelativeTime", "%n month(s) ago", 5, "il y a 5 mois"},
      {{"fr"}, "emberpot::MenuStats", "sacrifice(s)", 0, "sacrifice"},
      {{"fr"}, "emberpot::MenuStats", "sacrifice(s)", 5, "sacrifices"},
      {{"fr"},
       "emberpot::FailureAlert",
       "The cauldron rejected %n item(s)",
       11,
       "Le chaudron a recraché 11 éléments"},
      {{"fr"},
       "emberpot::IntakePipeline",
       "Dissolve %n item(s) forever?",
       1,
       "Dissoudre cet élément pour toujours\u202f?"},
      {{"fr"},
       "emberpot::SacrificeCommand",
       "Sacrifice of %n Item(s)",
       2,
       "le sacrifice de 2 éléments"},
  };
  for (const Plural& c : cases) {
    SCOPED_TRACE(c.languages.join(',').toStdString() + ": " + c.source + " " + std::to_string(c.n));
    choose(c.languages, c.languages.first());
    EXPECT_EQ(QCoreApplication::translate(c.context, c.source, nullptr, c.n),
              QString::fromUtf8(c.expected));
  }
}

// The words under the headline's figures, and in the tray's line of them, agree with the figures.
TEST_F(TranslationsTest, TheFiguresLabelsAgreeWithTheirNumbers) {
  const struct {
    const char* language;
    int days;  // fed once a day, up to today
    const char* count;
    const char* streak;
    const char* figures;
  } cases[] = {
      {"en", 1, "sacrifice", "day streak", "1 sacrifice · 1.0 kB consumed · 1 day streak"},
      {"en", 2, "sacrifices", "day streak", "2 sacrifices · 2.0 kB consumed · 2 day streak"},
      {"de", 1, "Opfergabe", "Tag in Folge", "1 Opfergabe · 1,0 kB verschlungen · 1 Tag in Folge"},
      {"de", 2, "Opfergaben", "Tage in Folge",
       "2 Opfergaben · 2,0 kB verschlungen · 2 Tage in Folge"},
      {"fr", 1, "sacrifice", "jour d’affilée",
       "1 sacrifice · 1,0 ko dans le chaudron · 1 jour d’affilée"},
      {"fr", 2, "sacrifices", "jours d’affilée",
       "2 sacrifices · 2,0 ko dans le chaudron · 2 jours d’affilée"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.days));
    choose({QString::fromLatin1(c.language)}, QString::fromLatin1(c.language));
    testing::Stores s;
    for (int ago = c.days - 1; ago >= 0; --ago) {
      s.clock.setNow(testing::kNow - ago * 86400.0);
      s.feed(1);
    }
    StatsWindow window{s.ledger, s.settings, s.progression, s.clock, s.timers};
    EXPECT_EQ(window.countStat()->label(), QString::fromUtf8(c.count));
    EXPECT_EQ(window.streakStat()->label(), QString::fromUtf8(c.streak));
    const MenuStats::Text tray = MenuStats::text(s.ledger, s.progression, s.clock.now());
    EXPECT_EQ(tray.figures(), QString::fromUtf8(c.figures));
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
  OnboardingView onboarding{
      defaults, timers,
      OnboardingServices{[] { return true; }, [] { return false; }, [] { return QStringList(); },
                         [] { return false; }, [](bool) { return QStringList(); },
                         [](QObject*, Onboarding::FoldersCompletion) {}, [] {}},
      [] {}};

  Windows() { MainMenu::build(window, history, MainMenuActions{}, false); }
  QStringList tabs() const {
    QStringList out;
    const QTabBar& bar = *window.tabBar();
    for (int i = 0; i < bar.count(); ++i)
      out << (bar.tabText(i).isEmpty() ? bar.accessibleTabName(i) : bar.tabText(i));
    return out;
  }
};

// What a session in each translated language sees first; a new language adds its row.
struct Session {
  QStringList languages;
  const char* system;
  QStringList tabs;
  QStringList menus;  // some of the menu bar's titles and items
  const char* continueButton;
  const char* welcome;
  const char* copper;
};

TEST_F(TranslationsTest, ATranslatedSessionSeesTheWindowMenusAndOnboardingInItsLanguage) {
  const Session cases[] = {
      {{"de-DE", "de"},
       "de_DE",
       {"Verlauf", "Erfolge", "Skins", "Einstellungen"},
       {"Emberpot", "Über Emberpot", "Nach Aktualisierungen suchen…", "Bearbeiten", "Rückgängig",
        "Fenster", "Emberpot beenden"},
       "Weiter",
       "Willkommen bei Emberpot",
       "Kupfer"},
      {{"fr-FR", "fr"},
       "fr_FR",
       {"Historique", "Succès", "Apparences", "Paramètres"},
       {"Emberpot", "À propos d’Emberpot", "Rechercher des mises à jour…", "Édition", "Annuler",
        "Fenêtre", "Quitter Emberpot"},
       "Continuer",
       "Bienvenue dans Emberpot",
       "Cuivre"},
  };
  for (const Session& c : cases) {
    SCOPED_TRACE(c.system);
    choose(c.languages, QString::fromLatin1(c.system));
    Windows w;
    EXPECT_EQ(w.tabs(), c.tabs);
    const QStringList menus = menuTexts(*w.window.menuBar());
    for (const QString& text : c.menus)
      EXPECT_TRUE(menus.contains(text))
          << text.toStdString() << " in " << menus.join(" | ").toStdString();
    EXPECT_EQ(w.onboarding.primaryButton()->text(), QString::fromUtf8(c.continueButton));
    EXPECT_EQ(Onboarding::title(Onboarding::Page::welcome), QString::fromUtf8(c.welcome));
    // The skin catalogue is built once per run, in the run's language; ask for its text instead.
    EXPECT_EQ(
        QCoreApplication::translate("emberpot::Skin", "Copper",
                                    "the name of a cauldron skin, after its material or look"),
        QString::fromUtf8(c.copper));
  }
}

// Every widget shown in `top` lies inside it from left to right and is not squeezed below
// its own minimum width, so no text of a longer language is cut off.
void expectNothingCutOff(QWidget& top, const std::string& where) {
  QCoreApplication::processEvents();
  for (QWidget* w : top.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&top)) continue;
    const QPoint left = w->mapTo(&top, QPoint(0, 0));
    const QString text = w->property("text").toString();
    const std::string name =
        where + ": " + w->metaObject()->className() + " “" + text.toStdString() + "”";
    EXPECT_GE(left.x(), 0) << name;
    EXPECT_LE(left.x() + w->width(), top.width()) << name;
    if (w->minimumSizeHint().isValid()) {
      EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name;
    }
  }
}

TEST_F(TranslationsTest, NoTextIsCutOffInTheWindowsPagesOrTheOnboardingInAnyLanguage) {
  for (const char* language : {"en", "de", "fr"}) {
    SCOPED_TRACE(language);
    choose({QString::fromLatin1(language)}, QString::fromLatin1(language));
    testing::Stores s;
    s.feed(3, 2'345'678);
    StatsWindow window{s.ledger, s.settings, s.progression, s.clock, s.timers};
    window.setPage(StatsWindow::Tab::history, new HistoryPage(s.ledger, s.clock, s.timers, {}));
    window.setPage(StatsWindow::Tab::achievements, new AchievementsPage(s.progression));
    window.setPage(StatsWindow::Tab::skins, new SkinsPage(s.progression));
    window.setPage(StatsWindow::Tab::settings, new SettingsPage(s.settings, window, {}));
    s.settings.setMode(DisposeMode::dissolve);  // the badge and the longer settings
    window.show();
    for (const auto tab : {StatsWindow::Tab::history, StatsWindow::Tab::achievements,
                           StatsWindow::Tab::skins, StatsWindow::Tab::settings}) {
      window.setTab(tab);
      expectNothingCutOff(window, "tab " + std::to_string(int(tab)));
    }

    for (const Onboarding::Page page : Onboarding::kPages) {
      MemoryDefaults defaults;
      defaults.setInteger(Onboarding::kPageKey, int(page));
      ManualTimers timers;
      OnboardingServices services;
      services.probeFolders = [](QObject*, Onboarding::FoldersCompletion completion) {
        using Folder = FolderAccess::Folder;
        using State = Onboarding::FolderState;
        completion({{Folder::desktop, State::missing},
                    {Folder::documents, State::unreadable},
                    {Folder::downloads, State::readable}});
      };
      OnboardingView onboarding(defaults, timers, std::move(services), [] {});
      onboarding.show();
      if (page == Onboarding::Page::folders) onboarding.primary();  // the badges and the link
      ASSERT_TRUE(QTest::qWaitFor([&] { return !onboarding.isFading(); }, 5000));
      expectNothingCutOff(onboarding, "onboarding page " + std::to_string(int(page)));
    }
  }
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
  EXPECT_TRUE(help({{"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}})
                  .startsWith("Aufruf: emberpot [OPTION…] [DATEI…]\n"));
  EXPECT_TRUE(
      help({{"LANGUAGE", "fr"}, {"LANG", "fr_FR.UTF-8"}})
          .startsWith(QString::fromUtf8("Utilisation\u00a0: emberpot [OPTION…] [FICHIER…]\n")));
  EXPECT_TRUE(help({{"LANG", "ja_JP.UTF-8"}}).startsWith("Usage: emberpot [OPTION…] [FILE…]\n"));
  EXPECT_TRUE(help({{"LANG", "C.UTF-8"}}).startsWith("Usage: emberpot [OPTION…] [FILE…]\n"));
}

}  // namespace
}  // namespace emberpot
