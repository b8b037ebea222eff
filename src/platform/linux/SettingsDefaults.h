#pragma once

#include <optional>

#include "platform/Defaults.h"
#include "platform/WriteBatch.h"
#include "platform/linux/IniFile.h"

namespace emberpot {

// Defaults kept in an INI file that QSettings (IniFormat) reads and writes alike; on Linux
// ~/.config/Emberpot/Emberpot.conf. The file is read once, here; reads are served from memory
// and every write stores the whole file in one pass, through a temporary file that replaces the
// old one only once it is completely written. INI stores text, so typed reads also accept the
// text form a value takes after a round trip.
class SettingsDefaults final : public Defaults {
 public:
  // The application's own file, located through XDG_CONFIG_HOME.
  SettingsDefaults();
  // A file at an explicit path (tests, tools).
  explicit SettingsDefaults(const QString& fileName);
  // Makes one last attempt to store what a failed write left in memory only.
  ~SettingsDefaults() override;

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

  void beginBatch() override { m_batch.begin(); }
  bool endBatch() override { return m_batch.end(); }
  void setWriteFailureHandler(WriteFailureHandler handler) override {
    m_batch.setFailureHandler(std::move(handler));
  }

  QString fileName() const { return m_fileName; }
  // How many times the file was written (or a write was tried).
  int fileWrites() const { return m_batch.writes(); }

  // Keys other programs left in the file are kept up to this many bytes in all.
  static constexpr qsizetype kForeignBudget = 256 * 1024;
  // Whether Emberpot itself stores `key`.
  static bool isOwnKey(const QString& key);

 private:
  void load();
  bool set(const QString& key, const QVariant& value);
  // Empty when the file was written; else why not.
  QString writeFile();

  QString m_fileName;
  IniFile m_ini;
  // Why the file that is there could not be read; writing would lose what it holds.
  std::optional<QString> m_unreadable;
  WriteBatch m_batch;
};

}  // namespace emberpot
