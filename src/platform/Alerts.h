#pragma once

#include <QString>
#include <QStringList>

namespace emberpot {

// One modal alert. The first button is the default one; with no buttons there is a single OK.
struct AlertRequest {
  enum class Style { informational, warning, critical };

  Style style = Style::informational;
  QString message;
  QString informative;
  QStringList buttons;
  QString suppressionTitle;  // shows a check box with this title when not empty

  bool operator==(const AlertRequest&) const = default;
};

struct AlertResponse {
  int button = 0;           // index into the request's buttons
  bool suppressed = false;  // whether the check box was ticked
};

// Modal alerts and the system beep. Only the application controller shows alerts, one at a
// time: run() spins an event loop until the alert is answered, and what that loop delivers must
// not open another over it.
class Alerts {
 public:
  virtual ~Alerts() = default;
  // Brings the application to the front and runs the alert modally.
  virtual AlertResponse run(const AlertRequest& request) = 0;
  virtual void beep() = 0;
};

}  // namespace emberpot
