#include "app/ProbeRun.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

#include "dock/TileOrigin.h"
#include "platform/linux/SettingsDefaults.h"

namespace emberpot {

namespace {

// Platforms that draw into memory: their screens are made up, so there is nothing to report.
bool headless(const QString& platformName) {
  return platformName == u"offscreen" || platformName == u"minimal";
}

// The platform main() would start on, or empty with no display at all.
QByteArray platformToTry() {
  if (const QByteArray chosen = qgetenv("QT_QPA_PLATFORM"); !chosen.isEmpty()) return chosen;
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) return "xcb";
  if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return "wayland";
  return {};
}

}  // namespace

namespace Probe {

bool sessionAccessible() {
  return accessibleSession(QGuiApplication::platformName(), qEnvironmentVariable("XDG_SESSION_TYPE"));
}

Report collect(const Defaults& defaults) {
  Report report;
  report.accessible = sessionAccessible();
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return report;
  const QRect space = primary->geometry();
  for (const QScreen* screen : QGuiApplication::screens())
    report.screens.append(fromDesktop(QRectF(screen->geometry()), space));
  report.tile = fromDesktop(QRectF(TileOrigin::frame(defaults)), space);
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
