/*
 * Moves and shrinks a window so that its whole frame lies in the usable part of its screen. The
 * rectangle arithmetic is kept apart from the widget, and each axis is solved alone.
 */
#include "app/FitOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace emberpot {

namespace {

// One axis: the span [start, start + length) brought into [areaStart, areaStart + areaLength).
std::pair<int, int> fitSpan(int start, int length, int areaStart, int areaLength) {
  const int fitted = std::min(length, areaLength);
  // The start is raised first, then held back from the far edge. With an area of 0 to 1000, a span
  // at 900 of length 300 moves to 700.
  int at = std::max(start, areaStart);
  at = std::min(at, areaStart + areaLength - fitted);
  return {at, fitted};
}

}  // namespace

std::optional<QRect> fittedFrame(const QRect& frame, const QRect& available) {
  const auto [x, width] = fitSpan(frame.x(), frame.width(), available.x(), available.width());
  const auto [y, height] = fitSpan(frame.y(), frame.height(), available.y(), available.height());
  const QRect fitted(x, y, width, height);
  if (fitted == frame) return std::nullopt;
  return fitted;
}

bool fitOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const QRect frame = window.frameGeometry();
  const auto fitted = fittedFrame(frame, screen->availableGeometry());
  if (!fitted) return false;
  // setGeometry() places the client area: keep the decorations' margins around it.
  const QRect client = window.geometry();
  // With the frame's top at 100 and the client's at 130, the new client top lies 30 below the
  // fitted frame's.
  window.setGeometry(fitted->adjusted(client.left() - frame.left(), client.top() - frame.top(),
                                      client.right() - frame.right(),
                                      client.bottom() - frame.bottom()));
  return true;
}

}  // namespace emberpot
