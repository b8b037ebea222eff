#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/FileManagerActions.h"

namespace emberpot {

// "Feed to Emberpot" for the file managers that keep such actions per user: a Thunar custom
// action merged into ~/.config/Thunar/uca.xml and a Nautilus script. (Dolphin, Nemo and Caja
// read theirs from the system folders the package installs into.)
class UserFileManagerActions {
 public:
  static inline const QString kThunarId = QStringLiteral("org.emberpot.Emberpot.feed");
  static inline const QString kTitle = QStringLiteral("Feed to Emberpot");
  // The key Nautilus gives the script when nothing else has it there. Nautilus keeps Delete
  // for its own Move to Trash, and a key of the window would also be taken from its text
  // fields, so a key it leaves free is used.
  static inline const QString kNautilusKey = QStringLiteral("F12");

  // What was done, one sentence each, and what could not be, one sentence each.
  struct Report {
    QStringList done;
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
  };

  // `configHome` and `dataHome` are $XDG_CONFIG_HOME and $XDG_DATA_HOME; `configDirs` the
  // system folders Thunar falls back on ($XDG_CONFIG_DIRS). `program` is how the actions start
  // Emberpot, a name on PATH or an absolute path.
  UserFileManagerActions(QString configHome, QString dataHome, QStringList configDirs, QString program);
  // The same from the environment, starting `program`.
  static UserFileManagerActions forUser(const QString& program);

  Report install() const;
  Report remove() const;
  // Whether Thunar's custom actions hold ours or our Nautilus script is there.
  bool installed() const;

  QString thunarFile() const;
  QString nautilusScript() const;
  // Nautilus's keys for its scripts: one "<key> <script name>" a line, "; " comments.
  QString nautilusAccels() const;

 private:
  void installThunar(Report& report) const;
  void installNautilus(Report& report) const;
  void removeThunar(Report& report) const;
  void removeNautilus(Report& report) const;
  void bindNautilusKey(Report& report) const;
  void unbindNautilusKey(Report& report) const;

  QString m_configHome;
  QString m_dataHome;
  QStringList m_configDirs;
  QString m_program;
};

// The onboarding's "Add": the same actions for this user, starting `program`.
std::unique_ptr<FileManagerActions> userFileManagerActions(const QString& program);

}  // namespace emberpot
