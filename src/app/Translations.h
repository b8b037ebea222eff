#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

class QCoreApplication;

namespace emberpot {

// The language the interface is shown in, and the one locale that goes with it: the first of the
// user's languages that has a translation, or English. Numbers, sizes and dates follow the same
// language as the words, so a session whose language has no translation is English throughout.
class Translations {
 public:
  // `languages` in the user's order of preference ("de-DE", "de"), as QLocale::uiLanguages()
  // gives them; `system` is the session's locale, whose territory is kept when its language is
  // the one chosen; `folders` are searched in order for emberpot_LANG.qm.
  Translations(const QStringList& languages, const QLocale& system, const QStringList& folders);
  // The session's own languages and locale, and the translations beside the binary (a build
  // tree) or installed with it.
  Translations();
  ~Translations();

  // Where the translations are looked for, relative to the running binary.
  static QStringList folders();

  // The locale of the chosen language, also made the default one.
  QLocale locale() const { return m_locale; }
  // Whether a translation other than English was found.
  bool translated() const { return m_translated; }

  // Hands the translations to `app` (once it exists); before that, text() translates.
  void install(QCoreApplication& app) const;
  // A text of `context` in the chosen language, for what is printed before the application
  // object exists (the help, command-line errors). `n` picks the plural form.
  QString text(const char* context, const char* source, int n = -1) const;

 private:
  bool load(const QLocale& language, const QStringList& folders);

  std::unique_ptr<QTranslator> m_own;
  std::unique_ptr<QTranslator> m_qt;
  QLocale m_locale;
  bool m_translated = false;
};

}  // namespace emberpot
