#include "menubar/TrayPopup.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>

namespace emberpot::TrayPopup {

namespace {

// One axis: the start of a span of `length` at `at`, within [begin, end).
int place(int length, int at, int begin, int end) {
  at = std::clamp(at, begin, std::max(begin, end));
  const int start = at + length <= end ? at : at - length;
  return std::max(begin, std::min(start, end - length));
}

}  // namespace

QPoint position(const QSize& size, const QPoint& at, const QRect& area) {
  return {place(size.width(), at.x(), area.left(), area.left() + area.width()),
          place(size.height(), at.y(), area.top(), area.top() + area.height())};
}

void open(QMenu& menu, const QPoint& at) {
  QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = QGuiApplication::primaryScreen();
  // A menu that has never been shown has neither a screen nor a size yet, and would be placed
  // by a guess: it is laid out for the screen it opens on first.
  if (screen) menu.setScreen(screen);
  menu.ensurePolished();
  menu.adjustSize();
  const QSize size = menu.sizeHint();
  menu.popup(screen ? position(size, at, screen->availableGeometry()) : at);
}

}  // namespace emberpot::TrayPopup
