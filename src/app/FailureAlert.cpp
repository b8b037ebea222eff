#include "app/FailureAlert.h"

#include "app/ModalGate.h"
#include "common/Elide.h"

namespace emberpot::FailureAlert {

namespace {
constexpr int kMaxLines = 8;
// Character budgets: an alert lists names and errors of any length (a name can be thousands of
// bytes long), and laying out an unbounded text freezes the window for seconds.
constexpr qsizetype kNameBudget = 80;
constexpr qsizetype kLineNameBudget = 60;
constexpr qsizetype kErrorBudget = 400;
constexpr qsizetype kLineErrorBudget = 200;
}

AlertRequest request(const QString& prefix, const QList<Failure>& failures) {
  AlertRequest r;
  const qsizetype n = failures.size();
  if (n == 1) {
    r.message = prefix + elidedMiddle(failures.first().name, kNameBudget);
    r.informative = elidedMiddle(failures.first().error.description, kErrorBudget);
    return r;
  }
  r.message = prefix + QString::number(n) + QStringLiteral(" items");
  QStringList lines;
  for (qsizetype i = 0; i < std::min<qsizetype>(n, kMaxLines); ++i) {
    lines << elidedMiddle(failures[i].name, kLineNameBudget) + QStringLiteral(": ") +
                 elidedMiddle(failures[i].error.description, kLineErrorBudget);
  }
  if (n > kMaxLines) lines << QStringLiteral("…and %1 more.").arg(n - kMaxLines);
  r.informative = lines.join(QLatin1Char('\n'));
  return r;
}

void showNow(ModalGate& gate, const QString& prefix, const QList<Failure>& failures) {
  if (failures.isEmpty()) return;
  gate.alerts().beep();
  gate.run(request(prefix, failures));
}

void show(ModalGate& gate, const QString& prefix, const QList<Failure>& failures,
          std::function<void()> then) {
  if (failures.isEmpty()) {
    if (then) then();
    return;
  }
  // The beep belongs to the alert: it sounds when the alert opens, not while another is open.
  // The gate keeps the task, so it is there when the task runs.
  gate.whenFree([g = &gate, prefix, failures, then = std::move(then)] {
    showNow(*g, prefix, failures);
    if (then) then();
  });
}

}  // namespace emberpot::FailureAlert
