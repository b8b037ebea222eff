#pragma once

#include <QList>
#include <QUrl>

class QMimeData;

namespace emberpot {

// The files a file manager put on the clipboard with Copy or Cut: the GNOME-family list
// (x-special/gnome-copied-files: "copy" or "cut", then one URI a line), else a URI list. Only
// local files count. Text that merely looks like paths is not a file list and asks for nothing.
namespace ClipboardFiles {

QList<QUrl> read(const QMimeData& data);
// What the clipboard holds now; empty without a clipboard.
QList<QUrl> fromClipboard();

}  // namespace ClipboardFiles

}  // namespace emberpot
