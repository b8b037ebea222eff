#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace emberpot {

// The user's defaults database: small typed values per key. An absent key is distinct from a
// stored false or zero. A value of another type, or one that cannot be decoded, reads as absent.
// Outside a batch every write is on disk when the call returns, and a write that could not be
// stored returns false. A failed write still changes what reads return: memory keeps the truth,
// and the next write that succeeds stores everything. Main thread only.
class Defaults {
 public:
  virtual ~Defaults() = default;

  virtual bool contains(const QString& key) const = 0;
  virtual std::optional<qint64> integer(const QString& key) const = 0;
  virtual std::optional<bool> boolean(const QString& key) const = 0;
  virtual std::optional<QString> string(const QString& key) const = 0;
  virtual std::optional<QByteArray> data(const QString& key) const = 0;

  // Inside a batch these return true (the value is in memory); the outcome is endBatch()'s.
  virtual bool setInteger(const QString& key, qint64 value) = 0;
  virtual bool setBoolean(const QString& key, bool value) = 0;
  virtual bool setString(const QString& key, const QString& value) = 0;
  virtual bool setData(const QString& key, const QByteArray& value) = 0;
  virtual bool remove(const QString& key) = 0;
  // For the owner of `key`, whose value it could not decode: reads no longer see it, and the
  // next write leaves it out, so that junk is not carried from write to write. Nothing is
  // written now; an absent key is left as it is.
  virtual void discard(const QString& key) { (void)key; }

  // Writes made between beginBatch() and the matching endBatch() reach the disk together, once,
  // at the outermost endBatch(); nesting is allowed. Reads see every write at once.
  virtual void beginBatch() {}
  // Returns whether the batch's writes are stored (true when there were none).
  virtual bool endBatch() { return true; }

  // Called on the thread that writes when writes start failing: once, until a write succeeds.
  using WriteFailureHandler = std::function<void(const QString& fileName, const QString& reason)>;
  virtual void setWriteFailureHandler(WriteFailureHandler handler) { (void)handler; }
};

// Holds a batch open for its lifetime.
class DefaultsBatch {
 public:
  explicit DefaultsBatch(Defaults& defaults) : m_defaults(defaults) { m_defaults.beginBatch(); }
  ~DefaultsBatch() { m_defaults.endBatch(); }
  DefaultsBatch(const DefaultsBatch&) = delete;
  DefaultsBatch& operator=(const DefaultsBatch&) = delete;

 private:
  Defaults& m_defaults;
};

}  // namespace emberpot
