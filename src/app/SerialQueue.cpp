#include "app/SerialQueue.h"

#include <QSemaphore>
#include <memory>

namespace emberpot {

SerialQueue::SerialQueue(const QString& label) : m_label(label), m_worker(new QObject) {
  m_thread.setObjectName(label);
  m_worker->moveToThread(&m_thread);
  QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
  m_thread.start();
}

SerialQueue::~SerialQueue() {
  waitUntilIdle();
  m_thread.quit();
  m_thread.wait();
}

void SerialQueue::async(std::function<void()> task) {
  // Queued events to one receiver are delivered in the order they were posted.
  QMetaObject::invokeMethod(m_worker, std::move(task), Qt::QueuedConnection);
}

void SerialQueue::waitUntilIdle() {
  // Shared, not borrowed: the worker may still be inside release() when acquire() returns.
  auto done = std::make_shared<QSemaphore>();
  async([done] { done->release(); });
  done->acquire();
}

}  // namespace emberpot
