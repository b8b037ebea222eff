/*
 * Finds the user's XDG base folders by reading the environment anew on each call, so a changed
 * variable shows at the next one. Callers that want text get QString paths with a fallback under
 * QDir::homePath(), while those that need the exact bytes get QByteArray values straight from
 * qgetenv.
 */
#include "platform/linux/XdgDirs.h"

#include <QDir>

namespace emberpot {

namespace {

const char* variableOf(XdgDirs::Base base) {
  switch (base) {
    case XdgDirs::Base::config:
      return "XDG_CONFIG_HOME";
    case XdgDirs::Base::data:
      return "XDG_DATA_HOME";
    case XdgDirs::Base::state:
      return "XDG_STATE_HOME";
    case XdgDirs::Base::cache:
      return "XDG_CACHE_HOME";
  }
  return "XDG_DATA_HOME";
}

QString homeOr(const char* variable, const QString& fallback) {
  const QString value = qEnvironmentVariable(variable);
  return value.startsWith(QLatin1Char('/')) ? value : QDir::homePath() + fallback;
}

}  // namespace

QString XdgDirs::configHome() { return homeOr("XDG_CONFIG_HOME", QStringLiteral("/.config")); }

QStringList XdgDirs::configDirs() {
  QStringList dirs =
      qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  // An unset variable, an empty one and ":" all land here, while "/a::/b" gives /a and /b.
  if (dirs.isEmpty()) dirs = {QStringLiteral("/etc/xdg")};
  return dirs;
}

QString XdgDirs::dataHome() { return homeOr("XDG_DATA_HOME", QStringLiteral("/.local/share")); }

QByteArray XdgDirs::dataHomePath() {
  const QByteArray xdg = qgetenv("XDG_DATA_HOME");
  if (xdg.startsWith('/')) return xdg;
  return qgetenv("HOME") + "/.local/share";
}

QByteArray XdgDirs::homePath() { return qgetenv("HOME"); }

QByteArray XdgDirs::absolute(Base base) {
  const QByteArray value = qgetenv(variableOf(base));
  return value.startsWith('/') ? value : QByteArray();
}

QByteArray XdgDirs::environment() {
  QByteArray out = qgetenv("HOME");
  for (const Base base : {Base::data, Base::config, Base::cache, Base::state}) {
    // An environment value cannot contain a NUL, so with this separator, text moved from one
    // variable to the next still changes the result.
    out += '\0' + qgetenv(variableOf(base));
  }
  return out;
}

}  // namespace emberpot
