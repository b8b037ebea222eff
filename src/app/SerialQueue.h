#pragma once

#include <QObject>
#include <QThread>
#include <functional>

namespace emberpot {

// Runs tasks one after another, in the order queued, on one worker thread of its own.
class SerialQueue {
 public:
  explicit SerialQueue(const QString& label);
  ~SerialQueue();  // finishes the queued tasks, then stops the thread
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  void async(std::function<void()> task);
  // Blocks until every task queued before this call has run (tests, shutdown).
  void waitUntilIdle();
  QString label() const { return m_label; }

 private:
  QString m_label;
  QThread m_thread;
  QObject* m_worker;
};

}  // namespace emberpot
