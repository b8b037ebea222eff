#pragma once

#include <QList>
#include <algorithm>
#include <functional>

#include "platform/Alerts.h"

namespace emberpot {

// Alerts for tests: records every request and beep, answers with scripted responses
// (the default button, unticked, once the script runs out).
class ScriptedAlerts final : public Alerts {
 public:
  AlertResponse run(const AlertRequest& request) override {
    m_shown.append(request);
    ++m_depth;
    m_maxDepth = std::max(m_maxDepth, m_depth);
    // What the platform would deliver inside the alert's event loop.
    if (whileOpen) whileOpen(request);
    --m_depth;
    return m_script.isEmpty() ? AlertResponse{} : m_script.takeFirst();
  }
  void beep() override { ++m_beeps; }

  void answer(AlertResponse response) { m_script.append(response); }
  const QList<AlertRequest>& shown() const { return m_shown; }
  int beeps() const { return m_beeps; }
  // The most alerts that were ever open at once.
  int maxDepth() const { return m_maxDepth; }

  std::function<void(const AlertRequest&)> whileOpen;

 private:
  QList<AlertResponse> m_script;
  QList<AlertRequest> m_shown;
  int m_beeps = 0;
  int m_depth = 0;
  int m_maxDepth = 0;
};

}  // namespace emberpot
