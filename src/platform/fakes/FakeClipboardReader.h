#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "platform/ClipboardReader.h"

namespace emberpot {

// A clipboard whose owner the test plays: every read waits until the test answers it.
class FakeClipboardReader final : public ClipboardReader {
 public:
  struct Read {
    QStringList formats;
    QPointer<QObject> context;
    Done done;
  };

  QList<Read> waiting;  // reads not answered yet, oldest first
  int reads = 0;

  void read(const QStringList& formats, QObject* context, Done done) override {
    ++reads;
    waiting.append({formats, context, std::move(done)});
  }

  // Answers the oldest waiting read.
  void answer(const ClipboardContents& contents) {
    const Read read = waiting.takeFirst();
    if (read.context && read.done) read.done(contents);
  }
};

}  // namespace emberpot
