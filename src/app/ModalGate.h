#pragma once

#include <QObject>
#include <deque>
#include <functional>

#include "platform/Alerts.h"

namespace emberpot {

// The one way the application's modal alerts reach the screen, so that at most one is open. A
// modal alert runs a nested event loop, so requests, completions, bus calls and timers are
// delivered while it is open; an alert opened by any of them would stack over it (and nest loops
// without end). Work that would open one while the gate is busy waits, and runs in arrival order
// once the open alert has closed and the caller that opened it has returned. Main thread only.
class ModalGate : public QObject {
  Q_OBJECT

 public:
  explicit ModalGate(Alerts& alerts, QObject* parent = nullptr);

  // For the beep, which never waits.
  Alerts& alerts() { return m_alerts; }

  // An alert is open, or work is still waiting for its turn after one closed.
  bool busy() const { return m_open || !m_waiting.empty() || m_running; }

  // Runs the alert modally. Called only when the gate is not busy, or from a task it runs.
  AlertResponse run(const AlertRequest& request);

  // Runs `task` at once when the gate is free, otherwise after what is ahead of it.
  void whenFree(std::function<void()> task);

  // Shows `request` in its turn, then hands the answer to `answered` when given. A question that
  // waited must look again at what its answer acts on: the world went on meanwhile.
  void show(AlertRequest request, std::function<void(const AlertResponse&)> answered = {});

 private:
  void scheduleDrain();
  void drain();

  Alerts& m_alerts;
  bool m_open = false;
  bool m_running = false;  // a waiting task is running now
  bool m_drainScheduled = false;
  std::deque<std::function<void()>> m_waiting;
};

}  // namespace emberpot
