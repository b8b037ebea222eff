// Key press to file list: Delete sent with XTEST to a Thunar window whose selection holds three
// files, until the capture hands over the list (the Ctrl+C round trip, the clipboard read and
// its restoring included); the same with a large picture on the clipboard in 14 formats, and
// until another program can read every one of them back. And the CPU time the installed capture
// spends while nothing happens, with a window manager (it waits for _NET_ACTIVE_WINDOW) and without
// one (it asks).
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "DesktopSession.h"
#include "TypedClipboardOwner.h"
#include "finder/FinderHotkey.h"
#include "platform/linux/QtTimers.h"
#include "platform/linux/X11ClipboardFetch.h"
#include "platform/linux/X11FileManagerSelection.h"
#include "platform/linux/X11KeyTap.h"
#include "platform/linux/X11Keyboard.h"

using namespace emberpot;

namespace {

// Everything one run needs lives here; made once in main, before the benchmarks run.
struct Desk {
  test::DesktopSession session;
  std::unique_ptr<QGuiApplication> app;
  QtTimers timers;
  std::shared_ptr<X11Keyboard> keyboard;
  std::unique_ptr<X11KeyTap> tap;
  std::unique_ptr<X11FileManagerSelection> selection;
  std::unique_ptr<FinderHotkey> hotkey;
  int fed = 0;
};
Desk* g_desk = nullptr;

void pump(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A user's press, from a connection of its own, as xdotool would make it.
class Presser {
 public:
  explicit Presser(const QString& display)
      : m_c(xcb_connect(display.toLatin1().constData(), nullptr)) {
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_c);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, XK_Delete);
    m_delete = codes ? codes[0] : 0;
    std::free(codes);
    xcb_key_symbols_free(symbols);
  }
  ~Presser() { xcb_disconnect(m_c); }
  void pressDelete() {
    xcb_test_fake_input(m_c, XCB_KEY_PRESS, m_delete, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_c, XCB_KEY_RELEASE, m_delete, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_c);
  }

 private:
  xcb_connection_t* m_c;
  xcb_keycode_t m_delete = 0;
};

// Presses Delete and waits, at most `timeoutMs`, for the capture's answer; counts an answer of
// the three files in `desk.fed`. The nanoseconds from the press to the answer.
qint64 pressDeleteAndWait(Desk& desk, Presser& presser, int timeoutMs) {
  QEventLoop loop;
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  desk.hotkey->onTrigger = [&](const QList<QUrl>& urls) {
    if (urls.size() == 3) ++desk.fed;
    loop.quit();
  };
  QElapsedTimer clock;
  clock.start();
  presser.pressDelete();
  loop.exec();
  return clock.nsecsElapsed();
}

void BM_DeleteToFileList(benchmark::State& state) {
  Desk& desk = *g_desk;
  Presser presser(desk.session.display());
  for (auto _ : state) {
    const int before = desk.fed;
    state.SetIterationTime(pressDeleteAndWait(desk, presser, 2000) / 1e9);
    if (desk.fed != before + 1)
      state.SkipWithError("the capture did not hand over the three files");
    pump(100);  // the key is up and the clipboard given back before the next press
  }
}
BENCHMARK(BM_DeleteToFileList)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("p90", [](const std::vector<double>& v) {
      std::vector<double> sorted = v;
      std::sort(sorted.begin(), sorted.end());
      return sorted[std::min(sorted.size() - 1, size_t(0.9 * double(sorted.size())))];
    });

// What a GTK program offers for a 4000 × 3000 photo, with the sizes it gives (the encodings
// made in advance: the owner's own encoding time is not the capture's), and some text.
QList<test::TypedClipboardOwner::Format> largePicture() {
  const auto noise = [](qsizetype size, uint32_t x) {
    QByteArray out(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
      x = x * 1664525u + 1013904223u;
      out[i] = char(x >> 24);
    }
    return out;
  };
  const QByteArray bmp = noise(36000054, 2);
  QList<test::TypedClipboardOwner::Format> formats{
      {"image/png", "image/png", 8, noise(23196236, 1)},
      {"image/jpeg", "image/jpeg", 8, noise(721026, 3)},
      {"image/bmp", "image/bmp", 8, bmp},
      {"image/x-bmp", "image/x-bmp", 8, bmp},
      {"image/x-MS-bmp", "image/x-MS-bmp", 8, bmp},
      {"image/tiff", "image/tiff", 8, noise(32543052, 4)}};
  for (const char* icon : {"image/x-icon", "image/x-ico", "image/vnd.microsoft.icon", "image/ico"})
    formats.append({icon, icon, 8, noise(4000, 5)});
  formats.append({"UTF8_STRING", "UTF8_STRING", 8, "photo.png"});
  formats.append({"STRING", "STRING", 8, "photo.png"});
  formats.append({"TEXT", "STRING", 8, "photo.png"});
  formats.append({"text/uri-list", "text/uri-list", 8, "file:///home/u/photo.png\r\n"});
  return formats;
}

// How many of `formats` another program reads back whole.
int formatsBack(const QString& display, const QList<test::TypedClipboardOwner::Format>& formats) {
  int whole = 0;
  const auto until = X11ClipboardFetch::Clock::now() + std::chrono::seconds(10);
  QList<std::pair<xcb_atom_t, QByteArray>> got;
  X11ClipboardFetch(display.toLatin1(), until)
      .save(
          until, [](ClipboardContents::Outcome, const QList<xcb_atom_t>&, xcb_timestamp_t) {},
          [&got](xcb_atom_t target, std::optional<X11ClipboardFetch::Item> item) {
            if (item) got.append({target, item->bytes});
          });
  xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
  for (const auto& f : formats) {
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(f.target.size()), f.target.constData()), nullptr);
    for (const auto& [target, bytes] : got) {
      if (atom && target == atom->atom && bytes == f.bytes) ++whole;
    }
    std::free(atom);
  }
  xcb_disconnect(c);
  return whole;
}

void BM_DeleteWithALargePictureCopied(benchmark::State& state) {
  Desk& desk = *g_desk;
  Presser presser(desk.session.display());
  const QList<test::TypedClipboardOwner::Format> formats = largePicture();
  double restored = 0;
  int back = 0;
  for (auto _ : state) {
    test::TypedClipboardOwner picture;
    if (!picture.start(desk.session.display(), formats)) {
      state.SkipWithError("the picture's owner did not take the clipboard");
      break;
    }
    const int before = desk.fed;
    QElapsedTimer sincePress;
    sincePress.start();
    const double fed = pressDeleteAndWait(desk, presser, 5000) / 1e6;
    state.SetIterationTime(fed / 1e3);
    if (desk.fed != before + 1)
      state.SkipWithError("the capture did not hand over the three files");
    back = formatsBack(desk.session.display(), formats);
    restored = sincePress.nsecsElapsed() / 1e6;
    std::fprintf(stderr,
                 "finder_bench: Delete %.1f ms, every format back after %.0f ms (%d of %d)\n", fed,
                 restored, back, int(formats.size()));
    // Past the time Ctrl+Z undoes the capture, so that the next press is a first one again.
    pump(int(FinderHotkey::kUndoSeconds * 1000) + 200);
  }
  state.counters["restored_ms"] = restored;
  state.counters["formats_back"] = back;
  state.counters["formats"] = double(formats.size());
}
BENCHMARK(BM_DeleteWithALargePictureCopied)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// CPU milliseconds per second of wall time while the capture is installed and nothing happens.
void idleCost(benchmark::State& state, Desk& desk) {
  for (auto _ : state) {
    const double cpu = cpuSeconds();
    pump(3000);
    state.counters["cpu_ms_per_s"] = (cpuSeconds() - cpu) * 1000 / 3;
  }
  state.counters["polling"] = desk.tap->focusWatch().polling() ? 1 : 0;
}
void BM_IdleFocusWatch(benchmark::State& state) { idleCost(state, *g_desk); }
BENCHMARK(BM_IdleFocusWatch)->Iterations(1)->Unit(benchmark::kMillisecond);

void setUpHome() {
  std::string dir = (std::filesystem::temp_directory_path() / "emberpot-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  for (const char* sub : {"/.local/share", "/.config", "/.cache", "/runtime", "/box"}) {
    std::filesystem::create_directories(dir + sub);
  }
  std::filesystem::permissions(dir + "/runtime", std::filesystem::perms::owner_all);
  setenv("HOME", dir.c_str(), 1);
  setenv("XDG_DATA_HOME", (dir + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (dir + "/.cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (dir + "/runtime").c_str(), 1);
  for (const char* name : {"keep-1.txt", "keep-2.txt", "burn-1.txt", "burn-2.txt", "burn-3.txt"}) {
    QFile file(QString::fromLocal8Bit(dir + "/box/" + name));
    if (file.open(QIODevice::WriteOnly)) file.write(name);
  }
}

}  // namespace

// --no-window-manager: the desktop runs without one, so the focus watch asks four times a
// second; only the idle cost is measured then (press latency needs the file manager focused).
int main(int argc, char** argv) {
  setUpHome();
  bool windowManager = true;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--no-window-manager") {
      windowManager = false;
      std::copy(argv + i + 1, argv + argc + 1, argv + i);
      --argc;
      break;
    }
  }
  benchmark::Initialize(&argc, argv);
  auto desk = std::make_unique<Desk>();
  g_desk = desk.get();
  const QString why = desk->session.start({"thunar"}, windowManager);
  if (!why.isEmpty()) {
    std::fprintf(stderr, "finder_bench: %s\n", qPrintable(why));
    return 1;
  }
  qputenv("DISPLAY", desk->session.display().toLatin1());
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("XDG_SESSION_TYPE", "x11");
  qputenv("DBUS_SESSION_BUS_ADDRESS",
          desk->session.environment().value("DBUS_SESSION_BUS_ADDRESS").toLatin1());
  desk->app = std::make_unique<QGuiApplication>(argc, argv);
  if (!windowManager) {
    desk->keyboard = std::make_shared<X11Keyboard>();
    desk->tap = std::make_unique<X11KeyTap>(desk->keyboard, desk->timers);
    desk->selection = std::make_unique<X11FileManagerSelection>(desk->keyboard);
    desk->hotkey = std::make_unique<FinderHotkey>(*desk->tap, *desk->selection, desk->timers);
    desk->hotkey->start();
    benchmark::RunSpecifiedBenchmarks("BM_IdleFocusWatch");
    benchmark::Shutdown();
    desk->hotkey.reset();
    return 0;
  }

  const QString folder = QDir::homePath() + "/box";
  desk->session.launch(QStringLiteral("thunar"), {folder});
  QByteArray window;
  test::DesktopSession::waitFor(
      [&] {
        window = desk->session.xdotool({"search", "--onlyvisible", "--class", "Thunar"})
                     .split('\n')
                     .value(0);
        return !window.isEmpty();
      },
      20000);
  desk->session.xdotool({"windowactivate", "--sync", QString::fromLatin1(window)});
  desk->session.xdotool({"key", "ctrl+s"});
  pump(500);
  desk->session.xdotool({"type", "burn*"});
  desk->session.xdotool({"key", "Return"});
  pump(500);

  desk->keyboard = std::make_shared<X11Keyboard>();
  desk->tap = std::make_unique<X11KeyTap>(desk->keyboard, desk->timers);
  desk->selection = std::make_unique<X11FileManagerSelection>(desk->keyboard);
  desk->hotkey = std::make_unique<FinderHotkey>(*desk->tap, *desk->selection, desk->timers);
  desk->hotkey->start();
  pump(300);
  if (!desk->tap->deleteGrabbed()) {
    std::fprintf(stderr, "finder_bench: the capture did not take Delete in Thunar\n");
    return 1;
  }

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  desk->hotkey.reset();
  desk->tap.reset();
  desk.reset();
  return 0;
}
