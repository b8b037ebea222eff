/*
 * Turns an asynchronous clipboard read into either a list of file URLs for the caller or an alert.
 * fetch starts the chain; readX11 is its second step or, without a Wayland reader, its first; both
 * end in answer, which picks the outcome. How the Wayland attempt went travels along as an
 * optional bool, so m_reading is the only member that changes between calls.
 */
#include "menubar/ClipboardFiles.h"

#include <QCoreApplication>
#include <QMimeData>

#include "common/CopiedFileList.h"
#include "common/RawMimeData.h"
#include "platform/ClipboardReader.h"

namespace emberpot {

const QStringList ClipboardFiles::kFormats{QStringLiteral("x-special/gnome-copied-files"),
                                           QStringLiteral("text/uri-list")};

ClipboardFiles::ClipboardFiles(std::unique_ptr<ClipboardReader> reader,
                               std::function<void(const AlertRequest&)> tell)
    : ClipboardFiles(nullptr, std::move(reader), std::move(tell)) {}

ClipboardFiles::ClipboardFiles(std::unique_ptr<ClipboardReader> wayland,
                               std::unique_ptr<ClipboardReader> x11,
                               std::function<void(const AlertRequest&)> tell)
    : m_wayland(std::move(wayland)), m_reader(std::move(x11)), m_tell(std::move(tell)) {}

ClipboardFiles::~ClipboardFiles() = default;

QList<QUrl> ClipboardFiles::read(const QMimeData& data) {
  const CopiedFileList::Contents contents = CopiedFileList::read(data);
  // Local files come first and refused ones after them, so the clipboard's own order is not kept
  // across the two groups.
  return contents.localFiles + contents.refusedFiles;
}

QList<QUrl> ClipboardFiles::read(const ClipboardContents& contents) {
  return read(RawMimeData(contents.formats));
}

void ClipboardFiles::fetch(Done done) {
  // A second caller's done is dropped, not queued. m_reading is cleared only in answer, so each
  // path from here has to end there.
  if (m_reading) return;
  m_reading = true;
  if (!m_wayland) return readX11(std::move(done), std::nullopt);
  m_wayland->read(kFormats, this,
                  [this, done = std::move(done)](const ClipboardContents& contents) {
                    // What the compositor said stands, files or not: X11's may be an older copy.
                    if (contents.outcome != ClipboardContents::Outcome::failed)
                      return answer(contents, done, std::nullopt);
                    // toolMissing is a plain bool, so the optional is set even when it is false:
                    // false means the Wayland read failed with the tool present, nullopt that
                    // there was no failed Wayland read.
                    readX11(done, contents.toolMissing);
                  });
}

void ClipboardFiles::readX11(Done done, std::optional<bool> waylandUnread) {
  m_reader->read(kFormats, this,
                 [this, done = std::move(done), waylandUnread](const ClipboardContents& contents) {
                   answer(contents, done, waylandUnread);
                 });
}

void ClipboardFiles::answer(const ClipboardContents& contents, const Done& done,
                            std::optional<bool> waylandUnread) {
  // Cleared before a callback runs, so done may call fetch again at once.
  m_reading = false;
  if (contents.outcome == ClipboardContents::Outcome::noAnswer) {
    // What came before the owner stopped answering may be half a list: nothing is fed.
    if (m_tell) m_tell(noAnswerAlert());
    return;
  }
  const QList<QUrl> files = read(contents);
  // An empty list is a valid answer by itself and reaches done. With waylandUnread set, to false
  // or true alike, it becomes the alert instead; files that X11 does hold go to done even after a
  // failed Wayland read.
  if (files.isEmpty() && waylandUnread) {
    if (m_tell) m_tell(notReachedAlert(*waylandUnread));
    return;
  }
  if (done) done(files);
}

AlertRequest ClipboardFiles::noAnswerAlert() {
  AlertRequest request;
  request.style = AlertRequest::Style::warning;
  request.message =
      QCoreApplication::translate("emberpot::ClipboardFiles", "The clipboard did not answer.");
  request.informative = QCoreApplication::translate(
      "emberpot::ClipboardFiles",
      "The program that holds the clipboard is not responding, so nothing was fed. Copy the files "
      "again in the file manager, then choose Feed Copied Files once more.");
  return request;
}

AlertRequest ClipboardFiles::notReachedAlert(bool toolMissing) {
  AlertRequest request;
  request.style = AlertRequest::Style::informational;
  request.message = QCoreApplication::translate("emberpot::ClipboardFiles",
                                                "No copied files have reached Emberpot yet.");
  request.informative = QCoreApplication::translate(
      "emberpot::ClipboardFiles",
      "On this Wayland desktop, files copied in a Wayland program may reach Emberpot only after "
      "one of its windows has had the focus. Click the cauldron tile once, then choose Feed "
      "Copied Files again.");
  if (toolMissing) {
    request.informative +=
        QLatin1Char(' ') +
        QCoreApplication::translate(
            "emberpot::ClipboardFiles",
            "With the wl-clipboard package installed, Emberpot can read them at once.");
  }
  return request;
}

}  // namespace emberpot
