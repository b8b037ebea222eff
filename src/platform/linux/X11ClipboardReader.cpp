#include "platform/linux/X11ClipboardReader.h"

#include <sys/eventfd.h>

#include <QMetaObject>

#include "platform/linux/X11ClipboardFetch.h"

namespace emberpot {

X11ClipboardReader::X11ClipboardReader(QByteArray display, std::chrono::milliseconds bound)
    : m_display(std::move(display)), m_bound(bound), m_cancel(eventfd(0, EFD_CLOEXEC)) {}

X11ClipboardReader::~X11ClipboardReader() {
  const uint64_t one = 1;
  if (m_cancel && ::write(m_cancel.get(), &one, sizeof one) < 0) {
    // Without the signal each read still ends at its deadline.
  }
  for (auto& [id, waiting] : m_waiting) {
    if (waiting.thread.joinable()) waiting.thread.join();
  }
}

void X11ClipboardReader::read(const QStringList& formats, QObject* context, Done done) {
  const quint64 id = ++m_next;
  const X11ClipboardFetch::Clock::time_point deadline = X11ClipboardFetch::Clock::now() + m_bound;
  Waiting& waiting = m_waiting[id];
  waiting.context = context;
  waiting.done = std::move(done);
  // The thread touches nothing of the main thread's but the object its answer is posted to,
  // which outlives it (the destructor joins it).
  waiting.thread =
      std::thread([this, id, formats, deadline, display = m_display, cancel = m_cancel.get()] {
        const ClipboardContents contents =
            X11ClipboardFetch(display, deadline, cancel).run(formats);
        QMetaObject::invokeMethod(
            &m_answers, [this, id, contents] { finish(id, contents); }, Qt::QueuedConnection);
      });
}

void X11ClipboardReader::finish(quint64 id, const ClipboardContents& contents) {
  auto it = m_waiting.find(id);
  if (it == m_waiting.end()) return;
  Waiting waiting = std::move(it->second);
  m_waiting.erase(it);
  // It has posted its answer and is about to return.
  waiting.thread.join();
  if (waiting.context && waiting.done) waiting.done(contents);
}

}  // namespace emberpot
