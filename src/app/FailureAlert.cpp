#include "app/FailureAlert.h"

namespace emberpot::FailureAlert {

namespace {
constexpr int kMaxLines = 8;
}

AlertRequest request(const QString& prefix, const QList<Failure>& failures) {
  AlertRequest r;
  const qsizetype n = failures.size();
  if (n == 1) {
    r.message = prefix + failures.first().name;
    r.informative = failures.first().error.description;
    return r;
  }
  r.message = prefix + QString::number(n) + QStringLiteral(" items");
  QStringList lines;
  for (qsizetype i = 0; i < std::min<qsizetype>(n, kMaxLines); ++i) {
    lines << failures[i].name + QStringLiteral(": ") + failures[i].error.description;
  }
  if (n > kMaxLines) lines << QStringLiteral("…and %1 more.").arg(n - kMaxLines);
  r.informative = lines.join(QLatin1Char('\n'));
  return r;
}

void show(Alerts& alerts, const QString& prefix, const QList<Failure>& failures) {
  if (failures.isEmpty()) return;
  alerts.beep();
  alerts.run(request(prefix, failures));
}

}  // namespace emberpot::FailureAlert
