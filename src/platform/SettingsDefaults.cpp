/*
 * Keeps typed values in a QSettings store and turns its variants back into typed answers. An INI
 * file holds text, so a number or flag set in this process is read from memory with its own type,
 * but after a reload as a string; the integer and boolean getters accept both forms. Each write or
 * removal is synced at once, and its result is the store's status.
 */
#include "platform/SettingsDefaults.h"

namespace emberpot {

SettingsDefaults::SettingsDefaults()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Emberpot"),
                                             QStringLiteral("Emberpot"))) {}

SettingsDefaults::SettingsDefaults(const QString& fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

QString SettingsDefaults::fileName() const { return m_settings->fileName(); }

bool SettingsDefaults::contains(const QString& key) const { return m_settings->contains(key); }

// A stored 42 read back from the file arrives as the string "42" and is parsed; "42x" fails to
// parse and reads as absent, not as 0.
std::optional<qint64> SettingsDefaults::integer(const QString& key) const {
  const QVariant v = m_settings->value(key);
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
    // A missing key gives an invalid variant, which ends up here too.
    default:
      return std::nullopt;
  }
}

std::optional<bool> SettingsDefaults::boolean(const QString& key) const {
  const QVariant v = m_settings->value(key);
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    // Compared by hand because QVariant's own conversion would turn text such as "yes" into true.
    if (s == QLatin1String("true")) return true;
    if (s == QLatin1String("false")) return false;
  }
  return std::nullopt;
}

std::optional<QString> SettingsDefaults::string(const QString& key) const {
  const QVariant v = m_settings->value(key);
  if (v.typeId() == QMetaType::QString) return v.toString();
  return std::nullopt;
}

std::optional<QByteArray> SettingsDefaults::data(const QString& key) const {
  const QVariant v = m_settings->value(key);
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  return std::nullopt;
}

bool SettingsDefaults::write(const QString& key, const QVariant& value) {
  m_settings->setValue(key, value);
  // setValue() changes only memory; syncing before status() is what lets the result reflect the
  // write to disk.
  m_settings->sync();
  return m_settings->status() == QSettings::NoError;
}

bool SettingsDefaults::setInteger(const QString& key, qint64 value) {
  return write(key, QVariant::fromValue<qlonglong>(value));
}
bool SettingsDefaults::setBoolean(const QString& key, bool value) { return write(key, value); }
bool SettingsDefaults::setString(const QString& key, const QString& value) {
  return write(key, value);
}
bool SettingsDefaults::setData(const QString& key, const QByteArray& value) {
  return write(key, value);
}

bool SettingsDefaults::remove(const QString& key) {
  m_settings->remove(key);
  m_settings->sync();
  return m_settings->status() == QSettings::NoError;
}

}  // namespace emberpot
