#pragma once

#include <QStringList>
#include <memory>

#include "platform/LoginItem.h"

namespace emberpot {

// Starting at login through the XDG autostart entry
// $XDG_CONFIG_HOME/autostart/org.emberpot.Emberpot.desktop, which runs `emberpot --autostart`.
// The entry's presence is the state. An entry switched off by another tool (Hidden=true, or
// GNOME's X-GNOME-Autostart-enabled=false) counts as off, and so does a system-wide entry
// that the user's own hides.
class XdgAutostart final : public LoginItem {
  Q_OBJECT

 public:
  static inline const QString kFileName = QStringLiteral("org.emberpot.Emberpot.desktop");

  // `configHome` is $XDG_CONFIG_HOME, `configDirs` $XDG_CONFIG_DIRS; `program` starts Emberpot.
  XdgAutostart(QString configHome, QStringList configDirs, QString program,
               QObject* parent = nullptr);
  // The same from the environment.
  static std::unique_ptr<XdgAutostart> forUser(const QString& program, QObject* parent = nullptr);

  bool isEnabled() const override;
  std::expected<void, QString> setEnabled(bool enabled) override;

  QString entryPath() const;
  // The entry as written, for a program started as `program`.
  static QByteArray entry(const QString& program);

 private:
  // The entry that decides: the user's if there is one, else the first system-wide one.
  QString decidingEntry() const;
  bool systemEntryExists() const;

  QString m_configHome;
  QStringList m_configDirs;
  QString m_program;
};

}  // namespace emberpot
