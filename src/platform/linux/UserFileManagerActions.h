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
  // Thunar hands a key to the focused text field before its actions, so Delete can feed the
  // selection in the file view and still erase in the location bar and while renaming.
  static inline const QString kThunarKey = QStringLiteral("Delete");

  // What was done, one sentence each, and what could not be, one sentence each.
  struct Report {
    QStringList done;
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
  };

  // `configHome` and `dataHome` are $XDG_CONFIG_HOME and $XDG_DATA_HOME; `configDirs` the
  // system folders Thunar falls back on ($XDG_CONFIG_DIRS). `program` is how the actions start
  // Emberpot, a name on PATH or an absolute path.
  UserFileManagerActions(QString configHome, QString dataHome, QStringList configDirs,
                         QString program);
  // The same from the environment, starting `program`.
  static UserFileManagerActions forUser(const QString& program);

  // The actions and their keys.
  Report install() const;
  Report remove() const;
  // The actions alone.
  Report addActions() const;
  // A key for each action of ours that is there, where the file manager has it free.
  Report bindKeys() const;
  // Takes away only the key lines we wrote.
  Report unbindKeys() const;
  // Whether Thunar's custom actions hold ours or our Nautilus script is there.
  bool installed() const;
  // Whether a file manager gives one of our actions a key (ours or one the user chose).
  bool keysBound() const;

  QString thunarFile() const;
  QString nautilusScript() const;
  // Nautilus's keys for its scripts: one "<key> <script name>" a line, "; " comments.
  QString nautilusAccels() const;
  QString thunarAccels() const;

 private:
  void installThunar(Report& report) const;
  void installNautilus(Report& report) const;
  void removeThunar(Report& report) const;
  void removeNautilus(Report& report) const;
  void bindNautilusKey(Report& report) const;
  void unbindNautilusKey(Report& report) const;
  void bindThunarKey(Report& report) const;
  void unbindThunarKey(Report& report) const;
  bool thunarHasOurs() const;

  QString m_configHome;
  QString m_dataHome;
  QStringList m_configDirs;
  QString m_program;
};

// The onboarding's "Add": the same actions for this user, starting `program`.
std::unique_ptr<FileManagerActions> userFileManagerActions(const QString& program);

}  // namespace emberpot
