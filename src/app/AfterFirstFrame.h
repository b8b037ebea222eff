#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace emberpot {

// Runs `then` once, from the event loop, as soon as every top-level widget shown at the time
// has been painted (and so put on the screen), or after `latest` when none is: what the first
// frame does not show waits until after it. The tile and the main window are shown together;
// the tile's frame alone must not let the waiting work in before the window's.
class AfterFirstFrame : public QObject {
 public:
  AfterFirstFrame(std::function<void()> then, std::chrono::milliseconds latest,
                  QObject* parent = nullptr);
  ~AfterFirstFrame() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void run();
  // Whether a shown top-level widget has not been painted yet.
  bool waitingForPaint() const;

  std::function<void()> m_then;
  QTimer m_latest;
  QObjectList m_painted;
};

}  // namespace emberpot
