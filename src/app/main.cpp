// emberpot: feeds the files named on the command line to the cauldron. The first instance
// keeps running and owns the session-bus name; later ones hand their files to it and exit.
#include "app/AppDelegate.h"
#include "app/ProbeRun.h"
#include "common/FileUrl.h"
#include "platform/linux/ApplicationBus.h"
#include "platform/linux/AudioSinkOutput.h"
#include "platform/Clock.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/FreedesktopNotifier.h"
#include "platform/linux/FreedesktopThumbnails.h"
#include "platform/linux/MessageBoxAlerts.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/SettingsDefaults.h"
#include "platform/linux/X11FileManagerSelection.h"
#include "platform/linux/X11Keyboard.h"
#include "platform/linux/X11KeyTap.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace emberpot;

namespace {

constexpr const char* kUsage =
    "Usage: emberpot [FILE…]\n"
    "Feed files to the cauldron: they go to the Bin (or, in dissolve mode, are deleted for good).\n"
    "A running Emberpot takes the files of later runs.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  --probe        print what Emberpot can see of the session (screens, the tile) and exit\n"
    "  --version      show the version and exit\n"
    "  --             treat every later argument as a file\n";

struct Arguments {
  QList<QUrl> files;
  int refused = 0;
  bool help = false;
  bool version = false;
  QByteArray unknown;
};

Arguments parse(int argc, char** argv) {
  Arguments out;
  char cwd[PATH_MAX];
  const QByteArray here = getcwd(cwd, sizeof cwd) ? QByteArray(cwd) : QByteArray("/");
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "-h" || arg == "--help")) {
      out.help = true;
    } else if (options && arg == "--version") {
      out.version = true;
    } else if (options && arg.startsWith('-') && arg.size() > 1) {
      if (out.unknown.isEmpty()) out.unknown = arg;
    } else if (const QByteArray last = FileUrl::lastComponent(arg); last == "." || last == "..") {
      // As rm does: "." and ".." name a folder by its relation to another; the user must say
      // which folder they mean.
      std::fprintf(stderr, "emberpot: refusing to feed “%s”: “.” and “..” are never fed; name the folder itself.\n",
                   arg.constData());
      ++out.refused;
    } else if (!arg.isEmpty()) {
      // Names are bytes; they reach the Bin unchanged whatever their encoding.
      out.files.append(FileUrl::fromPath(FileUrl::absolutePath(arg, here)));
    }
  }
  return out;
}

bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

PlatformServices linuxServices() {
  PlatformServices s;
  s.defaults = std::make_unique<SettingsDefaults>();
  s.clock = std::make_unique<SystemClock>();
  s.bin = std::make_unique<FreedesktopBin>();
  s.fs = std::make_unique<PosixFileSystem>();
  s.alerts = std::make_unique<MessageBoxAlerts>();
  s.audio = std::make_unique<AudioSinkOutput>();
  s.notifier = std::make_unique<FreedesktopNotifier>();
  s.thumbnails = std::make_unique<FreedesktopThumbnails>();
  auto keyboard = std::make_shared<X11Keyboard>();
  s.keyTap = std::make_unique<X11KeyTap>(keyboard);
  s.fileManagerSelection = std::make_unique<X11FileManagerSelection>(keyboard);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  // Prints what the session lets us see and exits, before anything else can start.
  if (Probe::requested(argc, argv)) return runProbe(argc, argv);
  const Arguments args = parse(argc, argv);
  if (args.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.version) {
    std::printf("emberpot %s\n", EMBERPOT_VERSION);
    return 0;
  }
  if (!args.unknown.isEmpty()) {
    std::fprintf(stderr, "emberpot: unknown option %s\n%s", args.unknown.constData(), kUsage);
    return 2;
  }

  if (args.refused > 0 && args.files.isEmpty()) return 1;

  if (!hasDisplay()) {
    // Without a display we can still hand files to an instance that has one.
    QCoreApplication core(argc, argv);
    if (ApplicationBus::handOff(args.files)) return args.refused > 0 ? 1 : 0;
    std::fputs("emberpot: no display to show the cauldron on (DISPLAY and WAYLAND_DISPLAY are unset).\n"
               "Start it from a desktop session, or set QT_QPA_PLATFORM (for example to offscreen).\n",
               stderr);
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Emberpot"));
  QApplication::setOrganizationName(QStringLiteral("Emberpot"));
  QApplication::setApplicationVersion(QStringLiteral(EMBERPOT_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("org.emberpot.Emberpot"));
  QApplication::setQuitOnLastWindowClosed(false);

  ApplicationBus bus;
  switch (bus.claim()) {
    case ApplicationBus::Claim::alreadyRunning: {
      QString error;
      if (ApplicationBus::handOff(args.files, &error)) return args.refused > 0 ? 1 : 0;
      std::fprintf(stderr, "emberpot: the running Emberpot did not take the files: %s\n",
                   qPrintable(error));
      return 1;
    }
    case ApplicationBus::Claim::noBus:
      std::fputs("emberpot: no session bus; running on its own.\n", stderr);
      break;
    case ApplicationBus::Claim::owned:
      break;
  }

  AppDelegate delegate(linuxServices());
  delegate.attach(bus);
  QTimer::singleShot(0, &delegate, [&delegate, files = args.files] {
    if (!files.isEmpty()) delegate.open(files);
    delegate.launch();
  });
  return app.exec();
}
