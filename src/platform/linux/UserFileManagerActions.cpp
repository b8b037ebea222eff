/*
 * Adds an entry that runs a given program to Thunar's custom actions and to Nautilus's scripts,
 * gives each a keyboard shortcut, and takes both out again. Each change to a configuration file
 * follows one path: resolve the real file, read it whole, work out the new text, and replace the
 * file only when there is something to write. Outcomes are collected as sentences in a Report,
 * done or problems, so trouble with one file manager does not stop work on the other. Keys are
 * bound only where the entry is already found on disk, so entries have to be added before keys. A
 * small adapter at the end offers the same operations through the FileManagerActions interface.
 */
#include "platform/linux/UserFileManagerActions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <expected>
#include <utility>

#include "platform/linux/RegularFile.h"
#include "platform/linux/SelfCommand.h"
#include "platform/linux/SystemErrors.h"
#include "platform/linux/ThunarAccels.h"
#include "platform/linux/ThunarActions.h"
#include "platform/linux/XdgDirs.h"

namespace emberpot {

namespace {

// Written into the script by installNautilus() and looked for by isOurScript(). If this text
// changes, scripts written with the earlier text are no longer recognised, so neither an update
// nor a removal touches them.
const QByteArray kScriptMark =
    "# Feed to Emberpot: added by emberpot --install-file-manager-actions";

// The file to read and write for `path`: itself, or the regular file of this user that a
// symbolic link there leads to (a dotfile manager's link is kept and its target updated).
// Anything else is refused rather than written through.
std::expected<QString, QString> realTarget(const QString& path) {
  struct stat st {};
  // lstat looks at the link itself, which is what lets the code below tell a plain file from a
  // link. A missing file is not an error: the path comes back unchanged and writeAll() can create
  // it. Other failures, such as a folder that may not be searched, are reported.
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
    if (errno == ENOENT) return path;
    return std::unexpected(
        QCoreApplication::translate("emberpot::UserFileManagerActions", "%1 cannot be read: %2.")
            .arg(path, errnoText(errno)));
  }
  if (S_ISREG(st.st_mode)) return path;
  if (!S_ISLNK(st.st_mode))
    return std::unexpected(
        QCoreApplication::translate("emberpot::UserFileManagerActions", "%1 is not a regular file.")
            .arg(path));
  // Follows the whole chain of links to its end, and is empty when that end does not exist. A link
  // to a link to a file therefore gives the last file.
  const QString target = QFileInfo(path).canonicalFilePath();
  struct stat to {};
  if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &to) != 0) {
    return std::unexpected(QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                       "%1 is a symbolic link that leads nowhere.")
                               .arg(path));
  }
  // The target is replaced in place of the link, so it must be a regular file owned by the user
  // running this. A link into a system folder owned by root, for instance, is refused with both
  // paths in the message.
  if (!S_ISREG(to.st_mode) || to.st_uid != ::getuid()) {
    return std::unexpected(
        QCoreApplication::translate("emberpot::UserFileManagerActions",
                                    "%1 is a symbolic link to %2, which is not a file of yours.")
            .arg(path, target));
  }
  // Callers read and write this path rather than the link, so the link stays a link and the file
  // behind it gets the new text.
  return target;
}

// A file manager's actions are small; a larger file there is not one to merge into.
constexpr qsizetype kMaxActionsBytes = 16 * 1024 * 1024;

// Empty when nothing is there. Only a regular file is read, without waiting: a FIFO in its
// place would otherwise hold the install for good.
std::expected<QByteArray, QString> readAll(const QString& path) {
  const std::expected<QByteArray, RegularFile::Problem> bytes =
      RegularFile::read(path, kMaxActionsBytes);
  if (bytes) return *bytes;
  // An absent file gives empty bytes, so callers treat "no file" and "empty file" alike. Other
  // problems stay errors, which keeps a file that could not be read from being taken for an empty
  // one and overwritten.
  if (bytes.error().absent()) return QByteArray();
  return std::unexpected(bytes.error().describe(path) + u'.');
}

// Replaces the file whole once every byte is written, keeping its permissions.
std::expected<void, QString> writeAll(const QString& path, const QByteArray& bytes) {
  // On a first install the file manager's folder may not exist yet. mkpath makes every missing
  // level and also succeeds when the folder is already there.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    return std::unexpected(QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                       "The folder %1 cannot be created.")
                               .arg(QFileInfo(path).absolutePath()));
  }
  QSaveFile file(path);
  // The order matters: QSaveFile collects the bytes in a temporary file, and only commit() puts
  // that in the place of the old one. If opening or writing fails, or fewer bytes are taken than
  // were given, commit() is not reached and the old file stays as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return std::unexpected(
        QCoreApplication::translate("emberpot::UserFileManagerActions", "%1 cannot be written: %2.")
            .arg(path, file.errorString()));
  }
  return {};
}

// Our script, and only ours: a regular file (never a link) that starts with our mark.
bool isOurScript(const QString& path) {
  const std::expected<UnixFd, RegularFile::Problem> fd =
      RegularFile::open(QFile::encodeName(path), RegularFile::Links::refuse);
  // Nothing there, a link or something that cannot be opened all count as "not ours", so callers
  // leave it alone.
  if (!fd) return false;
  char head[4096];
  const ssize_t n = ::read(fd->get(), head, sizeof head);
  // The mark is searched for rather than compared at the start, because "#!/bin/sh" and its line
  // break, 10 bytes, come before it. The rest of the script is not compared, so a script that runs
  // the program from another path is still ours and can be updated. An n of 0 (empty file) or -1
  // (failed read) gives false.
  return n > 0 && QByteArrayView(head, n).contains(kScriptMark);
}

}  // namespace

// The folders and the program are passed in rather than looked up here, and all file paths below
// are built from them. That allows an object to work on other folders than the user's own;
// forUser() supplies the real ones.
UserFileManagerActions::UserFileManagerActions(QString configHome, QString dataHome,
                                               QStringList configDirs, QString program)
    : m_configHome(std::move(configHome)),
      m_dataHome(std::move(dataHome)),
      m_configDirs(std::move(configDirs)),
      m_program(std::move(program)) {}

UserFileManagerActions UserFileManagerActions::forUser(const QString& program) {
  const QStringList dirs = XdgDirs::configDirs();
  return UserFileManagerActions(XdgDirs::configHome(), XdgDirs::dataHome(), dirs, program);
}

QString UserFileManagerActions::thunarFile() const {
  return m_configHome + QStringLiteral("/Thunar/uca.xml");
}

// The title is the file name because Nautilus shows a script under its file name. The lines in
// scripts-accels name the script by the same title, so the two have to change together.
QString UserFileManagerActions::nautilusScript() const {
  return m_dataHome + QStringLiteral("/nautilus/scripts/") + kTitle;
}

QString UserFileManagerActions::nautilusAccels() const {
  return m_configHome + QStringLiteral("/nautilus/scripts-accels");
}

QString UserFileManagerActions::thunarAccels() const {
  return m_configHome + QStringLiteral("/Thunar/accels.scm");
}

// The actions must be added first: bindKeys() looks on disk for our action and script, and would
// skip a file manager that does not have them yet. The two reports are then joined, actions before
// keys.
UserFileManagerActions::Report UserFileManagerActions::install() const {
  Report report = addActions();
  const Report keys = bindKeys();
  report.done << keys.done;
  report.problems << keys.problems;
  return report;
}

// The keys are cleared as well as the entries, so no shortcut is left pointing at something that
// is gone. A problem in one step is noted in the report and the next step still runs.
UserFileManagerActions::Report UserFileManagerActions::remove() const {
  Report report = unbindKeys();
  removeThunar(report);
  removeNautilus(report);
  return report;
}

UserFileManagerActions::Report UserFileManagerActions::addActions() const {
  Report report;
  installThunar(report);
  installNautilus(report);
  return report;
}

// Each file manager is checked on its own. With the Thunar action present but no Nautilus script,
// only Thunar's key file is touched, and with neither the report stays empty.
UserFileManagerActions::Report UserFileManagerActions::bindKeys() const {
  Report report;
  if (thunarHasOurs()) bindThunarKey(report);
  if (isOurScript(nautilusScript())) bindNautilusKey(report);
  return report;
}

// Unlike bindKeys(), this does not ask whether the action or script is still there, so a key line
// left behind after the user deleted the entry by hand is removed too.
UserFileManagerActions::Report UserFileManagerActions::unbindKeys() const {
  Report report;
  unbindThunarKey(report);
  unbindNautilusKey(report);
  return report;
}

namespace {

// The line that gives our script its key, exactly as we write it.
QByteArray accelLine() {
  // The form is key, one space, script name. bindNautilusKey() appends this line and
  // unbindNautilusKey() looks for the same text, so changing the key or title here leaves lines
  // written earlier unmatched.
  return (UserFileManagerActions::kNautilusKey + QLatin1Char(' ') + UserFileManagerActions::kTitle)
      .toUtf8();
}

// The key and the script of each binding line, comments and blank lines left out.
QList<std::pair<QByteArray, QByteArray>> bindings(const QByteArray& text) {
  QList<std::pair<QByteArray, QByteArray>> out;
  for (const QByteArray& raw : text.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    // Only the first space separates, since script names may contain spaces: "F4 Copy to disk"
    // gives the key "F4" and the script "Copy to disk". A line with no space names no script and
    // is skipped.
    const qsizetype space = line.indexOf(' ');
    if (space < 0) continue;
    out.append({line.left(space), line.mid(space + 1).trimmed()});
  }
  return out;
}

}  // namespace

// Adds our line to the end of scripts-accels unless the script already has a key or our key is
// taken. In both of those cases the file is not written.
void UserFileManagerActions::bindNautilusKey(Report& report) const {
  const std::expected<QString, QString> target = realTarget(nautilusAccels());
  if (!target) {
    report.problems << QCoreApplication::translate(
                           "emberpot::UserFileManagerActions",
                           "Nautilus: %1 Its script keys were left as they are.")
                           .arg(target.error());
    return;
  }
  const std::expected<QByteArray, QString> existing = readAll(*target);
  if (!existing) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                   "Nautilus: %1")
                           .arg(existing.error());
    return;
  }
  for (const auto& [key, script] : bindings(*existing)) {
    if (script == kTitle.toUtf8()) return;  // the user's key, or ours from before
    // The key belongs to another script, which keeps it. This goes to done and not to problems,
    // because nothing failed; UserActionsPort::bindKeys() depends on that to pass the explanation
    // on.
    if (key == kNautilusKey.toUtf8()) {
      report.done << QCoreApplication::translate(
                         "emberpot::UserFileManagerActions",
                         "Nautilus: %1 already runs “%2”; “%3” has no key there.")
                         .arg(kNautilusKey, QString::fromUtf8(script), kTitle);
      return;
    }
  }
  QByteArray bytes = *existing;
  // Without this, a last line lacking its line break would run into ours and spoil both bindings.
  // An empty file gets no leading blank line.
  if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += '\n';
  bytes += accelLine() + '\n';
  if (const auto written = writeAll(*target, bytes); !written) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                   "Nautilus: %1")
                           .arg(written.error());
    return;
  }
  report.done << QCoreApplication::translate(
                     "emberpot::UserFileManagerActions",
                     "Nautilus: %1 feeds the selected files to the cauldron (%2).")
                     .arg(kNautilusKey, *target);
}

// Problems in finding or reading the file are passed over silently; only a failed write is
// reported. A missing file reads as empty and ends here, so removal does not create one.
void UserFileManagerActions::unbindNautilusKey(Report& report) const {
  const std::expected<QString, QString> target = realTarget(nautilusAccels());
  if (!target) return;
  const std::expected<QByteArray, QString> existing = readAll(*target);
  if (!existing || existing->isEmpty()) return;
  // Only the line we wrote goes; a key the user chose for the script stays theirs.
  QList<QByteArray> lines = existing->split('\n');
  const qsizetype before = lines.size();
  // Surrounding blanks are ignored in the comparison, so an indented copy or one ending in a
  // carriage return goes as well, as do repeated copies.
  lines.removeIf([](const QByteArray& line) { return line.trimmed() == accelLine(); });
  // The same count means that none of the lines was ours: the file is not rewritten and no success
  // is claimed.
  if (lines.size() == before) return;
  // Splitting and joining at the same character keeps the other lines byte for byte, including the
  // final line break: "a\nours\n" splits into "a", "ours" and "", and joins back to "a\n".
  if (const auto written = writeAll(*target, lines.join('\n')); !written) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                   "Nautilus: %1")
                           .arg(written.error());
    return;
  }
  report.done << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                             "Nautilus: %1 no longer feeds the cauldron.")
                     .arg(kNautilusKey);
}

// Looks for our id as plain bytes, without parsing the XML. A file that cannot be resolved or read
// counts as not having the action.
bool UserFileManagerActions::thunarHasOurs() const {
  const std::expected<QString, QString> target = realTarget(thunarFile());
  if (!target) return false;
  const std::expected<QByteArray, QString> existing = readAll(*target);
  return existing && existing->contains(kThunarId.toUtf8());
}

// One of the two file managers having the entry is enough. The script is checked first, so
// Thunar's file is read only when there is no script of ours.
bool UserFileManagerActions::installed() const {
  return isOurScript(nautilusScript()) || thunarHasOurs();
}

namespace {

// Puts `rewritten`, the new text of Thunar's file `target`, in its place; says in `problems` why
// the text could not be made or written, and is false then.
bool writeThunarFile(const QString& target, const std::expected<QByteArray, QString>& rewritten,
                     QStringList& problems) {
  // Taking the result with its error lets callers pass on what ThunarAccels or ThunarActions
  // returned unchecked. Text that could not be made is reported here and nothing is written.
  if (!rewritten) {
    problems << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                            "Thunar: %1 was left as it is, because %2.")
                    .arg(target, rewritten.error());
    return false;
  }
  if (const auto written = writeAll(target, *rewritten); !written) {
    problems << QCoreApplication::translate("emberpot::UserFileManagerActions", "Thunar: %1")
                    .arg(written.error());
    return false;
  }
  return true;
}

// Binding, unbinding and keysBound() all take the path and key from here, so they agree on which
// line is ours.
ThunarAccels::Binding thunarBinding() {
  return {ThunarAccels::actionPath(UserFileManagerActions::kThunarId),
          UserFileManagerActions::kThunarKey};
}

// Gives an empty text for a missing file, as readAll() does, and an error for a link that
// realTarget() refuses.
std::expected<QByteArray, QString> readThrough(const QString& path) {
  const std::expected<QString, QString> target = realTarget(path);
  if (!target) return std::unexpected(target.error());
  return readAll(*target);
}

}  // namespace

// True when our entry in at least one file manager has a key, whichever key that is: one the user
// picked counts as much as ours. A key line without its action or script does not count, and a key
// file that cannot be read or parsed is taken as having none.
bool UserFileManagerActions::keysBound() const {
  if (thunarHasOurs()) {
    const std::expected<QByteArray, QString> accels = readThrough(thunarAccels());
    // A failed read is carried over as an error of the same type, so the single test of parsed
    // below covers both failing to read and failing to parse.
    const auto parsed = accels ? ThunarAccels::bindings(*accels) : std::unexpected(accels.error());
    if (parsed) {
      for (const ThunarAccels::Binding& binding : *parsed) {
        if (binding.path == thunarBinding().path && !binding.key.isEmpty()) return true;
      }
    }
  }
  if (isOurScript(nautilusScript())) {
    const std::expected<QByteArray, QString> accels = readThrough(nautilusAccels());
    if (accels) {
      for (const auto& [key, script] : bindings(*accels)) {
        if (script == kTitle.toUtf8()) return true;
      }
    }
  }
  return false;
}

// Four outcomes for a readable file: our action already has a key, it has a line with an empty
// key, another action holds our key, or the key is free. Only the last one writes.
void UserFileManagerActions::bindThunarKey(Report& report) const {
  const std::expected<QString, QString> target = realTarget(thunarAccels());
  if (!target) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                   "Thunar: %1 Its keys were left as they are.")
                           .arg(target.error());
    return;
  }
  const std::expected<QByteArray, QString> existing = readAll(*target);
  if (!existing) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions", "Thunar: %1")
                           .arg(existing.error());
    return;
  }
  const auto parsed = ThunarAccels::bindings(*existing);
  if (!parsed) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                   "Thunar: %1 was left as it is, because %2.")
                           .arg(*target, parsed.error());
    return;
  }
  const ThunarAccels::Binding ours = thunarBinding();
  // A later line wins in GTK's map, so the last word on each path counts.
  QString oursNow;
  // Needed beside oursNow because an empty key has two meanings: without a line the action has not
  // had a key yet and may get one, while a line with an empty key is a choice to be respected.
  bool hasLine = false;
  QString keyHolder;
  for (const ThunarAccels::Binding& binding : *parsed) {
    if (binding.path == ours.path) {
      hasLine = true;
      oursNow = binding.key;
    }
  }
  if (hasLine && !oursNow.isEmpty()) return;  // the user's key, or ours from before
  if (hasLine) {
    // The user took the key away from it on purpose.
    report.done << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                               "Thunar: “%1” has no key, as you chose.")
                       .arg(kTitle);
    return;
  }
  // Our own path has no line by now, so a holder found here is some other action. With our key as
  // K, the lines "A has K" then "A has J" set the holder to A and then clear it, leaving K free;
  // "A has K" then "B has J" leaves A as the holder.
  for (const ThunarAccels::Binding& binding : *parsed) {
    if (binding.key == ours.key)
      keyHolder = binding.path;
    else if (keyHolder == binding.path)
      keyHolder.clear();
  }
  if (!keyHolder.isEmpty()) {
    report.done << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                               "Thunar: %1 already runs %2; “%3” has no key there.")
                       .arg(ours.key, keyHolder, kTitle);
    return;
  }
  if (!writeThunarFile(*target, ThunarAccels::withBinding(*existing, ours), report.problems))
    return;
  report.done
      << QCoreApplication::translate(
             "emberpot::UserFileManagerActions",
             "Thunar: %1 feeds the selected files to the cauldron once Thunar starts again (%2).")
             .arg(ours.key, *target);
}

// Follows unbindNautilusKey() in staying silent when the file cannot be resolved or read, or is
// empty.
void UserFileManagerActions::unbindThunarKey(Report& report) const {
  const std::expected<QString, QString> target = realTarget(thunarAccels());
  if (!target) return;
  const std::expected<QByteArray, QString> existing = readAll(*target);
  if (!existing || existing->isEmpty()) return;
  const std::expected<QByteArray, QString> without =
      ThunarAccels::withoutBinding(*existing, thunarBinding());
  // Unchanged text means there was no binding to take out, so neither a write nor a message
  // follows. An error is let through on purpose: writeThunarFile() reports it.
  if (without && *without == *existing) return;
  if (!writeThunarFile(*target, without, report.problems)) return;
  report.done << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                             "Thunar: %1 no longer feeds the cauldron.")
                     .arg(kThunarKey);
}

namespace {

// Turns reports into the plain lists of messages that the interface returns. It owns its
// UserFileManagerActions, which keeps only paths and reads the files anew on each call, so changes
// made outside the program are seen.
class UserActionsPort final : public FileManagerActions {
 public:
  explicit UserActionsPort(UserFileManagerActions actions) : m_actions(std::move(actions)) {}
  bool installed() const override { return m_actions.installed(); }
  // Calls addActions() and not UserFileManagerActions::install(), so no key is bound here; through
  // this interface that takes a separate call to bindKeys().
  QStringList install() override { return m_actions.addActions().problems; }
  bool keysBound() const override { return m_actions.keysBound(); }
  QStringList bindKeys() override {
    // If both file managers have our key taken by something else, the report has no problems, yet
    // keysBound() is still false. The done messages, which name the holders, are then returned so
    // the caller has something to show. If one of the two did get a key, the list of problems is
    // returned, empty.
    const UserFileManagerActions::Report report = m_actions.bindKeys();
    // Nothing failed yet no key is there: keys of the user's stand in the way; say whose.
    if (report.ok() && !m_actions.keysBound()) return report.done;
    return report.problems;
  }
  QStringList unbindKeys() override { return m_actions.unbindKeys().problems; }

 private:
  UserFileManagerActions m_actions;
};

}  // namespace

std::unique_ptr<FileManagerActions> userFileManagerActions(const QString& program) {
  return std::make_unique<UserActionsPort>(UserFileManagerActions::forUser(program));
}

// Merges our action into the user's uca.xml. The file is written back only if it could be read and
// the merge succeeded, so existing custom actions are not lost to a file that is not understood.
void UserFileManagerActions::installThunar(Report& report) const {
  const std::expected<QString, QString> target = realTarget(thunarFile());
  if (!target) {
    report.problems << QCoreApplication::translate(
                           "emberpot::UserFileManagerActions",
                           "Thunar: %1 Its custom actions were left as they are.")
                           .arg(target.error());
    return;
  }
  // Not const, because the system's text may take its place below. Whatever it ends up holding,
  // the result is written to the user's file; the system's file is only read.
  std::expected<QByteArray, QString> existing = readAll(*target);
  if (!existing) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions", "Thunar: %1")
                           .arg(existing.error());
    return;
  }
  if (existing->trimmed().isEmpty()) {
    // Without a file of their own, users see the system's actions ("Open Terminal Here"…);
    // ours joins those rather than hiding them.
    for (const QString& dir : m_configDirs) {
      std::expected<QByteArray, QString> system = readAll(dir + QStringLiteral("/Thunar/uca.xml"));
      // The first folder with a usable file wins, in the order of m_configDirs. One that is
      // missing, blank or not well formed is passed over, since starting from it would add nothing
      // or make the merge fail. If none is usable, the merge starts from the user's blank text.
      if (system && !system->trimmed().isEmpty() && ThunarActions::wellFormed(*system)) {
        existing = system;
        break;
      }
    }
  }
  ThunarActions::Action action;
  // This id, not the title, is what identifies the action later: thunarHasOurs() searches for it,
  // removeThunar() removes by it, and thunarBinding() builds the key's path from it.
  action.uniqueId = kThunarId;
  action.name = kTitle;
  action.description = QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                   "Put the selected items in the cauldron");
  action.icon = QStringLiteral("org.emberpot.Emberpot");
  // The program path is quoted because it may contain spaces or characters special to the shell.
  // %F stays outside the quotes: it is the code Thunar replaces with the paths of all selected
  // items.
  action.command = SelfCommand::shellQuoted(m_program) + QStringLiteral(" %F");
  const std::expected<QByteArray, QString> merged = ThunarActions::withAction(*existing, action);
  if (!merged) {
    report.problems
        << QCoreApplication::translate(
               "emberpot::UserFileManagerActions",
               "Thunar: %1 was left as it is, because %2. Repair it or move it away, then run "
               "emberpot --install-file-manager-actions again.")
               .arg(*target, merged.error());
    return;
  }
  if (const auto written = writeAll(*target, *merged); !written) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions", "Thunar: %1")
                           .arg(written.error());
    return;
  }
  report.done << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                             "Thunar: “%1” is among the custom actions in %2.")
                     .arg(kTitle, *target);
}

void UserFileManagerActions::installNautilus(Report& report) const {
  const QString path = nautilusScript();
  // A file of the user's that happens to have our title is not overwritten. A script that carries
  // our mark goes on to be written afresh, which is how a changed program path gets in.
  if (lexists(path) && !isOurScript(path)) {
    report.problems << QCoreApplication::translate(
                           "emberpot::UserFileManagerActions",
                           "Nautilus: %1 is not Emberpot’s; it was left alone.")
                           .arg(path);
    return;
  }
  // Nautilus runs scripts in the shown folder with the selected names as arguments.
  const QByteArray script = "#!/bin/sh\n" + kScriptMark + "\nexec " +
                            SelfCommand::shellQuoted(m_program).toUtf8() + " -- \"$@\"\n";
  // In the script just built, "--" ends the options, so a selected file named "-x" is taken as a
  // file, and the quoted "$@" keeps "a b.txt" as one argument. The mark stands on the second line
  // because "#!" must be the first two bytes of the file.
  if (const auto written = writeAll(path, script); !written) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                   "Nautilus: %1")
                           .arg(written.error());
    return;
  }
  // A newly created file has no execute permission, and Nautilus offers only executable files as
  // scripts. These flags amount to mode 0755. This has to follow writeAll(), which puts a new file
  // in place.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                  QFile::ExeOther);
  report.done << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                             "Nautilus: “%1” is among the scripts (%2).")
                     .arg(kTitle, path);
}

void UserFileManagerActions::removeThunar(Report& report) const {
  const std::expected<QString, QString> target = realTarget(thunarFile());
  if (!target) {
    report.problems << QCoreApplication::translate(
                           "emberpot::UserFileManagerActions",
                           "Thunar: %1 Its custom actions were left as they are.")
                           .arg(target.error());
    return;
  }
  const std::expected<QByteArray, QString> existing = readAll(*target);
  if (!existing) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions", "Thunar: %1")
                           .arg(existing.error());
    return;
  }
  // Taken out by id, so the action is found even if the user has renamed it in Thunar.
  const std::expected<QByteArray, QString> without =
      ThunarActions::withoutAction(*existing, kThunarId);
  // Nothing of ours was there, so the file keeps its exact bytes and date. A parse error falls
  // through to writeThunarFile(), which puts it among the problems.
  if (without && *without == *existing) return;
  if (!writeThunarFile(*target, without, report.problems)) return;
  report.done << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                             "Thunar: “%1” was taken out of %2.")
                     .arg(kTitle, *target);
}

// No script is the wished-for state and passes without a message. A file lacking our mark is
// reported and kept, the same rule installNautilus() follows before writing.
void UserFileManagerActions::removeNautilus(Report& report) const {
  const QString path = nautilusScript();
  if (!lexists(path)) return;
  if (!isOurScript(path)) {
    report.problems << QCoreApplication::translate(
                           "emberpot::UserFileManagerActions",
                           "Nautilus: %1 is not Emberpot’s; it was left alone.")
                           .arg(path);
    return;
  }
  // Deletes only the script itself; the nautilus/scripts folder stays, even if the install created
  // it, as the user may keep other scripts there.
  if (!QFile::remove(path)) {
    report.problems << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                                   "Nautilus: %1 cannot be removed.")
                           .arg(path);
    return;
  }
  report.done << QCoreApplication::translate("emberpot::UserFileManagerActions",
                                             "Nautilus: the script %1 was removed.")
                     .arg(path);
}

}  // namespace emberpot
