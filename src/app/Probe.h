#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <optional>

namespace emberpot::Probe {

// What `emberpot --probe` reports. Frames are in the global space whose origin is the
// bottom-left corner of the primary screen, y pointing up, in device-independent pixels.
struct Report {
  bool accessible = false;
  std::optional<QRectF> tile;  // absent: the tile cannot be placed (no screen)
  QList<QRectF> screens;

  bool operator==(const Report&) const = default;
};

// The shortest decimal that reads back as exactly `value`, always with a fractional part or an
// exponent: "640.0", "0.5", "-3.25". Magnitudes from 1e-4 up to 2^53 are written out in full;
// outside that range the shorter of the plain and the exponent form is used ("1e+16", "1e-05"),
// so that large values do not show trailing digits the double does not hold.
QString number(double value);
// "(x, y, width, height)".
QString rectangle(const QRectF& rect);
// The three lines, each ended by a line feed.
QString lines(const Report& report);

// From Qt's desktop space (origin top-left of the virtual desktop, y down) to the report's,
// given the primary screen's geometry in Qt's space.
QRectF fromDesktop(const QRectF& rect, const QRect& primary);

// Whether the session lets us see and capture keys in other programs: an X11 session reached
// through the xcb platform. XWayland under a Wayland session does not count.
bool accessibleSession(QStringView platformName, QStringView sessionType);

// Whether "--probe" is one of the arguments, wherever it stands.
bool requested(int argc, const char* const* argv);

}  // namespace emberpot::Probe
