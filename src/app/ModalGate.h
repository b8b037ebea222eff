#pragma once

#include "platform/Alerts.h"

#include <QObject>

#include <deque>
#include <functional>

namespace emberpot {

// Keeps the application's own alerts from stacking. A modal alert runs a nested event loop, so
// requests, completions and other alerts can arrive while it is open; opening another alert
// for each of them would nest loops without end. Work that would open one while the gate is
// busy waits, and runs in arrival order once the open alert has closed and the caller that
// opened it has returned. Main thread only.
class ModalGate : public QObject {
  Q_OBJECT

 public:
  explicit ModalGate(QObject* parent = nullptr);

  // An alert is open, or work is still waiting for its turn after one closed.
  bool busy() const { return m_open || !m_waiting.empty() || m_running; }

  // Runs the alert modally. Called only when the gate is not busy, or from a task it runs.
  AlertResponse run(Alerts& alerts, const AlertRequest& request);

  // Runs `task` at once when the gate is free, otherwise after what is ahead of it.
  void whenFree(std::function<void()> task);

 private:
  void scheduleDrain();
  void drain();

  bool m_open = false;
  bool m_running = false;  // a waiting task is running now
  bool m_drainScheduled = false;
  std::deque<std::function<void()>> m_waiting;
};

}  // namespace emberpot
