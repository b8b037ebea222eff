// emberpot: feeds the files named on the command line to the cauldron. The first instance
// keeps running and owns the session-bus name; later ones hand their files to it and exit.
// This is the application module's side of the command line: entry.cpp, the process's own,
// loads it for everything a running instance did not take at once (see emberpot_run).
#include <unistd.h>

#include <QApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/AfterFirstFrame.h"
#include "app/AppDelegate.h"
#include "app/HistoryCommand.h"
#include "app/PlatformChoice.h"
#include "app/ProbeRun.h"
#include "app/StartupWarmup.h"
#include "app/Translations.h"
#include "common/FileUrl.h"
#include "platform/Clock.h"
#include "platform/linux/ApplicationBus.h"
#include "platform/linux/AtspiTextFocus.h"
#include "platform/linux/DesktopNotice.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/FreedesktopNotifier.h"
#include "platform/linux/FreedesktopThumbnails.h"
#include "platform/linux/HistoryBus.h"
#include "platform/linux/InstanceLock.h"
#include "platform/linux/LoadedAudioOutput.h"
#include "platform/linux/MessageBoxAlerts.h"
#include "platform/linux/PanelTrayHost.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/ProcessMemory.h"
#include "platform/linux/QtTimers.h"
#include "platform/linux/SelfCommand.h"
#include "platform/linux/SettingsDefaults.h"
#include "platform/linux/UserFileManagerActions.h"
#include "platform/linux/WindowActivation.h"
#include "platform/linux/X11Display.h"
#include "platform/linux/X11FileManagerSelection.h"
#include "platform/linux/X11KeyTap.h"
#include "platform/linux/X11Keyboard.h"
#include "platform/linux/XdgAutostart.h"

using namespace emberpot;

namespace {

// The texts printed before the application object exists: Translations::text() gives them.
constexpr const char* kCli = "emberpot::CommandLine";

// Kept in step with the man page, emberpot.1.
//: The --help text. Keep the options and the words in capitals (FILE, NAME) as they are, and the
//: explanations lined up in their column.
constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "emberpot::CommandLine",
    "Usage: emberpot [OPTION…] [FILE…]\n"
    "Feed files to the cauldron: they go to the Bin (or, in dissolve mode, are deleted for good).\n"
    "A running Emberpot takes the files and actions of later runs.\n"
    "\n"
    "  --action NAME                   have Emberpot do NAME: show, put-back-last, test-flames or "
    "quit\n"
    "  --autostart                     start for the session: no window once set up (the login "
    "entry)\n"
    "  --dbus-service                  start to answer the session bus (its service file)\n"
    "  --install-file-manager-actions  add Feed to Emberpot to Thunar and Nautilus for this user\n"
    "  --remove-file-manager-actions   take those away again\n"
    "  --list                          print the recent records, newest first: date, size, state, "
    "path\n"
    "  --porcelain                     with --list: tab-separated, UTC dates, bytes, \\\\ \\t \\n "
    "escaped\n"
    "  --put-back                      put back the newest record of each FILE (of a folder, all "
    "inside)\n"
    "  --probe                         print what Emberpot can see of the session (screens, the "
    "tile) and exit\n"
    "  -h, --help                      show this help and exit\n"
    "  --version                       show the version and exit\n"
    "  --                              treat every later argument as a file\n"
    "\n"
    "Emberpot's windows are X11 windows: under Wayland it runs through XWayland, whatever\n"
    "QT_QPA_PLATFORM says about Wayland.\n");

struct Arguments {
  QList<QUrl> files;
  int refused = 0;
  bool help = false;
  bool version = false;
  bool autostart = false;
  bool dbusService = false;
  bool installActions = false;
  bool removeActions = false;
  bool list = false;
  bool porcelain = false;
  bool putBack = false;
  QList<QByteArray> paths;  // absolute, as given
  QString action;
  QByteArray unknown;
  QByteArray problem;
};

// "." and ".." of an absolute path resolved by its text alone: a record's path is the path the
// item had, whatever is there now.
QByteArray lexicallyClean(const QByteArray& path) {
  QList<QByteArray> parts;
  for (const QByteArray& part : path.split('/')) {
    if (part.isEmpty() || part == ".") continue;
    if (part == "..") {
      if (!parts.isEmpty()) parts.removeLast();
      continue;
    }
    parts.append(part);
  }
  return "/" + parts.join('/');
}

Arguments parse(int argc, char** argv, const Translations& translations) {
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
    } else if (options && arg == "--autostart") {
      out.autostart = true;
    } else if (options && arg == "--dbus-service") {
      out.dbusService = true;
    } else if (options && arg == "--install-file-manager-actions") {
      out.installActions = true;
    } else if (options && arg == "--remove-file-manager-actions") {
      out.removeActions = true;
    } else if (options && arg == "--list") {
      out.list = true;
    } else if (options && arg == "--porcelain") {
      out.porcelain = true;
    } else if (options && arg == "--put-back") {
      out.putBack = true;
    } else if (options && (arg == "--action" || arg.startsWith("--action="))) {
      QByteArray name = arg.startsWith("--action=") ? arg.mid(9) : QByteArray();
      if (arg == "--action") {
        if (i + 1 < argc)
          name = argv[++i];
        else
          out.problem = translations
                            .text(kCli, QT_TRANSLATE_NOOP("emberpot::CommandLine",
                                                          "--action needs the name of an action"))
                            .toUtf8();
      }
      if (out.problem.isEmpty() && !AppDelegate::actions().contains(QString::fromUtf8(name))) {
        //: %1 is the name given, %2 the list of known ones.
        out.problem =
            translations
                .text(kCli,
                      QT_TRANSLATE_NOOP("emberpot::CommandLine", "unknown action “%1” (one of %2)"))
                .arg(QString::fromUtf8(name), AppDelegate::actions().join(QStringLiteral(", ")))
                .toUtf8();
      }
      out.action = QString::fromUtf8(name);
    } else if (options && arg.startsWith('-') && arg.size() > 1) {
      if (out.unknown.isEmpty()) out.unknown = arg;
    } else if (!arg.isEmpty() && out.putBack) {
      // Decided once every option is read: with --put-back the names are records' paths.
      out.paths.append(lexicallyClean(FileUrl::absolutePath(arg, here)));
      out.files.append(FileUrl::fromPath(FileUrl::absolutePath(arg, here)));
    } else if (const QByteArray last = FileUrl::lastComponent(arg); last == "." || last == "..") {
      // As rm does: "." and ".." name a folder by its relation to another; the user must say
      // which folder they mean.
      const QString refusal = translations.text(
          kCli, QT_TRANSLATE_NOOP(
                    "emberpot::CommandLine",
                    "refusing to feed “%1”: “.” and “..” are never fed; name the folder itself."));
      std::fprintf(stderr, "emberpot: %s\n",
                   refusal.arg(QString::fromUtf8(arg)).toUtf8().constData());
      ++out.refused;
    } else if (!arg.isEmpty()) {
      // Names are bytes; they reach the Bin unchanged whatever their encoding.
      out.files.append(FileUrl::fromPath(FileUrl::absolutePath(arg, here)));
    }
  }
  return out;
}

// --install-file-manager-actions and --remove-file-manager-actions: what was done on standard
// output, what could not be on standard error; status 1 when anything could not be done.
int fileManagerActions(int argc, char** argv, bool install, const Translations& translations) {
  QCoreApplication core(argc, argv);
  translations.install(core);
  const QString program =
      SelfCommand::program(QCoreApplication::applicationFilePath(), qEnvironmentVariable("PATH"));
  const UserFileManagerActions actions = UserFileManagerActions::forUser(program);
  const UserFileManagerActions::Report report = install ? actions.install() : actions.remove();
  for (const QString& line : report.done) std::printf("%s\n", qPrintable(line));
  for (const QString& line : report.problems)
    std::fprintf(stderr, "emberpot: %s\n", qPrintable(line));
  if (!install && report.done.isEmpty() && report.ok())
    std::puts(qPrintable(QCoreApplication::translate(
        "emberpot::CommandLine",
        "Emberpot had no file-manager actions of this user to take away.")));
  return report.ok() ? 0 : 1;
}

// Whether this process can show the cauldron on `platform`: one other than X11 that the user
// chose, or an X display that answers (the windows are X11 windows; under Wayland, XWayland
// provides the display). The answer's connection to the display is kept open until Qt has its
// own.
bool hasDisplay(const QByteArray& platform, X11Display::Connection& display) {
  if (platform != "xcb") return true;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  display = X11Display::connect();
  return display != nullptr;
}

// Whether this run may go on with the instance lock of `settings` as it is; says why not.
bool mayRun(const InstanceLock& lock, const QString& settings) {
  switch (lock.state()) {
    case InstanceLock::State::held:
      return true;
    case InstanceLock::State::heldElsewhere: {
      const QString why = QCoreApplication::translate(
                              "emberpot::CommandLine",
                              "Another Emberpot (on another session bus or login) is using %1.")
                              .arg(settings);
      const QString line = QCoreApplication::translate(
          "emberpot::CommandLine",
          "another Emberpot (on another session bus or login) is using %1; quit it first.");
      std::fprintf(stderr, "emberpot: %s\n", qPrintable(line.arg(settings)));
      DesktopNotice::send(
          QCoreApplication::translate("emberpot::CommandLine", "Emberpot is already running"),
          why + QLatin1Char(' ') +
              QCoreApplication::translate("emberpot::CommandLine", "Quit it first."));
      return false;
    }
    case InstanceLock::State::unavailable:
      // Nothing else guards the file then; refusing to run would not make it any safer.
      std::fprintf(
          stderr, "emberpot: %s\n",
          qPrintable(QCoreApplication::translate(
                         "emberpot::CommandLine",
                         "can't make sure no other Emberpot uses %1 (%2: %3); running anyway.")
                         .arg(settings, lock.path(), lock.problem())));
      return true;
  }
  return true;
}

// `timers` must outlive the services.
PlatformServices linuxServices(Timers& timers) {
  PlatformServices s;
  auto defaults = std::make_unique<SettingsDefaults>();
  if (const std::optional<QString> why = defaults->unreadable()) {
    std::fprintf(stderr, "emberpot: %s\n",
                 qPrintable(QCoreApplication::translate(
                                "emberpot::CommandLine",
                                "the settings in %1 cannot be read (%2); Emberpot runs with its "
                                "defaults and leaves the file as it is.")
                                .arg(defaults->fileName(), *why)));
  }
  s.defaults = std::move(defaults);
  s.clock = std::make_unique<SystemClock>();
  s.bin = std::make_unique<FreedesktopBin>();
  s.fs = std::make_unique<PosixFileSystem>();
  s.alerts = std::make_unique<MessageBoxAlerts>();
  s.audio = std::make_unique<LoadedAudioOutput>();
  s.notifier = std::make_unique<FreedesktopNotifier>();
  s.thumbnails = std::make_unique<FreedesktopThumbnails>();
  s.trayHost = std::make_unique<PanelTrayHost>();
  s.loginItem = XdgAutostart::forUser(
      SelfCommand::program(QCoreApplication::applicationFilePath(), qEnvironmentVariable("PATH")));
  auto keyboard = std::make_shared<X11Keyboard>();
  s.keyTap = std::make_unique<X11KeyTap>(keyboard, timers);
  s.fileManagerSelection = std::make_unique<X11FileManagerSelection>(keyboard);
  s.textFocus = std::make_unique<AtspiTextFocus>();
  return s;
}

// When a running instance would not take the request: says so, on behalf of the whole run.
int notTaken(const Arguments& args, const QString& error, const Translations& translations) {
  const QString line =
      args.files.isEmpty()
          ? translations.text(
                kCli, QT_TRANSLATE_NOOP("emberpot::CommandLine",
                                        "the running Emberpot did not take the request: %1"))
          : translations.text(kCli,
                              QT_TRANSLATE_NOOP("emberpot::CommandLine",
                                                "the running Emberpot did not take the files: %1"));
  std::fprintf(stderr, "emberpot: %s\n", qPrintable(line.arg(error)));
  return 1;
}

}  // namespace

// `earlier`, when set, is what a running instance answered when the entry handed this run's
// request over before loading the module: it was not taken, and must not be sent again.
extern "C" __attribute__((visibility("default"))) int emberpot_run(int argc, char** argv,
                                                                   const QString* earlier) {
  ProcessMemory::shareOneHeap();
  // Prints what the session lets us see and exits, before anything else can start.
  if (Probe::requested(argc, argv)) return runProbe(argc, argv);
  // The language of everything shown, chosen before anything is printed.
  const Translations translations;
  const Arguments args = parse(argc, argv, translations);
  const QByteArray usage = translations.text(kCli, kUsage).toUtf8();
  // QtDBus registers the types it queues between its thread and ours on first use, from
  // whichever thread gets there first; under load a reply could arrive before and be dropped
  // with "Trying to construct an instance of an invalid type". Registered here, before any call.
  qRegisterMetaType<QDBusMessage>();
  qRegisterMetaType<QDBusError>();
  if (args.help) {
    std::fputs(usage.constData(), stdout);
    return 0;
  }
  if (args.version) {
    std::printf("emberpot %s\n", EMBERPOT_VERSION);
    return 0;
  }
  if (!args.unknown.isEmpty()) {
    const QString unknown =
        translations.text(kCli, QT_TRANSLATE_NOOP("emberpot::CommandLine", "unknown option %1"));
    std::fprintf(stderr, "emberpot: %s\n%s",
                 unknown.arg(QString::fromUtf8(args.unknown)).toUtf8().constData(),
                 usage.constData());
    return 2;
  }
  if (!args.problem.isEmpty()) {
    std::fprintf(stderr, "emberpot: %s\n%s", args.problem.constData(), usage.constData());
    return 2;
  }
  if (args.installActions && args.removeActions) {
    std::fprintf(
        stderr, "emberpot: %s\n",
        translations
            .text(kCli, QT_TRANSLATE_NOOP(
                            "emberpot::CommandLine",
                            "--install-file-manager-actions and --remove-file-manager-actions "
                            "exclude each other"))
            .toUtf8()
            .constData());
    return 2;
  }
  if (args.installActions || args.removeActions)
    return fileManagerActions(argc, argv, args.installActions, translations);
  if (args.porcelain && !args.list) {
    std::fprintf(
        stderr, "emberpot: %s\n%s",
        translations
            .text(kCli, QT_TRANSLATE_NOOP("emberpot::CommandLine", "--porcelain goes with --list"))
            .toUtf8()
            .constData(),
        usage.constData());
    return 2;
  }
  if (args.list || args.putBack) {
    if ((args.list && args.putBack) || !args.action.isEmpty() ||
        (args.list && !args.files.isEmpty())) {
      std::fprintf(stderr, "emberpot: %s\n%s",
                   translations
                       .text(kCli, QT_TRANSLATE_NOOP("emberpot::CommandLine",
                                                     "--list and --put-back take no other request"))
                       .toUtf8()
                       .constData(),
                   usage.constData());
      return 2;
    }
    if (args.putBack && args.paths.isEmpty()) {
      std::fprintf(
          stderr, "emberpot: %s\n%s",
          translations
              .text(kCli, QT_TRANSLATE_NOOP("emberpot::CommandLine",
                                            "--put-back needs the path of at least one item"))
              .toUtf8()
              .constData(),
          usage.constData());
      return 2;
    }
    QCoreApplication core(argc, argv);
    translations.install(core);
    return args.list ? HistoryCommand::list(args.porcelain) : HistoryCommand::putBack(args.paths);
  }

  if (args.refused > 0 && args.files.isEmpty()) return 1;

  // The launcher's startup id, read before Qt takes it for the first window of this process: a
  // run that hands its request over gives it to the running instance instead.
  const QByteArray startupId = qEnvironmentVariableIsEmpty("DESKTOP_STARTUP_ID")
                                   ? qgetenv("XDG_ACTIVATION_TOKEN")
                                   : qgetenv("DESKTOP_STARTUP_ID");
  // A running instance gets the files, then the action; without files or action, an activation.
  auto handOff = [&args, &startupId](QString* error) {
    const bool raises =
        args.files.isEmpty() && (args.action.isEmpty() || args.action == QLatin1String("show"));
    // Run from a terminal, with no launcher to say when the user asked: the user asked now.
    const QByteArray id =
        startupId.isEmpty() && raises ? WindowActivation::startupIdForNow() : startupId;
    if ((!args.files.isEmpty() || args.action.isEmpty()) &&
        !ApplicationBus::handOff(args.files, id, error))
      return false;
    return args.action.isEmpty() || ApplicationBus::handOffAction(args.action, id, error);
  };

  const QByteArray sessionPlatform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray platform = PlatformChoice::choose(sessionPlatform);
  X11Display::Connection display;
  const bool shows = hasDisplay(platform, display);
  if (earlier && shows) return notTaken(args, *earlier, translations);
  if (!shows) {
    if (args.dbusService) {
      // The bus started us to answer a call; handing it back to the bus would only start us again.
      std::fprintf(
          stderr, "emberpot: %s\n",
          translations
              .text(kCli, QT_TRANSLATE_NOOP(
                              "emberpot::CommandLine",
                              "the session bus started Emberpot without an X11 display it can "
                              "reach (see DISPLAY in its activation environment)."))
              .toUtf8()
              .constData());
      return 1;
    }
    // Without a display we can still hand files to an instance that has one.
    QCoreApplication core(argc, argv);
    translations.install(core);
    if (!earlier && handOff(nullptr)) return args.refused > 0 ? 1 : 0;
    std::fprintf(
        stderr, "emberpot: %s\n",
        translations
            .text(kCli, QT_TRANSLATE_NOOP(
                            "emberpot::CommandLine",
                            "no display to show the cauldron on. Emberpot needs an X11 display; "
                            "under Wayland it runs through XWayland."))
            .toUtf8()
            .constData());
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", platform);

  QApplication app(argc, argv);
  translations.install(app);
  display.reset();
  // What Emberpot starts (a file manager for the Bin, say) runs on the session's own platform.
  if (sessionPlatform.isNull()) {
    qunsetenv("QT_QPA_PLATFORM");
  } else {
    qputenv("QT_QPA_PLATFORM", sessionPlatform);
  }
  QApplication::setApplicationName(QStringLiteral("Emberpot"));
  QApplication::setOrganizationName(QStringLiteral("Emberpot"));
  QApplication::setApplicationVersion(QStringLiteral(EMBERPOT_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("org.emberpot.Emberpot"));
  QApplication::setQuitOnLastWindowClosed(false);

  ApplicationBus bus;
  // Before the name is ours: a call that comes as soon as it is finds the History there.
  HistoryBus history;
  history.registerOnSessionBus();
  switch (bus.claim()) {
    case ApplicationBus::Claim::alreadyRunning: {
      // Started by the bus while another took the name, the bus gives that one the call; at
      // login, one already running is all that was asked for.
      if (args.dbusService || args.autostart) return 0;
      QString error;
      if (handOff(&error)) return args.refused > 0 ? 1 : 0;
      return notTaken(args, error, translations);
    }
    case ApplicationBus::Claim::noBus:
      std::fprintf(stderr, "emberpot: %s\n",
                   qPrintable(QCoreApplication::translate("emberpot::CommandLine",
                                                          "no session bus; running on its own.")));
      break;
    case ApplicationBus::Claim::owned:
      break;
  }
  // Taken once the name is ours (a second run on this bus has handed over by now) and let go
  // after everything else has stored what it holds, before the name is.
  const InstanceLock instance(InstanceLock::besideSettings(SettingsDefaults::userFileName()));
  if (!mayRun(instance, SettingsDefaults::userFileName())) return 1;
  // This process shows the cauldron: fonts and image plugins load meanwhile.
  const StartupWarmup warmup;

  QtTimers timers;
  PlatformServices services = linuxServices(timers);
  auto* audio = static_cast<LoadedAudioOutput*>(services.audio.get());
  AppDelegate delegate(std::move(services));
  delegate.attach(bus);
  delegate.attach(history);
  if (args.dbusService) bus.expectStartingCall();
  delegate.setStartedInBackground(args.autostart || args.dbusService);
  QTimer::singleShot(0, &delegate, [&delegate, &bus, files = args.files, action = args.action] {
    if (!files.isEmpty()) delegate.open(files);
    delegate.launch();
    if (!action.isEmpty()) bus.ActivateAction(action, {}, {});
  });
  // The sound output (QtMultimedia and the audio server's libraries) is not in the first frame.
  const AfterFirstFrame afterFirstFrame([audio] { audio->load(); }, std::chrono::seconds(1));
  return app.exec();
}
