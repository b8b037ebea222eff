#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace emberpot {

// The XDG base folders as this user's environment names them. A relative value is ignored, as
// the base-directory rules say, and the usual folder under the home folder is used instead.
class XdgDirs {
 public:
  enum class Base { config, data, state, cache };

  // $XDG_CONFIG_HOME, else ~/.config, with the home folder as Qt finds it.
  static QString configHome();
  // $XDG_CONFIG_DIRS, else /etc/xdg, most important first.
  static QStringList configDirs();
  // $XDG_DATA_HOME, else ~/.local/share, with the home folder as Qt finds it.
  static QString dataHome();
  // $XDG_DATA_HOME, else $HOME/.local/share, as the bytes the environment holds: a file system
  // path need not be UTF-8.
  static QByteArray dataHomePath();
  // $HOME as set, even when empty or relative.
  static QByteArray homePath();
  // The variable of `base` when it is an absolute path, else empty.
  static QByteArray absolute(Base base);
  // $HOME and the four variables as set: it changes whenever any of them does.
  static QByteArray environment();
};

}  // namespace emberpot
