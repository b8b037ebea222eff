#include "app/FailureAlert.h"

#include <QCoreApplication>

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

// The alert's title in the user's language: the prefix names the family, which says what befell
// one named item or a number of them.
QString title(const QString& prefix, const QString& name, qsizetype n) {
  const int count = int(n);
  if (prefix == kRejectPrefix) {
    //: %1 is the name of the item.
    return n == 1
               ? QCoreApplication::translate("emberpot::FailureAlert", "The cauldron rejected %1")
                     .arg(name)
               : QCoreApplication::translate("emberpot::FailureAlert",
                                             "The cauldron rejected %n item(s)", nullptr, count);
  }
  if (prefix == kCantRestorePrefix) {
    return n == 1 ? QCoreApplication::translate("emberpot::FailureAlert", "Couldn't put back %1")
                        .arg(name)
                  : QCoreApplication::translate("emberpot::FailureAlert",
                                                "Couldn't put back %n item(s)", nullptr, count);
  }
  if (prefix == kCantDeletePrefix) {
    return n == 1 ? QCoreApplication::translate("emberpot::FailureAlert", "Couldn't delete %1")
                        .arg(name)
                  : QCoreApplication::translate("emberpot::FailureAlert",
                                                "Couldn't delete %n item(s)", nullptr, count);
  }
  return n == 1 ? prefix + name : prefix + QString::number(n) + QStringLiteral(" items");
}

}  // namespace

AlertRequest request(const QString& prefix, const QList<Failure>& failures) {
  AlertRequest r;
  const qsizetype n = failures.size();
  if (n == 1) {
    r.message = title(prefix, elidedMiddle(failures.first().name, kNameBudget), n);
    r.informative = elidedMiddle(failures.first().error.description, kErrorBudget);
    return r;
  }
  r.message = title(prefix, QString(), n);
  QStringList lines;
  for (qsizetype i = 0; i < std::min<qsizetype>(n, kMaxLines); ++i) {
    lines << elidedMiddle(failures[i].name, kLineNameBudget) + QStringLiteral(": ") +
                 elidedMiddle(failures[i].error.description, kLineErrorBudget);
  }
  if (n > kMaxLines)
    lines << QCoreApplication::translate("emberpot::FailureAlert", "…and %1 more.")
                 .arg(n - kMaxLines);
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
