#pragma once

#include <QString>
#include <functional>

#include "platform/Defaults.h"

namespace emberpot {

// The bookkeeping every store shares: changes made inside a batch are written once at the
// outermost end, and a spell of failed writes is told once, with the next write retrying what
// is still unsaved.
class WriteBatch {
 public:
  // Writes everything out; returns an empty string when that worked, else why not.
  using Write = std::function<QString()>;

  WriteBatch(QString fileName, Write write)
      : m_fileName(std::move(fileName)), m_write(std::move(write)) {}
  // `write` usually refers to its owner, which must not be copied away from it.
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  void begin() { ++m_depth; }
  // Returns whether the batch's changes are stored (true when there were none).
  bool end();
  // A change was made: written now, or at the end of the batch under way.
  bool changed();

  // Changes that a failed write left in memory only.
  bool unsaved() const { return m_unsaved; }
  // Changes not on disk yet: unsaved ones, or those of a batch that has not ended.
  bool unstored() const { return m_unsaved || m_pending; }
  // Writes, or attempts, so far.
  int writes() const { return m_writes; }
  void setFailureHandler(Defaults::WriteFailureHandler handler) {
    m_onFailure = std::move(handler);
  }

 private:
  bool store();

  QString m_fileName;
  Write m_write;
  Defaults::WriteFailureHandler m_onFailure;
  int m_depth = 0;
  int m_writes = 0;
  bool m_pending = false;
  bool m_unsaved = false;
  bool m_failureReported = false;
};

}  // namespace emberpot
