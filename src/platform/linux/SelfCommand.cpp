/*
 * Chooses the command other programs use to start this one and quotes arguments for a shell or an
 * Exec key, both quoting functions sharing one test for what may stay bare.
 */
#include "platform/linux/SelfCommand.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace emberpot::SelfCommand {

namespace {

const QString kName = QStringLiteral("emberpot");

// An empty argument does not match, as + wants at least one character, so it is written as a pair
// of quotes instead of vanishing.
bool safe(const QString& argument) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_/.,:=+@-]+$"));
  return plain.match(argument).hasMatch();
}

}  // namespace

QString program(const QString& self, const QString& path) {
  const QString found =
      QStandardPaths::findExecutable(kName, path.split(QLatin1Char(':'), Qt::SkipEmptyParts));
  const QString canonicalSelf = QFileInfo(self).canonicalFilePath();
  if (self.isEmpty() || canonicalSelf.isEmpty()) return kName;
  // Links are resolved on both sides, so a link on PATH leading to this binary counts too.
  if (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == canonicalSelf) return kName;
  if (self.contains(QLatin1Char('%')) || self.contains(QLatin1Char('\n')) ||
      self.contains(QLatin1Char('\r'))) {
    return kName;
  }
  return canonicalSelf;
}

QString shellQuoted(const QString& argument) {
  if (safe(argument)) return argument;
  QString quoted = argument;
  // Nothing can be escaped inside single quotes, so each one closes the string, adds an escaped
  // quote and reopens it: it's becomes 'it'\''s'.
  quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString execQuoted(const QString& argument) {
  if (safe(argument)) return argument;
  QString quoted;
  for (const QChar c : argument) {
    // These four stay special inside double quotes: a$b becomes "a\$b".
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += QLatin1Char('\\');
    quoted += c;
  }
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace emberpot::SelfCommand
