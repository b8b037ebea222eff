/*
 * An event filter on the application collects painted windows while one timer serves first as the
 * deadline, then, restarted at zero, as the trigger for run().
 */
#include "app/AfterFirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace emberpot {

AfterFirstFrame::AfterFirstFrame(std::function<void()> then, std::chrono::milliseconds latest,
                                 QObject* parent)
    : QObject(parent), m_then(std::move(then)) {
  m_latest.setSingleShot(true);
  connect(&m_latest, &QTimer::timeout, this, &AfterFirstFrame::run);
  m_latest.start(latest);
  QCoreApplication::instance()->installEventFilter(this);
}

// Destroyed before the timer fires, the object takes the callback with it unrun.
AfterFirstFrame::~AfterFirstFrame() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool AfterFirstFrame::waitingForPaint() const {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.cbegin(), windows.cend(), [this](const QWidget* window) {
    return window->isVisible() && !m_painted.contains(window);
  });
}

// With the tile and main window shown, the tile's paint leaves one window outstanding; the main
// window's paint completes the set.
bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow()) {
    if (!m_painted.contains(watched)) m_painted.append(watched);
    if (!waitingForPaint()) {
      QCoreApplication::instance()->removeEventFilter(this);
      m_painted.clear();
      // Queued: the painted frame goes to the screen once the paint events are done.
      m_latest.start(0);
    }
  }
  // Returning true would keep the paint from the widget.
  return false;
}

// After a timeout the filter is still installed, so it is removed here too.
void AfterFirstFrame::run() {
  QCoreApplication::instance()->removeEventFilter(this);
  m_painted.clear();
  if (std::function<void()> then = std::exchange(m_then, {})) then();
}

}  // namespace emberpot
