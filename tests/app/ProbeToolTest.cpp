// Runs `emberpot --probe` in its own process, on the displays a user may have.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>

#include "dock/DockTileWindow.h"
#include "platform/linux/SettingsDefaults.h"
#include "support/PrivateXServer.h"

namespace {

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

ToolRun runTool(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  ToolRun r;
  if (!p.waitForStarted() || !p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    r.err = "did not finish: " + p.readAllStandardError().toStdString();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

QProcessEnvironment displayless() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
    env.remove(QString::fromLatin1(name));
  return env;
}

// The tile line for a tile at Qt's (x, y) on a single screen of that size, without a panel.
std::string tileLine(const QSize& screen, int x, int y) {
  const int side = emberpot::DockTileWindow::sideFor(screen);
  return QStringLiteral("tile: (%1.0, %2.0, %3.0, %3.0)\n")
      .arg(x)
      .arg(screen.height() - y - side)
      .arg(side)
      .toStdString();
}

// Centred on the bottom edge: where the tile goes by default when nothing takes screen space.
std::string defaultTileLine(const QSize& screen) {
  const int side = emberpot::DockTileWindow::sideFor(screen);
  return tileLine(screen, (screen.width() - side) / 2, screen.height() - side);
}

// The default screen's size as the X server reports it.
QSize xScreenSize(const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xdpyinfo"), {});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  const auto match = QRegularExpression(QStringLiteral("dimensions:\\s+(\\d+)x(\\d+) pixels"))
                         .match(QString::fromLocal8Bit(p.readAllStandardOutput()));
  return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

const std::string kNothing = "accessible: false\ntile: nil\nscreens: []\n";

}  // namespace

TEST(ProbeTool, WithoutADisplayReportsNothingAndSucceeds) {
  struct Case {
    const char* name;
    std::function<void(QProcessEnvironment&)> adjust;
    QStringList args;
  };
  const Case cases[] = {
      {"NoDisplay", [](QProcessEnvironment&) {}, {"--probe"}},
      {"AmongFiles", [](QProcessEnvironment&) {}, {"a.txt", "--probe", "--", "b.txt"}},
      {"UnreachableDisplay",
       [](QProcessEnvironment& e) { e.insert("DISPLAY", ":9876"); },
       {"--probe"}},
      {"UnreachableXcb",
       [](QProcessEnvironment& e) {
         e.insert("DISPLAY", ":9876");
         e.insert("QT_QPA_PLATFORM", "xcb");
       },
       {"--probe"}},
      {"NoCompositor",
       [](QProcessEnvironment& e) { e.insert("WAYLAND_DISPLAY", "emberpot-none"); },
       {"--probe"}},
      {"DrawingIntoMemory",
       [](QProcessEnvironment& e) { e.insert("QT_QPA_PLATFORM", "offscreen"); },
       {"--probe"}},
  };
  for (const Case& c : cases) {
    QProcessEnvironment env = displayless();
    c.adjust(env);
    const ToolRun r = runTool(PROBE_TOOL, c.args, env);
    EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, kNothing) << c.name << ": " << r.err;
  }
  const ToolRun plain = runTool(PROBE_TOOL, {"a.txt"}, displayless());
  EXPECT_EQ(plain.out.find("accessible:"), std::string::npos) << "probes only when asked";
}

class ProbeToolOnX : public ::testing::Test {
 protected:
  // Busy, the shared server could turn the probe away, which it rightly reports as no display.
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdpyinfo"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed";
    }
    const QString display = server.start();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.remove("XAUTHORITY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("XDG_SESSION_TYPE");
    screen = xScreenSize(env);
    ASSERT_TRUE(screen.isValid()) << "xdpyinfo could not read the display";
  }
  emberpot::test::PrivateXServer server;
  QProcessEnvironment env;
  QSize screen;
};

TEST_F(ProbeToolOnX, ReportsTheScreenAndTheTileWhereItWouldBe) {
  const std::string screens = QStringLiteral("screens: [(0.0, 0.0, %1.0, %2.0)]\n")
                                  .arg(screen.width())
                                  .arg(screen.height())
                                  .toStdString();
  // Without a window manager the available area is the whole screen: the tile's default place
  // is centred on the bottom edge.
  ToolRun r = runTool(PROBE_TOOL, {"--probe"}, env);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "accessible: true\n" + defaultTileLine(screen) + screens) << r.err;

  // A tile the user moved is reported where they put it.
  const QString conf = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Emberpot/Emberpot.conf";
  emberpot::SettingsDefaults(conf).setString(QStringLiteral("dockTile.origin"),
                                             QStringLiteral("100,200"));
  r = runTool(PROBE_TOOL, {"--probe"}, env);
  EXPECT_EQ(r.out, "accessible: true\n" + tileLine(screen, 100, 200) + screens) << r.err;
  emberpot::SettingsDefaults(conf).remove(QStringLiteral("dockTile.origin"));

  // XWayland: the same screens, but no capturing other programs' keys.
  QProcessEnvironment xwayland = env;
  xwayland.insert("XDG_SESSION_TYPE", "wayland");
  r = runTool(PROBE_TOOL, {"--probe"}, xwayland);
  EXPECT_EQ(r.out, "accessible: false\n" + defaultTileLine(screen) + screens) << r.err;
}

// Runs `script` under sh on a private X server, so the shared display stays as it is for the
// tests running beside this one; the script finds the probe tool in $0.
class ProbeToolOnPrivateServer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"xvfb-run", "Xvfb", "xauth"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed";
  }
  static ToolRun onServer(const QString& serverArgs, const QString& script) {
    QProcessEnvironment env = displayless();
    env.insert("QT_QPA_PLATFORM", "xcb");
    return runTool(QStringLiteral("xvfb-run"),
                   {"-a", "-s", serverArgs, "sh", "-c", script, PROBE_TOOL}, env);
  }
};

// Two monitors side by side on one screen; the right one is shorter, with its top at the
// primary's, so its bottom edge is 400 above the primary's.
TEST_F(ProbeToolOnPrivateServer, TwoMonitorsInThePrimarysSpace) {
  if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
    GTEST_SKIP() << "xrandr is not installed (Debian package x11-xserver-utils)";
  constexpr int kNoMonitors = 91;
  const ToolRun r = onServer(
      QStringLiteral("-screen 0 1600x900x24"),
      QStringLiteral("xrandr --setmonitor left 1000/250x900/225+0+0 screen || exit %1\n"
                     "xrandr --setmonitor right 600/150x500/125+1000+0 none || exit %1\n"
                     "[ \"$(xrandr --listmonitors | head -n 1)\" = 'Monitors: 2' ] || exit %1\n"
                     "exec \"$0\" --probe\n")
          .arg(kNoMonitors));
  if (r.exitCode == kNoMonitors)
    GTEST_SKIP()
        << "this X server does not take monitors from xrandr --setmonitor (Xvfb answers BadValue)";
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "accessible: true\n"
            "tile: (449.0, 0.0, 102.0, 102.0)\n"
            "screens: [(0.0, 0.0, 1000.0, 900.0), (1000.0, 400.0, 600.0, 500.0)]\n")
      << r.err;
}

// Each X screen of a multi-head server is listed, in Qt's order, and measured from the primary's
// bottom-left corner; every screen has its own origin there.
TEST_F(ProbeToolOnPrivateServer, EveryXScreenInQtsOrder) {
  const ToolRun r = onServer(QStringLiteral("-screen 0 1000x900x24 -screen 1 600x500x24"),
                             QStringLiteral("exec \"$0\" --probe"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "accessible: true\n"
            "tile: (449.0, 0.0, 102.0, 102.0)\n"
            "screens: [(0.0, 0.0, 1000.0, 900.0), (0.0, 400.0, 600.0, 500.0)]\n")
      << r.err;
}
