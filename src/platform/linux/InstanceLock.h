#pragma once

#include <QString>

#include "platform/linux/UnixFd.h"

namespace emberpot {

// One running Emberpot per settings file. The bus name keeps a second one on the same session
// bus from starting, but two logins (or two buses) with one home would each write the history
// they hold in memory over the other's. An exclusive flock on a file beside the settings,
// taken at start and held for the whole run, keeps the second one out; the kernel lets go of
// it when the process ends, however it ends, so it is never left behind.
class InstanceLock {
 public:
  enum class State {
    held,           // this process holds it
    heldElsewhere,  // another process does
    unavailable,    // it cannot be had at all: see problem()
  };

  // Tries once, without waiting; creates the file (and its folder) when missing.
  explicit InstanceLock(QString path);

  // The file beside the settings file `settingsFile`.
  static QString besideSettings(const QString& settingsFile);

  State state() const { return m_state; }
  QString path() const { return m_path; }
  // Why it is unavailable.
  QString problem() const { return m_problem; }

 private:
  QString m_path;
  UnixFd m_fd;
  State m_state = State::unavailable;
  QString m_problem;
};

}  // namespace emberpot
