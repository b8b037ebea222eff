// emberpot's entry point. A file manager's "Feed to Emberpot" and the command line start a run
// for every call, and with an Emberpot already running each one only hands its files over: that
// is done here, by a program that loads nothing but QtCore and QtDBus (the GUI's libraries cost
// more than the call itself). Everything else (a first instance, every other option, the error
// texts) is main.cpp's, in the application module, loaded from beside this program only then.
#include <dlfcn.h>
#include <unistd.h>

#include <QDBusError>
#include <QDBusMessage>
#include <climits>
#include <cstdio>
#include <optional>

#include "app/ActionNames.h"
#include "common/FileUrl.h"
#include "platform/linux/ApplicationBus.h"
#include "platform/linux/ProcessMemory.h"

using namespace emberpot;

namespace {

struct Request {
  QList<QUrl> files;
  QString action;
};

// The request of a command line that names files and at most an action, read as main.cpp reads
// it; none for anything else, including whatever main.cpp would refuse or say something about.
std::optional<Request> plainHandOver(int argc, char** argv) {
  char cwd[PATH_MAX];
  const QByteArray here = getcwd(cwd, sizeof cwd) ? QByteArray(cwd) : QByteArray("/");
  Request out;
  bool options = true;
  bool action = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg.isEmpty()) return std::nullopt;
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (options && arg.startsWith('-') && arg.size() > 1) {
      QByteArray name;
      if (arg == "--action" && i + 1 < argc) {
        name = argv[++i];
      } else if (arg.startsWith("--action=")) {
        name = arg.mid(9);
      } else {
        return std::nullopt;
      }
      if (action || !actionNames().contains(QString::fromUtf8(name))) return std::nullopt;
      action = true;
      out.action = QString::fromUtf8(name);
      continue;
    }
    const QByteArray last = FileUrl::lastComponent(arg);
    if (last == "." || last == "..") return std::nullopt;
    out.files.append(FileUrl::fromPath(FileUrl::absolutePath(arg, here)));
  }
  return out;
}

// The launcher's startup id, read as main.cpp reads it.
QByteArray launcherStartupId() {
  return qEnvironmentVariableIsEmpty("DESKTOP_STARTUP_ID") ? qgetenv("XDG_ACTIVATION_TOKEN")
                                                           : qgetenv("DESKTOP_STARTUP_ID");
}

// The module beside this program in a build tree, else where it is installed.
QByteArray moduleFile() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  const QByteArray program = n > 0 ? QByteArray(self, n) : QByteArray();
  const QByteArray folder = program.left(program.lastIndexOf('/') + 1);
  const QByteArray beside = folder + EMBERPOT_APP_MODULE;
  if (access(beside.constData(), R_OK) == 0) return beside;
  return folder + EMBERPOT_APP_MODULE_FROM_BINDIR;
}

}  // namespace

int main(int argc, char** argv) {
  ProcessMemory::shareOneHeap();
  // QtDBus registers the types it queues between its thread and ours on first use, from
  // whichever thread gets there first; under load a reply could arrive before and be dropped
  // with "Trying to construct an instance of an invalid type". Registered here, before any call.
  qRegisterMetaType<QDBusMessage>();
  qRegisterMetaType<QDBusError>();

  std::optional<QString> notTaken;
  const std::optional<Request> request = plainHandOver(argc, argv);
  const QByteArray startupId = launcherStartupId();
  // A request that raises the window and comes with no launcher's startup id needs one made from
  // the X server's time: main.cpp makes it.
  const bool raises = request && request->files.isEmpty() &&
                      (request->action.isEmpty() || request->action == QLatin1String("show"));
  if (request && !(raises && startupId.isEmpty())) {
    QString error;
    switch (ApplicationBus::handOverEarly(request->files, request->action, startupId, &error)) {
      case ApplicationBus::HandOver::taken:
        return 0;
      case ApplicationBus::HandOver::notTaken:
        notTaken = error;
        break;
      case ApplicationBus::HandOver::noInstance:
        break;
    }
  }

  const QByteArray module = moduleFile();
  void* app = dlopen(module.constData(), RTLD_LAZY | RTLD_LOCAL);
  using Run = int (*)(int, char**, const QString*);
  const auto run = app ? reinterpret_cast<Run>(dlsym(app, "emberpot_run")) : nullptr;
  if (!run) {
    std::fprintf(stderr, "emberpot: cannot load the application from %s: %s\n", module.constData(),
                 dlerror());
    return 1;
  }
  return run(argc, argv, notTaken ? &*notTaken : nullptr);
}
