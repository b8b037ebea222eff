#include "app/FitOnScreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "platform/Timers.h"

namespace emberpot {

namespace {

// One axis: the span [start, start + length) brought into [areaStart, areaStart + areaLength).
std::pair<int, int> fitSpan(int start, int length, int areaStart, int areaLength) {
  const int fitted = std::min(length, areaLength);
  int at = std::max(start, areaStart);
  at = std::min(at, areaStart + areaLength - fitted);
  return {at, fitted};
}

bool framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

// Waits on the window's events for its frame; goes with the window, or when done.
class FrameWatch final : public QObject {
 public:
  FrameWatch(QWidget& window, Timers& timers) : QObject(&window), m_window(window) {
    window.installEventFilter(this);
    m_giveUp = timers.after(kFrameWaitSeconds, this, [this] {
      m_window.removeEventFilter(this);
      deleteLater();
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_window && isGeometryEvent(event->type()) && framed(m_window)) {
      m_window.removeEventFilter(this);
      m_giveUp.reset();
      // Not from inside the window's own event: the fit moves and resizes it.
      QTimer::singleShot(0, &m_window, [window = QPointer<QWidget>(&m_window)] {
        if (window && window->isVisible()) fitOnScreen(*window);
      });
      deleteLater();
    }
    return false;
  }

 private:
  static bool isGeometryEvent(QEvent::Type type) {
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose || type == QEvent::Show;
  }

  QWidget& m_window;
  std::unique_ptr<SingleShotTimer> m_giveUp;
};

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
  window.setGeometry(fitted->adjusted(client.left() - frame.left(), client.top() - frame.top(),
                                      client.right() - frame.right(),
                                      client.bottom() - frame.bottom()));
  return true;
}

void fitOnScreenOnceFramed(QWidget& window, Timers& timers) {
  if (!window.isVisible() || framed(window)) return;
  new FrameWatch(window, timers);
}

}  // namespace emberpot
