#include "platform/linux/XdgAutostart.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/linux/RegularFile.h"
#include "platform/linux/SelfCommand.h"
#include "platform/linux/SystemErrors.h"
#include "platform/linux/XdgDirs.h"

namespace emberpot {

namespace {

// Whether the entry at `path` asks to be started: a regular file, not switched off by its keys.
// Anything else in its place (a FIFO) starts nothing, and reading it must not wait.
bool entryStarts(const QString& path) {
  constexpr qsizetype kMaxEntryBytes = 1024 * 1024;
  const std::expected<QByteArray, RegularFile::Problem> text =
      RegularFile::read(path, kMaxEntryBytes);
  if (!text) return false;
  bool inMainGroup = false;
  for (const QByteArray& raw : text->split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith('[')) {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inMainGroup) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) continue;
    const QByteArray key = line.left(eq).trimmed();
    const QByteArray value = line.mid(eq + 1).trimmed();
    if (key == "Hidden" && value == "true") return false;
    if (key == "X-GNOME-Autostart-enabled" && value == "false") return false;
  }
  return true;
}

// The user's entry may be written or removed when it is a file, a link (replaced, never
// written through) or absent. Anything else there was put by someone else and is left alone.
std::expected<void, QString> replaceable(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode) ||
      S_ISLNK(st.st_mode))
    return {};
  return std::unexpected(
      QCoreApplication::translate("emberpot::XdgAutostart", "%1 is not a regular file").arg(path));
}

std::expected<void, QString> write(const QString& path, const QByteArray& bytes) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder))
    return std::unexpected(
        QCoreApplication::translate("emberpot::XdgAutostart", "the folder %1 cannot be created")
            .arg(folder));
  // A link here is replaced by the entry, never written through.
  if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
    return std::unexpected(
        QCoreApplication::translate("emberpot::XdgAutostart", "%1 cannot be replaced").arg(path));
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return std::unexpected(
        QCoreApplication::translate("emberpot::XdgAutostart", "%1 cannot be written: %2")
            .arg(path, file.errorString()));
  }
  return {};
}

std::unexpected<QString> failure(const QString& reason) {
  return std::unexpected(
      QCoreApplication::translate("emberpot::XdgAutostart",
                                  "Emberpot can't change whether it starts at login: %1.")
          .arg(reason));
}

}  // namespace

XdgAutostart::XdgAutostart(QString configHome, QStringList configDirs, QString program,
                           QObject* parent)
    : LoginItem(parent),
      m_configHome(std::move(configHome)),
      m_configDirs(std::move(configDirs)),
      m_program(std::move(program)) {}

std::unique_ptr<XdgAutostart> XdgAutostart::forUser(const QString& program, QObject* parent) {
  const QString home = XdgDirs::configHome();
  const QStringList dirs = XdgDirs::configDirs();
  return std::make_unique<XdgAutostart>(home, dirs, program, parent);
}

QString XdgAutostart::entryPath() const {
  return m_configHome + QStringLiteral("/autostart/") + kFileName;
}

QByteArray XdgAutostart::entry(const QString& program) {
  // Exec quoting first, then the key file's own escaping of backslashes.
  QString exec = SelfCommand::execQuoted(program) + QStringLiteral(" --autostart");
  exec.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  // TryExec names the program itself, so that runners skip the entry once it is uninstalled.
  QString tryExec = program;
  tryExec.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
      .replace(QLatin1Char('\n'), QLatin1String("\\n"))
      .replace(QLatin1Char('\t'), QLatin1String("\\t"))
      .replace(QLatin1Char('\r'), QLatin1String("\\r"));
  if (tryExec.startsWith(QLatin1Char(' '))) tryExec.replace(0, 1, QLatin1String("\\s"));
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Emberpot\n"
         "Comment=The cauldron tile, ready for files from the moment you log in\n"
         "Exec=" +
         exec.toUtf8() +
         "\n"
         "TryExec=" +
         tryExec.toUtf8() +
         "\n"
         "Icon=org.emberpot.Emberpot\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

QString XdgAutostart::decidingEntry() const {
  // A dangling link of the user's decides too; it cannot be opened, so it counts as off.
  if (lexists(entryPath())) return entryPath();
  for (const QString& dir : m_configDirs) {
    const QString path = dir + QStringLiteral("/autostart/") + kFileName;
    if (QFileInfo::exists(path)) return path;
  }
  return {};
}

// An entry that is itself switched off does not count, since it would start nothing once the
// user's own is gone.
bool XdgAutostart::systemEntryExists() const {
  for (const QString& dir : m_configDirs) {
    const QString path = dir + QStringLiteral("/autostart/") + kFileName;
    if (QFileInfo::exists(path) && entryStarts(path)) return true;
  }
  return false;
}

bool XdgAutostart::isEnabled() const {
  const QString path = decidingEntry();
  return !path.isEmpty() && entryStarts(path);
}

std::expected<void, QString> XdgAutostart::setEnabled(bool enabled) {
  if (const auto free = replaceable(entryPath()); !free) return failure(free.error());
  const bool before = isEnabled();
  if (enabled) {
    if (auto written = write(entryPath(), entry(m_program)); !written)
      return failure(written.error());
  } else if (systemEntryExists()) {
    // A system-wide entry is switched off for this user by one of their own that hides it.
    if (auto written =
            write(entryPath(), "[Desktop Entry]\nType=Application\nName=Emberpot\nHidden=true\n");
        !written) {
      return failure(written.error());
    }
  } else if (lexists(entryPath()) && !QFile::remove(entryPath())) {
    return failure(QCoreApplication::translate("emberpot::XdgAutostart", "%1 cannot be removed")
                       .arg(entryPath()));
  }
  if (isEnabled() != before) emit enabledChanged(isEnabled());
  return {};
}

}  // namespace emberpot
