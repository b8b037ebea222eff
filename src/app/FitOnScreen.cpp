#include "app/FitOnScreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <tuple>

#include "platform/Timers.h"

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

bool framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

qint64 area(const QRect& rect) { return qint64(rect.width()) * rect.height(); }

QRect fitted(const QRect& frame, const QRect& available) {
  const auto [x, width] = fitSpan(frame.x(), frame.width(), available.x(), available.width());
  const auto [y, height] = fitSpan(frame.y(), frame.height(), available.y(), available.height());
  return {x, y, width, height};
}

// The parts of `available` on each side of `obstacle` (which lies in it), each as wide or as
// high as `available`: where a window can go to keep clear of it.
QList<QRect> besides(const QRect& available, const QRect& obstacle) {
  return {
      QRect(QPoint(available.left(), available.top()),
            QPoint(available.right(), obstacle.top() - 1)),
      QRect(QPoint(available.left(), obstacle.bottom() + 1),
            QPoint(available.right(), available.bottom())),
      QRect(QPoint(available.left(), available.top()),
            QPoint(obstacle.left() - 1, available.bottom())),
      QRect(QPoint(obstacle.right() + 1, available.top()),
            QPoint(available.right(), available.bottom())),
  };
}

// Once the window system has given a shown window the size it was fitted to, paints it whole:
// the paint Qt made when the size was set may have reached the screen before the window was
// resized, and some compositors show nothing of a resized window until it paints again.
class RepaintOnceResized final : public QObject {
 public:
  static void watch(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || window.findChild<RepaintOnceResized*>(QString(), Qt::FindDirectChildrenOnly))
      return;
    new RepaintOnceResized(window, *handle);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_handle && event->type() == QEvent::Resize) {
      m_handle->removeEventFilter(this);
      m_window.update();
      deleteLater();
    }
    return false;
  }

 private:
  RepaintOnceResized(QWidget& window, QWindow& handle)
      : QObject(&window), m_window(window), m_handle(&handle) {
    handle.installEventFilter(this);
  }

  QWidget& m_window;
  QPointer<QWindow> m_handle;
};

// Waits on the window's events for its frame; goes with the window, or when done.
class FrameWatch final : public QObject {
 public:
  FrameWatch(QWidget& window, Timers& timers, std::function<QRect()> keepClear)
      : QObject(&window),
        m_window(window),
        m_handle(window.windowHandle()),
        m_keepClear(std::move(keepClear)) {
    window.installEventFilter(this);
    // A window manager that frames a window where it asked to be brings no move of it: the
    // first exposure of the mapped window is when its frame is known.
    if (m_handle) m_handle->installEventFilter(this);
    m_giveUp = timers.after(kFrameWaitSeconds, this, [this] { stop(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool ours = watched == &m_window || (m_handle && watched == m_handle);
    if (ours && isGeometryEvent(event->type()) && framed(m_window)) {
      stop();
      // Not from inside the window's own event: the fit moves and resizes it.
      QTimer::singleShot(0, &m_window,
                         [window = QPointer<QWidget>(&m_window), keepClear = m_keepClear] {
                           if (window && window->isVisible())
                             fitOnScreen(*window, keepClear ? keepClear() : QRect());
                         });
    }
    return false;
  }

 private:
  static bool isGeometryEvent(QEvent::Type type) {
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose ||
           type == QEvent::Show;
  }

  void stop() {
    m_window.removeEventFilter(this);
    if (m_handle) m_handle->removeEventFilter(this);
    m_giveUp.reset();
    deleteLater();
  }

  QWidget& m_window;
  QPointer<QWindow> m_handle;
  std::function<QRect()> m_keepClear;
  std::unique_ptr<SingleShotTimer> m_giveUp;
};

}  // namespace

std::optional<QRect> fittedFrame(const QRect& frame, const QRect& available, const QRect& keepClear,
                                 const QSize& minimum) {
  QRect best = fitted(frame, available);
  const QRect obstacle = keepClear.intersected(available);
  if (!obstacle.isEmpty() && best.intersects(obstacle)) {
    // Least shrinking first, then least moving. Where no place beside the tile can hold the
    // window at its minimum size, the one where the tile covers least of it.
    std::optional<std::tuple<qint64, qint64, qint64>> bestCost;
    QRect bestBeside;
    for (const QRect& side : besides(available, obstacle)) {
      if (side.isEmpty()) continue;
      QRect there = fitted(frame, side);
      there.setSize(there.size().expandedTo(minimum));
      there = fitted(there, available);
      const std::tuple<qint64, qint64, qint64> cost{
          area(there.intersected(obstacle)), area(frame) - area(there),
          (there.center() - frame.center()).manhattanLength()};
      if (!bestCost || cost < *bestCost) {
        bestCost = cost;
        bestBeside = there;
      }
    }
    if (bestCost && std::get<0>(*bestCost) < area(best.intersected(obstacle))) best = bestBeside;
  }
  if (best == frame) return std::nullopt;
  return best;
}

bool fitOnScreen(QWidget& window, const QRect& keepClear) {
  const QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  const QSize decorations = frame.size() - client.size();
  const auto fitted = fittedFrame(frame, screen->availableGeometry(), keepClear,
                                  window.minimumSize() + decorations);
  if (!fitted) return false;
  // setGeometry() places the client area: keep the decorations' margins around it.
  const QRect placed =
      fitted->adjusted(client.left() - frame.left(), client.top() - frame.top(),
                       client.right() - frame.right(), client.bottom() - frame.bottom());
  if (window.isVisible() && placed.size() != client.size()) RepaintOnceResized::watch(window);
  window.setGeometry(placed);
  return true;
}

void fitOnScreenOnceFramed(QWidget& window, Timers& timers, std::function<QRect()> keepClear) {
  if (!window.isVisible() || framed(window)) return;
  new FrameWatch(window, timers, std::move(keepClear));
}

}  // namespace emberpot
