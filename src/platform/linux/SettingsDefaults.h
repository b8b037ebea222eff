#pragma once

#include <sys/stat.h>

#include <QSet>
#include <optional>

#include "platform/Defaults.h"
#include "platform/WriteBatch.h"
#include "platform/linux/IniFile.h"

namespace emberpot {

// Defaults kept in an INI file that QSettings (IniFormat) reads and writes alike; on Linux
// ~/.config/Emberpot/Emberpot.conf. Reads are served from memory and every write stores the
// whole file in one pass, through a temporary file that replaces the old one only once it is
// completely written. What is ours (Emberpot's own keys, and any other set or removed here)
// is written from memory; every other key is taken from the file as it is at the write, so that
// what other programs add or change meanwhile is kept. INI stores text, so typed reads also
// accept the text form a value takes after a round trip. Only a regular file is read: anything
// else in its place (a FIFO) is unreadable, and is left as it is.
class SettingsDefaults final : public Defaults {
 public:
  // The application's own file, userFileName().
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
  void discard(const QString& key) override;

  void beginBatch() override { m_batch.begin(); }
  bool endBatch() override { return m_batch.end(); }
  void setWriteFailureHandler(WriteFailureHandler handler) override {
    m_batch.setFailureHandler(std::move(handler));
  }

  // Emberpot/Emberpot.conf in the XDG config folder.
  static QString userFileName();
  QString fileName() const { return m_fileName; }
  // Why the file that was there at the start could not be read; nothing is written to it then,
  // as writing would lose what it holds.
  std::optional<QString> unreadable() const { return m_unreadable; }
  // How many times the file was written (or a write was tried).
  int fileWrites() const { return m_batch.writes(); }

  // Keys other programs left in the file are kept up to this many bytes in all.
  static constexpr qsizetype kForeignBudget = 256 * 1024;
  // A larger file is not read: ours stay far smaller, and reading it would hold up the start.
  static constexpr qsizetype kMaxFileBytes = 256 * 1024 * 1024;
  // Whether Emberpot itself stores `key`.
  static bool isOwnKey(const QString& key);

 private:
  // Which version of the file was read or written: a file changed since has other stamps.
  struct Stamp {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;
    static Stamp of(const struct stat& st);
    bool operator==(const Stamp& other) const;
  };

  void load();
  bool set(const QString& key, const QVariant& value);
  bool isOurs(const QString& key) const;
  // Empty when the file was written; else why not.
  QString writeFile();
  // Brings in what other programs changed in the file since it was last read or written here;
  // empty when that worked (or nothing changed), else why the file cannot be read now.
  QString takeOthersFromDisk();

  QString m_fileName;
  IniFile m_ini;
  // Keys that are not Emberpot's own but were set or removed here, so are ours to write.
  QSet<QString> m_touched;
  std::optional<Stamp> m_seen;
  // Why the file that is there could not be read; writing would lose what it holds.
  std::optional<QString> m_unreadable;
  WriteBatch m_batch;
};

}  // namespace emberpot
