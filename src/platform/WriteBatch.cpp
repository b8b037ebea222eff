#include "platform/WriteBatch.h"

namespace emberpot {

bool WriteBatch::end() {
  if (m_depth == 0) return true;
  if (--m_depth > 0 || !m_pending) return true;
  m_pending = false;
  return store();
}

bool WriteBatch::changed() {
  if (m_depth > 0) {
    m_pending = true;
    return true;
  }
  return store();
}

bool WriteBatch::store() {
  ++m_writes;
  const QString reason = m_write();
  if (reason.isEmpty()) {
    m_unsaved = false;
    m_failureReported = false;
    return true;
  }
  m_unsaved = true;
  // Once per spell of failures; a failure with nobody to tell stays unreported until someone is.
  if (!m_failureReported && m_onFailure) {
    m_failureReported = true;
    m_onFailure(m_fileName, reason);
  }
  return false;
}

}  // namespace emberpot
