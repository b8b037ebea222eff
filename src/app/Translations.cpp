/*
 * Settles the interface language once, in the constructor: the user's languages are tried in order
 * until one is English or has a loadable file, and the locale for numbers and dates follows from
 * that choice. The translators are filled there too, so text() can translate before an application
 * object exists. install() later registers the same translators with the application, and the
 * destructor takes them out again.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <optional>

namespace emberpot {

namespace {

const QString kPrefix = QStringLiteral("emberpot_");

}  // namespace

Translations::Translations(const QStringList& languages, const QLocale& system,
                           const QStringList& folders)
    : m_own(std::make_unique<QTranslator>()), m_qt(std::make_unique<QTranslator>()) {
  std::optional<QLocale> chosen;
  for (const QString& language : languages) {
    const QLocale candidate(language);
    // QLocale turns a name it cannot parse into the C locale, which is no language to choose.
    if (candidate.language() == QLocale::C || candidate.language() == QLocale::AnyLanguage)
      continue;
    // English ends the search without a load: for "en-GB", "de" German is never tried, and
    // m_translated stays false.
    if (candidate.language() == QLocale::English) {
      chosen = candidate;
      break;
    }
    if (load(candidate, folders)) {
      chosen = candidate;
      m_translated = true;
      break;
    }
  }
  // English needs its file too: it holds the English plural forms ("1 item", "3 items").
  if (!m_translated) (void)load(QLocale(QLocale::English), folders);
  if (!chosen) chosen = QLocale(QLocale::English, QLocale::UnitedStates);
  // With "de" chosen, a de_AT session keeps de_AT, while an en_US session gets plain German.
  m_locale = system.language() == chosen->language() ? system : *chosen;
  if (m_translated) {
    // Qt's standard dialogs and buttons in the same language.
    // Without them (qt6-translations-l10n missing) those few buttons stay English.
    (void)m_qt->load(m_locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
  QLocale::setDefault(m_locale);
}

Translations::Translations()
    : Translations(QLocale::system().uiLanguages(), QLocale::system(), folders()) {}

Translations::~Translations() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::removeTranslator(m_own.get());
  QCoreApplication::removeTranslator(m_qt.get());
}

QStringList Translations::folders() {
  // Known before the application object exists, so not from applicationDirPath().
  const QString binary = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  const QDir here = QFileInfo(binary).absoluteDir();
  return {here.filePath(QStringLiteral("../translations")),
          here.filePath(QStringLiteral("translations")),
          here.filePath(QStringLiteral("../share/emberpot/translations"))};
}

bool Translations::load(const QLocale& language, const QStringList& folders) {
  for (const QString& folder : folders) {
    // Tries emberpot_de_DE.qm, then emberpot_de.qm.
    if (m_own->load(kPrefix + language.name(), folder)) return true;
  }
  return false;
}

void Translations::install(QCoreApplication& app) const {
  Q_UNUSED(app);
  // Qt asks the translator installed last first, so the application's own texts win over Qt's.
  if (!m_qt->isEmpty()) QCoreApplication::installTranslator(m_qt.get());
  if (!m_own->isEmpty()) QCoreApplication::installTranslator(m_own.get());
}

QString Translations::text(const char* context, const char* source, int n) const {
  QString out = m_own->translate(context, source, nullptr, n);
  if (out.isEmpty()) out = QString::fromUtf8(source);
  // QTranslator only picks the plural form by n and leaves the %n in place; a negative n means no
  // count.
  if (n >= 0) out.replace(QStringLiteral("%n"), QString::number(n));
  return out;
}

}  // namespace emberpot
