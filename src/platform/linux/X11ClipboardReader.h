#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <map>
#include <thread>

#include "platform/ClipboardReader.h"
#include "platform/linux/UnixFd.h"

namespace emberpot {

// The clipboard of the X display, read on a thread and an X connection of its own, so that an
// owner that is slow or hung keeps nothing else waiting: not the event loop, not Qt's own
// connection. Main thread only.
class X11ClipboardReader final : public ClipboardReader {
 public:
  // A read gives up after this in all (the owner's list of formats and every format asked for).
  // A program that answers at all answers on a local display within milliseconds, large
  // transfers included; one that has not answered after a second and a half is hung or busy,
  // and the user who asked is still looking for the result. Qt's own 5 s for each request
  // suits slow remote displays, not a click that should do something.
  static constexpr std::chrono::milliseconds kBound{1500};

  // `display` as DISPLAY names it; none means there is no clipboard to read.
  explicit X11ClipboardReader(QByteArray display = qgetenv("DISPLAY"),
                              std::chrono::milliseconds bound = kBound);
  // Reads under way give up at once; their answers are dropped.
  ~X11ClipboardReader() override;
  X11ClipboardReader(const X11ClipboardReader&) = delete;
  X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

  void read(const QStringList& formats, QObject* context, Done done) override;

 private:
  struct Waiting {
    QPointer<QObject> context;
    Done done;
    std::thread thread;
  };

  void finish(quint64 id, const ClipboardContents& contents);

  QByteArray m_display;
  std::chrono::milliseconds m_bound;
  UnixFd m_cancel;    // readable once the reader goes
  QObject m_answers;  // where the threads hand their answers to the main thread
  std::map<quint64, Waiting> m_waiting;
  quint64 m_next = 0;
};

}  // namespace emberpot
