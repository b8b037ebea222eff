#pragma once

#include "platform/Alerts.h"

#include <QList>

namespace emberpot {

// Alerts for tests: records every request and beep, answers with scripted responses
// (the default button, unticked, once the script runs out).
class ScriptedAlerts final : public Alerts {
 public:
  AlertResponse run(const AlertRequest& request) override {
    m_shown.append(request);
    return m_script.isEmpty() ? AlertResponse{} : m_script.takeFirst();
  }
  void beep() override { ++m_beeps; }

  void answer(AlertResponse response) { m_script.append(response); }
  const QList<AlertRequest>& shown() const { return m_shown; }
  int beeps() const { return m_beeps; }

 private:
  QList<AlertResponse> m_script;
  QList<AlertRequest> m_shown;
  int m_beeps = 0;
};

}  // namespace emberpot
