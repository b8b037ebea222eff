/*
 * Runs xdg-mime in a child process and turns its outcome into one answer: open the store page, or
 * show the package manager alert. Process exit, failure to start and the deadline all feed the
 * same closure, and the first to arrive wins. The process belongs to the context and the timer to
 * the process, so destroying the context drops the whole lookup.
 */
#include "app/UpdateCheck.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QTimer>
#include <memory>

namespace emberpot::UpdateCheck {

namespace {

// The shell scripts behind the lookup can be slow on a cold cache, but never this slow.
constexpr int kLookupTimeoutMs = 5000;

}  // namespace

QUrl storePage() { return QUrl(QStringLiteral("appstream://org.emberpot.Emberpot")); }

AlertRequest packageManagerAlert(const QString& version) {
  AlertRequest request;
  request.message =
      QCoreApplication::translate("emberpot::UpdateCheck", "You have Emberpot %1.").arg(version);
  request.informative = QCoreApplication::translate(
      "emberpot::UpdateCheck", "Updates come from your system’s package manager.");
  return request;
}

bool namesHandler(const QByteArray& xdgMimeOutput) {
  // Trimming removes the final newline: "store.desktop\n" gives true, while empty output gives
  // false even after exit code 0.
  return xdgMimeOutput.trimmed().endsWith(".desktop");
}

void check(QObject* context, const QString& version, AlertShower showAlert, Opener open) {
  // Asks what xdg-open (which QDesktopServices runs) consults; without a handler xdg-open would
  // hand the link to a web browser.
  auto* lookup = new QProcess(context);
  auto* deadline = new QTimer(lookup);
  deadline->setSingleShot(true);
  // Shared, because each connection below holds its own copy of the closure.
  auto answered = std::make_shared<bool>(false);
  const auto answer = [lookup, answered, version, showAlert, open](bool handler) {
    if (*answered) return;
    *answered = true;
    // The page is tried only with a handler; a failed open falls through to the alert.
    if (!handler || !open(storePage())) showAlert(packageManagerAlert(version));
    lookup->deleteLater();
  };
  QObject::connect(lookup, &QProcess::finished, context,
                   [lookup, answer](int code, QProcess::ExitStatus status) {
                     answer(status == QProcess::NormalExit && code == 0 &&
                            namesHandler(lookup->readAllStandardOutput()));
                   });
  QObject::connect(lookup, &QProcess::errorOccurred, context,
                   [answer](QProcess::ProcessError error) {
                     // A process that never started emits no finished signal; other errors are
                     // left to that signal or the deadline.
                     if (error == QProcess::FailedToStart) answer(false);
                   });
  QObject::connect(deadline, &QTimer::timeout, context, [lookup, answer] {
    // Answered before the kill, so the finished signal it causes is ignored.
    answer(false);
    lookup->kill();
  });
  lookup->setStandardInputFile(QProcess::nullDevice());
  lookup->setStandardErrorFile(QProcess::nullDevice());
  deadline->start(kLookupTimeoutMs);
  lookup->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/appstream")});
}

void check(QObject* context, const QString& version, AlertShower showAlert) {
  check(context, version, std::move(showAlert),
        [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

}  // namespace emberpot::UpdateCheck
