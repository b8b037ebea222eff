#pragma once

#include "platform/Defaults.h"

#include <QSettings>
#include <memory>

namespace emberpot {

// Defaults kept in a QSettings file (on Linux ~/.config/Emberpot/Emberpot.conf, INI format).
// INI stores text, so typed reads also accept the text form a value takes after a round trip.
class SettingsDefaults final : public Defaults {
 public:
  // The application's own file, located through XDG_CONFIG_HOME.
  SettingsDefaults();
  // A file at an explicit path (tests, tools).
  explicit SettingsDefaults(const QString& fileName);

  bool contains(const QString& key) const override;
  std::optional<qint64> integer(const QString& key) const override;
  std::optional<bool> boolean(const QString& key) const override;
  std::optional<QString> string(const QString& key) const override;
  std::optional<QByteArray> data(const QString& key) const override;

  bool setInteger(const QString& key, qint64 value) override;
  bool setBoolean(const QString& key, bool value) override;
  bool setString(const QString& key, const QString& value) override;
  bool setData(const QString& key, const QByteArray& value) override;
  bool remove(const QString& key) override;

  QString fileName() const;

 private:
  bool write(const QString& key, const QVariant& value);

  std::unique_ptr<QSettings> m_settings;
};

}  // namespace emberpot
