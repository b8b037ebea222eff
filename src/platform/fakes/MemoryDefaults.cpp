/*
 * Keeps values as variants in a hash and answers a typed read only when the stored type fits,
 * without parsing text. A set or removal changes the hash first and then reports to the write
 * batch, which writes at once or when the outermost batch ends.
 */
#include "platform/fakes/MemoryDefaults.h"

namespace emberpot {

std::optional<qint64> MemoryDefaults::integer(const QString& key) const {
  const QVariant v = m_values.value(key);
  // `setInteger` stores a LongLong; Int is accepted too, for a plain int planted through `setRaw`.
  if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return v.toLongLong();
  return std::nullopt;
}

std::optional<bool> MemoryDefaults::boolean(const QString& key) const {
  const QVariant v = m_values.value(key);
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  return std::nullopt;
}

std::optional<QString> MemoryDefaults::string(const QString& key) const {
  const QVariant v = m_values.value(key);
  if (v.typeId() == QMetaType::QString) return v.toString();
  return std::nullopt;
}

std::optional<QByteArray> MemoryDefaults::data(const QString& key) const {
  const QVariant v = m_values.value(key);
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  return std::nullopt;
}

bool MemoryDefaults::put(const QString& key, const QVariant& value) {
  ++m_writes;
  // Fails before the hash or the batch is touched, so the failure handler is not called.
  if (m_failing) return false;
  m_values.insert(key, value);
  return m_batch.changed();
}

bool MemoryDefaults::remove(const QString& key) {
  ++m_writes;
  if (m_failing) return false;
  // Removing what is not there changes nothing, unless earlier changes still wait for a write.
  if (!m_values.remove(key) && !m_batch.unsaved()) return true;
  return m_batch.changed();
}

}  // namespace emberpot
