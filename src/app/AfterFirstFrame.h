#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace emberpot {

// Runs `then` once, from the event loop, as soon as the first of the application's top-level
// widgets has been painted (and so put on the screen), or after `latest` when none is: what the
// first frame does not show waits until after it.
class AfterFirstFrame : public QObject {
 public:
  AfterFirstFrame(std::function<void()> then, std::chrono::milliseconds latest, QObject* parent = nullptr);
  ~AfterFirstFrame() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void run();

  std::function<void()> m_then;
  QTimer m_latest;
};

}  // namespace emberpot
