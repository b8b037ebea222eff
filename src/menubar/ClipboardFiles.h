#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/Alerts.h"

class QMimeData;

namespace emberpot {

class ClipboardReader;
struct ClipboardContents;

// The files a file manager put on the clipboard with Copy or Cut (see CopiedFileList). Only the
// local files count, with the file URIs that name no file exactly (for the intake to refuse,
// saying why); other items are passed over. Text that merely looks like paths is not a file
// list and asks for nothing.
//
// The clipboard belongs to another program, which may answer late or never: it is read without
// waiting for it, and an owner that has not answered within the reader's bound is given up on,
// with an alert that says so. One read at a time.
class ClipboardFiles : public QObject {
 public:
  using Done = std::function<void(const QList<QUrl>&)>;

  // The formats a file list comes in, best first.
  static const QStringList kFormats;

  // `tell` shows an alert.
  ClipboardFiles(std::unique_ptr<ClipboardReader> reader,
                 std::function<void(const AlertRequest&)> tell);
  ~ClipboardFiles() override;

  static QList<QUrl> read(const QMimeData& data);
  static QList<QUrl> read(const ClipboardContents& contents);

  // The clipboard's files go to `done` once they are known, later, on the main thread (an empty
  // list when it holds none, or there is no clipboard). When its owner does not answer, `done`
  // is not called and the user is told. Asked again while a read is under way, it adds nothing:
  // the read under way answers once.
  void fetch(Done done);
  bool reading() const { return m_reading; }

  static AlertRequest noAnswerAlert();

 private:
  std::unique_ptr<ClipboardReader> m_reader;
  std::function<void(const AlertRequest&)> m_tell;
  bool m_reading = false;
};

}  // namespace emberpot
