#include "app/ProbeRun.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

#include "app/PlatformChoice.h"
#include "dock/DockTileWindow.h"
#include "dock/TileOrigin.h"
#include "platform/linux/SettingsDefaults.h"
#include "platform/linux/X11Selection.h"
#include "platform/linux/X11WindowHints.h"

namespace emberpot {

namespace {

// Platforms that draw into memory: their screens are made up, so there is nothing to report.
bool headless(const QString& platformName) {
  return platformName == u"offscreen" || platformName == u"minimal";
}

// The platform main() would start on, or empty with no display at all.
QByteArray platformToTry() {
  const QByteArray platform = PlatformChoice::choose(qgetenv("QT_QPA_PLATFORM"));
  if (platform == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY")) return {};
  return platform;
}

// A rectangle in the window system's device pixels in Qt's desktop space. Qt keeps each
// screen's top-left corner as it is and scales the rest by the screen's pixel ratio.
QRectF fromNative(const QRect& native) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const double ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const QRect nativeScreen(origin, (QSizeF(screen->geometry().size()) * ratio).toSize());
    if (!nativeScreen.contains(native.center())) continue;
    return {origin.x() + (native.x() - origin.x()) / ratio,
            origin.y() + (native.y() - origin.y()) / ratio, native.width() / ratio,
            native.height() / ratio};
  }
  return QRectF(native);
}

// Where the tile of a running Emberpot is on this display, in Qt's desktop space.
std::optional<QRectF> shownTile() {
  xcb_connection_t* connection = X11Selection::qtConnection();
  if (!connection) return std::nullopt;
  const std::optional<QRect> native =
      X11WindowHints::findByRole(connection, DockTileWindow::kX11Role);
  if (!native) return std::nullopt;
  return fromNative(*native);
}

}  // namespace

namespace Probe {

bool sessionAccessible() {
  return accessibleSession(QGuiApplication::platformName(),
                           qEnvironmentVariable("XDG_SESSION_TYPE"));
}

Report collect(const Defaults& defaults) {
  Report report;
  report.accessible = sessionAccessible();
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return report;
  const QRect space = primary->geometry();
  for (const QScreen* screen : QGuiApplication::screens())
    report.screens.append(fromDesktop(QRectF(screen->geometry()), space));
  // The tile's client area where it is shown, else where it would first appear.
  const std::optional<QRectF> shown = shownTile();
  report.tile = fromDesktop(shown ? *shown : QRectF(TileOrigin::frame(defaults)), space);
  return report;
}

}  // namespace Probe

int runProbe(int argc, char** argv) {
  Probe::Report report;
  if (const QByteArray platform = platformToTry(); !platform.isEmpty()) {
    // A display that cannot be reached must not abort the probe: fall back to drawing into
    // memory, which reports nothing.
    qputenv("QT_QPA_PLATFORM", platform + ";offscreen");
    QGuiApplication app(argc, argv);
    if (!headless(QGuiApplication::platformName())) report = Probe::collect(SettingsDefaults());
  }
  std::fputs(Probe::lines(report).toUtf8().constData(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace emberpot
