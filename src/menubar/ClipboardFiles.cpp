#include "menubar/ClipboardFiles.h"

#include <QMimeData>

#include "common/CopiedFileList.h"
#include "common/RawMimeData.h"
#include "platform/ClipboardReader.h"

namespace emberpot {

const QStringList ClipboardFiles::kFormats{QStringLiteral("x-special/gnome-copied-files"),
                                           QStringLiteral("text/uri-list")};

ClipboardFiles::ClipboardFiles(std::unique_ptr<ClipboardReader> reader,
                               std::function<void(const AlertRequest&)> tell)
    : m_reader(std::move(reader)), m_tell(std::move(tell)) {}

ClipboardFiles::~ClipboardFiles() = default;

QList<QUrl> ClipboardFiles::read(const QMimeData& data) {
  const CopiedFileList::Contents contents = CopiedFileList::read(data);
  return contents.localFiles + contents.refusedFiles;
}

QList<QUrl> ClipboardFiles::read(const ClipboardContents& contents) {
  return read(RawMimeData(contents.formats));
}

void ClipboardFiles::fetch(Done done) {
  if (m_reading) return;
  m_reading = true;
  m_reader->read(kFormats, this, [this, done = std::move(done)](const ClipboardContents& contents) {
    m_reading = false;
    if (contents.outcome == ClipboardContents::Outcome::noAnswer) {
      // What came before the owner stopped answering may be half a list: nothing is fed.
      if (m_tell) m_tell(noAnswerAlert());
      return;
    }
    if (done) done(read(contents));
  });
}

AlertRequest ClipboardFiles::noAnswerAlert() {
  AlertRequest request;
  request.style = AlertRequest::Style::warning;
  request.message = QStringLiteral("The clipboard did not answer.");
  request.informative = QStringLiteral(
      "The program that holds the clipboard is not responding, so nothing was fed. Copy the files "
      "again in the file manager, then choose Feed Copied Files once more.");
  return request;
}

}  // namespace emberpot
