#pragma once

#include <QHash>
#include <QVariant>
#include <cerrno>
#include <cstring>

#include "platform/Defaults.h"
#include "platform/WriteBatch.h"

namespace emberpot {

// An in-memory defaults database for tests. Values keep their exact types; `setRaw` stores any
// variant, so tests can plant values of the wrong type. It stands in for a file: batches and
// failed writes behave as they do for SettingsDefaults, and fileWrites() counts the writes the
// file would have taken.
class MemoryDefaults final : public Defaults {
 public:
  bool contains(const QString& key) const override { return m_values.contains(key); }
  std::optional<qint64> integer(const QString& key) const override;
  std::optional<bool> boolean(const QString& key) const override;
  std::optional<QString> string(const QString& key) const override;
  std::optional<QByteArray> data(const QString& key) const override;

  bool setInteger(const QString& key, qint64 value) override { return put(key, qlonglong(value)); }
  bool setBoolean(const QString& key, bool value) override { return put(key, value); }
  bool setString(const QString& key, const QString& value) override { return put(key, value); }
  bool setData(const QString& key, const QByteArray& value) override { return put(key, value); }
  bool remove(const QString& key) override;
  // Neither a write nor a write of the file.
  void discard(const QString& key) override { m_values.remove(key); }

  void beginBatch() override { m_batch.begin(); }
  bool endBatch() override { return m_batch.end(); }
  void setWriteFailureHandler(WriteFailureHandler handler) override {
    m_batch.setFailureHandler(std::move(handler));
  }

  void setRaw(const QString& key, const QVariant& value) { m_values.insert(key, value); }
  QVariant raw(const QString& key) const { return m_values.value(key); }
  bool isEmpty() const { return m_values.isEmpty(); }
  QStringList keys() const { return m_values.keys(); }
  // Every set and remove call, batched or not.
  int writes() const { return m_writes; }
  // Writes of the "file": one per unbatched change, one per outermost batch with changes.
  int fileWrites() const { return m_batch.writes(); }
  // Makes every following write fail without keeping the value, as a store that lost it would.
  void setFailing(bool failing) { m_failing = failing; }
  // Makes the "file" refuse writes, as a full disk would: values stay in memory, writes return
  // false and the failure handler is told.
  void setFailWrites(bool fail) { m_failWrites = fail; }

 private:
  bool put(const QString& key, const QVariant& value);

  QHash<QString, QVariant> m_values;
  int m_writes = 0;
  bool m_failing = false;
  bool m_failWrites = false;
  WriteBatch m_batch{
      QStringLiteral("memory"),
      [this] { return m_failWrites ? QString::fromLocal8Bit(std::strerror(ENOSPC)) : QString(); }};
};

}  // namespace emberpot
