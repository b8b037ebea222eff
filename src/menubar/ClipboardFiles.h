#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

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
//
// In a Wayland session there are two clipboards: the compositor's, and the X11 one that Emberpot
// (an X11 program) is shown. The compositor's is the truth, and is read first: the X11 one may
// still hold an older copy (KWin hands a Wayland program's copy over only once an X11 window
// has had the focus), and feeding those files would feed what the user no longer means. Only
// when the compositor's cannot be read is the X11 one asked; when that has no files either,
// the user is told the copy has not reached Emberpot, which a beep would not say.
class ClipboardFiles : public QObject {
 public:
  using Done = std::function<void(const QList<QUrl>&)>;

  // The formats a file list comes in, best first.
  static const QStringList kFormats;

  // `tell` shows an alert.
  ClipboardFiles(std::unique_ptr<ClipboardReader> reader,
                 std::function<void(const AlertRequest&)> tell);
  // In a Wayland session: the compositor's clipboard, then X11's (`wayland` may be null: X11's
  // alone).
  ClipboardFiles(std::unique_ptr<ClipboardReader> wayland, std::unique_ptr<ClipboardReader> x11,
                 std::function<void(const AlertRequest&)> tell);
  ~ClipboardFiles() override;

  static QList<QUrl> read(const QMimeData& data);
  static QList<QUrl> read(const ClipboardContents& contents);

  // The clipboard's files go to `done` once they are known, later, on the main thread (an empty
  // list when it holds none, or there is no clipboard). When its owner does not answer, or a
  // Wayland session's clipboard could not be read and X11's holds no files, `done` is not
  // called and the user is told. Asked again while a read is under way, it adds nothing: the
  // read under way answers once.
  void fetch(Done done);
  bool reading() const { return m_reading; }

  static AlertRequest noAnswerAlert();
  // `toolMissing`: wl-paste, which would have read it, is not installed.
  static AlertRequest notReachedAlert(bool toolMissing);

 private:
  // `waylandUnread`: set when a Wayland session's clipboard could not be read, true when for
  // want of wl-paste.
  void readX11(Done done, std::optional<bool> waylandUnread);
  void answer(const ClipboardContents& contents, const Done& done,
              std::optional<bool> waylandUnread);

  std::unique_ptr<ClipboardReader> m_wayland;
  std::unique_ptr<ClipboardReader> m_reader;
  std::function<void(const AlertRequest&)> m_tell;
  bool m_reading = false;
};

}  // namespace emberpot
