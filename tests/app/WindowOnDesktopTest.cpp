// The main window on a desktop with a window manager: on a screen too low for its default
// height, its whole frame, title bar included, comes up on the screen.
#include <gtest/gtest.h>

#include "../finder/DesktopSession.h"
#include "platform/linux/SettingsDefaults.h"

#include <QThread>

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
  const QByteArray extents = session.run(QStringLiteral("xprop"), {"-id", QString::fromLatin1(window), "_NET_FRAME_EXTENTS"});
  const qsizetype equals = extents.indexOf('=');
  if (equals < 0) return {};
  const QList<QByteArray> sides = extents.mid(equals + 1).split(',');  // left, right, top, bottom
  if (sides.size() != 4) return {};
  int clientTop = -1, height = -1;
  for (const QByteArray& line : session.run(QStringLiteral("xwininfo"), {"-id", QString::fromLatin1(window)}).split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith("Absolute upper-left Y:")) clientTop = trimmed.mid(22).trimmed().toInt();
    if (trimmed.startsWith("Height:")) height = trimmed.mid(7).trimmed().toInt();
  }
  if (clientTop < 0 || height < 0) return {};
  return {clientTop - sides[2].trimmed().toInt(), clientTop + height + sides[3].trimmed().toInt(), true};
}

TEST(WindowOnDesktop, AWindowTallerThanTheScreenKeepsItsTitleBarOnIt) {
  DesktopSession session;
  const QString why = session.start({"xprop", "xwininfo"});
  if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
  SettingsDefaults conf(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf");
  conf.setBoolean(QStringLiteral("onboarded"), true);
  session.launch(EMBERPOT_BINARY, {});
  QByteArray window;
  ASSERT_TRUE(DesktopSession::waitFor([&] {
    window = session.xdotool({"search", "--onlyvisible", "--name", "^Emberpot$"}).split('\n').value(0);
    return !window.isEmpty();
  }));
  // The screen is 800 px high; the window's default height with its menu bar and decorations
  // is more than that.
  Frame frame;
  EXPECT_TRUE(DesktopSession::waitFor([&] {
    frame = frameOf(session, window);
    return frame.known && frame.top >= 0 && frame.bottom <= 800;
  })) << "frame from " << frame.top << " to " << frame.bottom;
  QThread::msleep(1500);  // and there it stays
  frame = frameOf(session, window);
  EXPECT_GE(frame.top, 0);
  EXPECT_LE(frame.bottom, 800);
}

}  // namespace
