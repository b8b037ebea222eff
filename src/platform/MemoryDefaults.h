#pragma once

#include "platform/Defaults.h"

#include <QHash>
#include <QVariant>

namespace emberpot {

// An in-memory defaults database for tests. Values keep their exact types; `setRaw` stores any
// variant, so tests can plant values of the wrong type.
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

  void setRaw(const QString& key, const QVariant& value) { m_values.insert(key, value); }
  QVariant raw(const QString& key) const { return m_values.value(key); }
  bool isEmpty() const { return m_values.isEmpty(); }
  QStringList keys() const { return m_values.keys(); }
  int writes() const { return m_writes; }
  // Makes every following write fail, as a full disk would.
  void setFailing(bool failing) { m_failing = failing; }

 private:
  bool put(const QString& key, const QVariant& value);

  QHash<QString, QVariant> m_values;
  int m_writes = 0;
  bool m_failing = false;
};

}  // namespace emberpot
