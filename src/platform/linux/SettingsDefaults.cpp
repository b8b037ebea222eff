#include "platform/linux/SettingsDefaults.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>

#include "platform/linux/RegularFile.h"
#include "platform/linux/SystemErrors.h"

namespace emberpot {

namespace {

// The lock keeps us from interleaving with another QSettings user of the file (an older Emberpot,
// a settings tool). A write never waits long for it: on the main thread a wait is a frozen
// window, and a write that fails is reported and retried with the next one, losing nothing.
constexpr int kLockWaitMs = 200;
// Anyone holds the lock only while writing, for milliseconds; an older lock was left behind by a
// program that died, even when its process id now names a live process.
constexpr int kStaleLockMs = 10'000;

QString orUnknown(const QString& reason) {
  return reason.isEmpty()
             ? QCoreApplication::translate("emberpot::SettingsDefaults", "Unknown error")
             : reason;
}

}  // namespace

SettingsDefaults::SettingsDefaults() : SettingsDefaults(userFileName()) {}

QString SettingsDefaults::userFileName() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Emberpot/Emberpot.conf");
}

SettingsDefaults::Stamp SettingsDefaults::Stamp::of(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool SettingsDefaults::Stamp::operator==(const Stamp& other) const {
  const auto same = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  return device == other.device && inode == other.inode && size == other.size &&
         same(modified, other.modified) && same(changed, other.changed);
}

SettingsDefaults::SettingsDefaults(const QString& fileName)
    : m_fileName(QFileInfo(fileName).absoluteFilePath()),
      m_batch(m_fileName, [this] { return writeFile(); }) {
  load();
}

SettingsDefaults::~SettingsDefaults() {
  // Quietly: whoever would be told may be gone by now.
  if (m_batch.unstored()) writeFile();
}

bool SettingsDefaults::isOwnKey(const QString& key) {
  static const QLatin1String prefixes[] = {QLatin1String("ledger."), QLatin1String("settings."),
                                           QLatin1String("dockTile.")};
  static const QLatin1String keys[] = {
      QLatin1String("progression"),       QLatin1String("onboarded"),
      QLatin1String("debugMenu"),         QLatin1String("onboardingPage"),
      QLatin1String("folderAccessAsked"), QLatin1String("Emberpot")};
  for (const QLatin1String& p : prefixes)
    if (key.startsWith(p)) return true;
  for (const QLatin1String& k : keys)
    if (key == k) return true;
  return false;
}

void SettingsDefaults::load() {
  struct stat st {};
  const std::expected<QByteArray, RegularFile::Problem> text =
      RegularFile::read(m_fileName, kMaxFileBytes, RegularFile::Links::follow, &st);
  if (!text) {
    if (!text.error().absent()) m_unreadable = text.error().reason();
    return;
  }
  m_seen = Stamp::of(st);
  m_ini = IniFile::parse(*text);
  // The file is ours to keep small: other programs' keys (or junk) would otherwise make every
  // write, and the main thread with it, as slow as the file is large. Small ones are kept as
  // they were; past the budget, the ones that do not fit are left out of the next write.
  m_ini.limitOthers(&SettingsDefaults::isOwnKey, kForeignBudget);
}

bool SettingsDefaults::isOurs(const QString& key) const {
  return isOwnKey(key) || m_touched.contains(key);
}

bool SettingsDefaults::contains(const QString& key) const { return m_ini.contains(key); }

std::optional<qint64> SettingsDefaults::integer(const QString& key) const {
  const QVariant v = m_ini.value(key);
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
      return v.toLongLong();
    case QMetaType::QString: {
      bool ok = false;
      const qint64 n = v.toString().toLongLong(&ok);
      if (ok) return n;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<bool> SettingsDefaults::boolean(const QString& key) const {
  const QVariant v = m_ini.value(key);
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    if (s == QLatin1String("true")) return true;
    if (s == QLatin1String("false")) return false;
  }
  return std::nullopt;
}

std::optional<QString> SettingsDefaults::string(const QString& key) const {
  const QVariant v = m_ini.value(key);
  if (v.typeId() == QMetaType::QString) return v.toString();
  return std::nullopt;
}

std::optional<QByteArray> SettingsDefaults::data(const QString& key) const {
  const QVariant v = m_ini.value(key);
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  return std::nullopt;
}

bool SettingsDefaults::set(const QString& key, const QVariant& value) {
  m_touched.insert(IniFile::normalizedKey(key));
  m_ini.setValue(key, value);
  return m_batch.changed();
}

bool SettingsDefaults::setInteger(const QString& key, qint64 value) {
  return set(key, QVariant::fromValue<qlonglong>(value));
}
bool SettingsDefaults::setBoolean(const QString& key, bool value) { return set(key, value); }
bool SettingsDefaults::setString(const QString& key, const QString& value) {
  return set(key, value);
}
bool SettingsDefaults::setData(const QString& key, const QByteArray& value) {
  return set(key, value);
}

bool SettingsDefaults::remove(const QString& key) {
  const QString k = IniFile::normalizedKey(key);
  m_touched.insert(k);
  const QString below = k + u'/';
  for (const QString& other : m_ini.keys())
    if (other.startsWith(below)) m_touched.insert(other);
  // Removing what is not there changes nothing, unless earlier changes still wait for a write.
  if (!m_ini.remove(key) && !m_batch.unsaved()) return true;
  return m_batch.changed();
}

void SettingsDefaults::discard(const QString& key) {
  // Only memory changes: the junk stays out of whichever write comes next.
  if (m_ini.removeOne(key)) m_touched.insert(IniFile::normalizedKey(key));
}

QString SettingsDefaults::writeFile() {
  if (m_unreadable) {
    return QCoreApplication::translate("emberpot::SettingsDefaults",
                                       "%1 (it could not be read, so it is left as it is)")
        .arg(*m_unreadable);
  }
  QDir().mkpath(QFileInfo(m_fileName).absolutePath());
  // As QSettings does, leave a file alone that was made read-only.
  if (::access(QFile::encodeName(m_fileName).constData(), W_OK) != 0 && errno != ENOENT)
    return errnoText(errno);

  const QString lockName = m_fileName + QStringLiteral(".lock");
  // QLockFile reads a lock file it finds, and a FIFO there would hold it for good.
  if (const auto free = RegularFile::checkReplaceable(lockName); !free) {
    return QCoreApplication::translate("emberpot::SettingsDefaults", "“%1” is not a regular file")
        .arg(QFileInfo(lockName).fileName());
  }
  QLockFile lock(lockName);
  lock.setStaleLockTime(kStaleLockMs);
  if (!lock.tryLock(kLockWaitMs) && lock.error() == QLockFile::LockFailedError) {
    return QCoreApplication::translate("emberpot::SettingsDefaults",
                                       "“%1” is held by another program or is in the way")
        .arg(QFileInfo(lock.fileName()).fileName());
  }
  // Any other lock error means the folder takes no new files (full, read-only): nobody else can
  // take the lock either, and the write below fails with the precise reason.
  if (const QString why = takeOthersFromDisk(); !why.isEmpty()) return why;

  QSaveFile file(m_fileName);
  // Unbuffered, so that every failed write shows here: a buffered one that fails while flushing
  // at commit() would still replace the file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return orUnknown(file.errorString());
  const QByteArray text = m_ini.serialize();
  if (file.write(text) != text.size()) return orUnknown(file.errorString());
  // commit() ignores a failing fsync; some file systems report a full disk only there.
  if (::fsync(file.handle()) != 0) return errnoText(errno);
  if (!file.commit()) return orUnknown(file.errorString());
  struct stat st {};
  if (::stat(QFile::encodeName(m_fileName).constData(), &st) == 0)
    m_seen = Stamp::of(st);
  else
    m_seen.reset();
  return {};
}

QString SettingsDefaults::takeOthersFromDisk() {
  const auto ours = [this](const QString& key) { return isOurs(key); };
  struct stat st {};
  const std::expected<UnixFd, RegularFile::Problem> fd =
      RegularFile::open(QFile::encodeName(m_fileName), RegularFile::Links::follow, &st);
  if (!fd) {
    if (!fd.error().absent()) return fd.error().reason();
    // Taken away: nobody else's keys are left to keep.
    if (m_seen) m_ini.adoptOthers(IniFile(), ours);
    m_seen.reset();
    return {};
  }
  if (m_seen && *m_seen == Stamp::of(st)) return {};
  const std::expected<QByteArray, RegularFile::Problem> text =
      RegularFile::readAll(*fd, kMaxFileBytes);
  if (!text) return text.error().reason();
  m_ini.adoptOthers(IniFile::parse(*text), ours);
  m_ini.limitOthers(ours, kForeignBudget);
  m_seen = Stamp::of(st);
  return {};
}

}  // namespace emberpot
