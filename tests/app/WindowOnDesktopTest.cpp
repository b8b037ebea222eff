// The main window and the tile on a desktop with a window manager (openbox): on a screen too
// low for its default height, the window's whole frame, title bar included, comes up on the
// screen, clear of the tile; the tile is on every workspace, at any scale a whole number of art
// pixels wide, and where the probe says it is.
#include <gtest/gtest.h>

#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include "../finder/DesktopSession.h"
#include "platform/linux/SettingsDefaults.h"

using namespace emberpot;
using test::DesktopSession;

namespace {

struct Frame {
  int top = 0;     // of the decorations, in root coordinates
  int bottom = 0;  // one past the last row
  bool known = false;
};

// The window's client area from xwininfo, widened by the window manager's _NET_FRAME_EXTENTS.
Frame frameOf(DesktopSession& session, const QByteArray& window) {
  const QByteArray extents = session.run(
      QStringLiteral("xprop"), {"-id", QString::fromLatin1(window), "_NET_FRAME_EXTENTS"});
  const qsizetype equals = extents.indexOf('=');
  if (equals < 0) return {};
  const QList<QByteArray> sides = extents.mid(equals + 1).split(',');  // left, right, top, bottom
  if (sides.size() != 4) return {};
  int clientTop = -1, height = -1;
  for (const QByteArray& line :
       session.run(QStringLiteral("xwininfo"), {"-id", QString::fromLatin1(window)}).split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith("Absolute upper-left Y:")) clientTop = trimmed.mid(22).trimmed().toInt();
    if (trimmed.startsWith("Height:")) height = trimmed.mid(7).trimmed().toInt();
  }
  if (clientTop < 0 || height < 0) return {};
  return {clientTop - sides[2].trimmed().toInt(), clientTop + height + sides[3].trimmed().toInt(),
          true};
}

// A window's client area in root coordinates, as xwininfo gives it.
QRect clientOf(DesktopSession& session, const QByteArray& window) {
  int x = 0, y = 0, width = -1, height = -1;
  for (const QByteArray& line :
       session.run(QStringLiteral("xwininfo"), {"-id", QString::fromLatin1(window)}).split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith("Absolute upper-left X:")) x = trimmed.mid(22).trimmed().toInt();
    if (trimmed.startsWith("Absolute upper-left Y:")) y = trimmed.mid(22).trimmed().toInt();
    if (trimmed.startsWith("Width:")) width = trimmed.mid(6).trimmed().toInt();
    if (trimmed.startsWith("Height:")) height = trimmed.mid(7).trimmed().toInt();
  }
  return width < 0 ? QRect() : QRect(x, y, width, height);
}

bool viewable(DesktopSession& session, const QByteArray& window) {
  return session.run(QStringLiteral("xwininfo"), {"-id", QString::fromLatin1(window)})
      .contains("IsViewable");
}

// The whole frame, decorations included; empty until the window manager has framed it.
QRect wholeFrameOf(DesktopSession& session, const QByteArray& window) {
  const QByteArray extents = session.run(
      QStringLiteral("xprop"), {"-id", QString::fromLatin1(window), "_NET_FRAME_EXTENTS"});
  const qsizetype equals = extents.indexOf('=');
  if (equals < 0) return {};
  const QList<QByteArray> sides = extents.mid(equals + 1).split(',');  // left, right, top, bottom
  if (sides.size() != 4) return {};
  return clientOf(session, window)
      .adjusted(-sides[0].trimmed().toInt(), -sides[2].trimmed().toInt(),
                sides[1].trimmed().toInt(), sides[3].trimmed().toInt());
}

std::string show(const QRect& r) {
  return QStringLiteral("(%1, %2, %3, %4)")
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toStdString();
}

// Emberpot, set up already, on a desktop of the test's own; finds its windows.
class EmberpotOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override { start(); }

  void start(const QSize& screen = QSize(1280, 800)) {
    const QString why = session.start({"xprop", "xwininfo"}, true, screen);
    if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
    SettingsDefaults(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf")
        .setBoolean(QStringLiteral("onboarded"), true);
  }

  QProcess& launch(const QProcessEnvironment& environment) {
    return session.launch(EMBERPOT_BINARY, {}, &environment);
  }
  QProcess& launch() { return launch(session.environment()); }

  // The tile: the window of type dock.
  QByteArray tile() {
    QByteArray found;
    DesktopSession::waitFor([&] {
      for (const QByteArray& window :
           session.xdotool({"search", "--onlyvisible", "--class", "emberpot"}).split('\n')) {
        if (window.isEmpty()) continue;
        const QByteArray type = session.run(
            QStringLiteral("xprop"), {"-id", QString::fromLatin1(window), "_NET_WM_WINDOW_TYPE"});
        if (type.contains("_NET_WM_WINDOW_TYPE_DOCK")) {
          found = window;
          return true;
        }
      }
      return false;
    });
    return found;
  }

  QByteArray mainWindow() {
    QByteArray window;
    DesktopSession::waitFor([&] {
      window =
          session.xdotool({"search", "--onlyvisible", "--name", "^Emberpot$"}).split('\n').value(0);
      return !window.isEmpty() && window != tile();
    });
    return window;
  }

  // Waits for the main window to be framed and clear of the tile; says where both are if not.
  ::testing::AssertionResult clearOfTheTile(const QByteArray& window,
                                            const QByteArray& tileWindow) {
    QRect frame, tileArea;
    const bool clear = DesktopSession::waitFor([&] {
      frame = wholeFrameOf(session, window);
      tileArea = clientOf(session, tileWindow);
      return !frame.isEmpty() && QRect(0, 0, 1280, 800).contains(frame) &&
             !frame.intersects(tileArea);
    });
    if (clear) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the window's frame " << show(frame) << ", the tile " << show(tileArea);
  }

  DesktopSession session;
};

TEST(WindowOnDesktop, AWindowTallerThanTheScreenKeepsItsTitleBarOnIt) {
  DesktopSession session;
  const QString why = session.start({"xprop", "xwininfo"});
  if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
  SettingsDefaults conf(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) +
                        "/Emberpot/Emberpot.conf");
  conf.setBoolean(QStringLiteral("onboarded"), true);
  session.launch(EMBERPOT_BINARY, {});
  QByteArray window;
  ASSERT_TRUE(DesktopSession::waitFor([&] {
    window =
        session.xdotool({"search", "--onlyvisible", "--name", "^Emberpot$"}).split('\n').value(0);
    return !window.isEmpty();
  }));
  // The screen is 800 px high; the window's default height with its menu bar and decorations
  // is more than that.
  Frame frame;
  EXPECT_TRUE(DesktopSession::waitFor([&] {
    frame = frameOf(session, window);
    return frame.known && frame.top >= 0 && frame.bottom <= 800;
  })) << "frame from "
      << frame.top << " to " << frame.bottom;
  QThread::msleep(1500);  // and there it stays
  frame = frameOf(session, window);
  EXPECT_GE(frame.top, 0);
  EXPECT_LE(frame.bottom, 800);
}

}  // namespace

TEST_F(EmberpotOnDesktop, TheTileIsOnEveryWorkspaceAndInNoTaskbarOrPager) {
  launch();
  const QByteArray tileWindow = tile();
  ASSERT_FALSE(tileWindow.isEmpty());
  const QString id = QString::fromLatin1(tileWindow);
  EXPECT_EQ(session.run(QStringLiteral("xprop"), {"-id", id, "_NET_WM_DESKTOP"}),
            "_NET_WM_DESKTOP(CARDINAL) = 4294967295");
  // openbox has no sticky state of its own and drops it; it keeps the others.
  const QByteArray supported = session.run(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTED"});
  const QByteArray states = session.run(QStringLiteral("xprop"), {"-id", id, "_NET_WM_STATE"});
  for (const char* state :
       {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    if (supported.contains(state)) {
      EXPECT_TRUE(states.contains(state)) << state << " in " << states.constData();
    }
  }
  EXPECT_TRUE(states.contains("_NET_WM_STATE_SKIP_TASKBAR")) << states.constData();

  // On another workspace the main window is gone and the tile is still there.
  const QByteArray window = mainWindow();
  ASSERT_FALSE(window.isEmpty());
  session.xdotool({"set_desktop", "2"});
  EXPECT_TRUE(DesktopSession::waitFor([&] { return !viewable(session, window); }))
      << "the workspace changed";
  EXPECT_TRUE(viewable(session, tileWindow));
}

TEST_F(EmberpotOnDesktop, TheMainWindowStaysClearOfTheTile) {
  launch();
  const QByteArray tileWindow = tile();
  const QByteArray window = mainWindow();
  ASSERT_FALSE(tileWindow.isEmpty());
  ASSERT_FALSE(window.isEmpty());
  // As the launcher opened it: the tile is at the bottom centre, the window as tall as the screen.
  EXPECT_TRUE(clearOfTheTile(window, tileWindow));

  // The tile dragged onto the window's middle: once it is let go, the window moves out from
  // under it.
  const QRect frame = wholeFrameOf(session, window);
  const QPoint from = clientOf(session, tileWindow).center();
  const QPoint to = frame.center();
  session.xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
  session.xdotool({"mousedown", "1"});
  for (int step = 1; step <= 10; ++step) {
    const QPoint at = from + (to - from) * step / 10;
    session.xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
  }
  session.xdotool({"mouseup", "1"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return clientOf(session, tileWindow).contains(to); }))
      << "the tile is at " << show(clientOf(session, tileWindow));
  EXPECT_TRUE(clearOfTheTile(window, tileWindow));

  // Closed, and opened again from the tile: clear of it again.
  session.xdotool({"windowactivate", "--sync", QString::fromLatin1(window)});
  session.xdotool({"key", "ctrl+w"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return !viewable(session, window); })) << "closed";
  const QPoint tileCentre = clientOf(session, tileWindow).center();
  session.xdotool({"mousemove", QString::number(tileCentre.x()), QString::number(tileCentre.y())});
  session.xdotool({"click", "1"});
  // Qt may give the window shown again an X window of its own.
  const QByteArray reopened = mainWindow();
  ASSERT_FALSE(reopened.isEmpty()) << "opened from the tile";
  EXPECT_TRUE(clearOfTheTile(reopened, tileWindow));
}

// The probe reports the tile's client area where it really is, also after the window manager
// moved it (which the saved place does not know of).
TEST_F(EmberpotOnDesktop, TheProbeSaysWhereTheTileIs) {
  launch();
  const QByteArray tileWindow = tile();
  ASSERT_FALSE(tileWindow.isEmpty());
  const auto probeLine = [&] {
    QProcess probe;
    probe.setProcessEnvironment(session.environment());
    probe.start(EMBERPOT_BINARY, {"--probe"});
    probe.waitForFinished(20000);
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    return QRegularExpression(QStringLiteral("^tile: .*$"), QRegularExpression::MultilineOption)
        .match(out)
        .captured(0)
        .toStdString();
  };
  const auto lineFor = [](const QRect& r) {
    return QStringLiteral("tile: (%1.0, %2.0, %3.0, %4.0)")
        .arg(r.x())
        .arg(800 - r.y() - r.height())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
  };
  EXPECT_EQ(probeLine(), lineFor(clientOf(session, tileWindow)));
  session.xdotool({"windowmove", QString::fromLatin1(tileWindow), "100", "200"});
  ASSERT_TRUE(DesktopSession::waitFor([&] {
    return clientOf(session, tileWindow).topLeft() == QPoint(100, 200);
  })) << show(clientOf(session, tileWindow));
  EXPECT_EQ(probeLine(), lineFor(QRect(100, 200, 102, 102)));
}

// With Wayland named in the session's environment, Emberpot still runs on X11 (XWayland there),
// where its tile can be placed and kept above the other windows.
TEST_F(EmberpotOnDesktop, ItRunsOnX11WhateverTheEnvironmentSaysAboutWayland) {
  QProcessEnvironment environment = session.environment();
  environment.insert("QT_QPA_PLATFORM", "wayland");
  environment.insert("WAYLAND_DISPLAY", "emberpot-test-no-compositor");
  launch(environment);
  EXPECT_FALSE(tile().isEmpty());
}

// Scaled, the tile is still a whole number of device pixels per art pixel: 150 % of 102 would be
// 153 = 4.5 × 34.
class EmberpotScaled : public EmberpotOnDesktop {
 protected:
  void SetUp() override { start(QSize(1920, 1080)); }
};

TEST_F(EmberpotScaled, TheTileIsAWholeNumberOfArtPixelsWide) {
  for (const char* factor : {"1.5", "2"}) {
    SCOPED_TRACE(factor);
    QProcessEnvironment environment = session.environment();
    environment.insert("QT_SCALE_FACTOR", QString::fromLatin1(factor));
    QProcess& app = launch(environment);
    const QByteArray tileWindow = tile();
    ASSERT_FALSE(tileWindow.isEmpty());
    const QRect area = clientOf(session, tileWindow);
    EXPECT_EQ(area.width() % 34, 0) << show(area);
    EXPECT_EQ(area.width(), area.height());
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(10000));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return !viewable(session, tileWindow); }));
  }
}
