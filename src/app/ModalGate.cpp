#include "app/ModalGate.h"

#include <QTimer>

namespace emberpot {

ModalGate::ModalGate(Alerts& alerts, QObject* parent) : QObject(parent), m_alerts(alerts) {}

AlertResponse ModalGate::run(const AlertRequest& request) {
  const bool wasOpen = m_open;
  m_open = true;
  const AlertResponse response = m_alerts.run(request);
  m_open = wasOpen;
  if (!m_open && !m_waiting.empty()) scheduleDrain();
  return response;
}

void ModalGate::whenFree(std::function<void()> task) {
  if (!busy()) {
    task();
    return;
  }
  m_waiting.push_back(std::move(task));
  if (!m_open) scheduleDrain();
}

void ModalGate::show(AlertRequest request, std::function<void(const AlertResponse&)> answered) {
  whenFree([this, request = std::move(request), answered = std::move(answered)] {
    const AlertResponse response = run(request);
    if (answered) answered(response);
  });
}

void ModalGate::scheduleDrain() {
  if (m_drainScheduled || m_running) return;
  m_drainScheduled = true;
  // Queued, so that whoever closed the alert finishes its own work before the waiting work
  // starts: the order of arrival holds.
  QTimer::singleShot(0, this, &ModalGate::drain);
}

void ModalGate::drain() {
  m_drainScheduled = false;
  if (m_open || m_running) return;
  m_running = true;
  // A task may open an alert; what arrives meanwhile joins the end of the line and is run by
  // this same loop, never by a nested one.
  while (!m_waiting.empty() && !m_open) {
    std::function<void()> task = std::move(m_waiting.front());
    m_waiting.pop_front();
    task();
  }
  m_running = false;
}

}  // namespace emberpot
