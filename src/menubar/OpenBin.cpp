/*
 * Shows the Bin by asking xdg-open for the trash address, and falls back to opening the home Bin's
 * files folder. The longer open() chooses between the two through the functions it is given; the
 * shorter one supplies the environment, launchChild and QDesktopServices. The launcher may answer
 * long after open() has returned, so the fallback can run later from the event loop.
 */
#include "menubar/OpenBin.h"

#include <sys/stat.h>

#include <QDesktopServices>
#include <QProcess>
#include <QTimer>
#include <memory>

#include "common/FileUrl.h"
#include "platform/linux/FreedesktopBin.h"

namespace emberpot::OpenBin {

namespace {

// Openers that stay in the foreground are taken to have opened it by then.
constexpr int kLaunchDeadlineMs = 4000;

// mkdir makes one level only, so parents come first: /a/b recurses to /a, which stops at the root,
// and then /a and /a/b are made.
void makeFolder(const QByteArray& path) {
  const QByteArray parent = FileUrl::parentPath(path);
  if (parent != path && parent != "/") makeFolder(parent);
  mkdir(path.constData(), 0700);  // an existing one is left as it is
}

void launchChild(QObject* context, const QString& program, const QStringList& arguments,
                 std::function<void(bool)> done) {
  auto* child = new QProcess(context);
  // A child of the process, so deleting the process also cancels a pending deadline.
  auto* deadline = new QTimer(child);
  deadline->setSingleShot(true);
  // Shared by the copies of `answer`: the first of exit, failed start and deadline calls `done`,
  // later ones do nothing.
  auto answered = std::make_shared<bool>(false);
  const auto answer = [child, answered, done](bool ok) {
    if (*answered) return;
    *answered = true;
    done(ok);
  };
  QObject::connect(child, &QProcess::finished, context,
                   [child, answer](int code, QProcess::ExitStatus status) {
                     answer(status == QProcess::NormalExit && code == 0);
                     child->deleteLater();
                   });
  // finished is not emitted when the program cannot start, so this handler answers and cleans up.
  // A crash arrives through finished as well and is answered there.
  QObject::connect(child, &QProcess::errorOccurred, context,
                   [child, answer](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     answer(false);
                     child->deleteLater();
                   });
  // Still running: it is showing the Bin. It is left to finish on its own.
  QObject::connect(deadline, &QTimer::timeout, context, [answer] { answer(true); });
  child->setStandardInputFile(QProcess::nullDevice());
  child->setStandardOutputFile(QProcess::nullDevice());
  child->setStandardErrorFile(QProcess::nullDevice());
  deadline->start(kLaunchDeadlineMs);
  child->start(program, arguments);
}

}  // namespace

void open(const QByteArray& currentDesktop, const QByteArray& homeBinFiles, const Launcher& launch,
          const Opener& openFolder) {
  // Captures by value, because the launcher may call it after open() has returned.
  const auto showFolder = [homeBinFiles, openFolder] {
    makeFolder(homeBinFiles);
    openFolder(FileUrl::fromPath(homeBinFiles));
  };
  if (currentDesktop.trimmed().isEmpty()) {
    showFolder();
    return;
  }
  launch(QStringLiteral("xdg-open"), {kBinUrl.toString()}, [showFolder](bool opened) {
    if (!opened) showFolder();
  });
}

void open(QObject* context) {
  open(
      qgetenv("XDG_CURRENT_DESKTOP"), FreedesktopBin::homeTrashPath() + "/files",
      [context](const QString& program, const QStringList& arguments,
                std::function<void(bool)> done) {
        launchChild(context, program, arguments, std::move(done));
      },
      [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

}  // namespace emberpot::OpenBin
