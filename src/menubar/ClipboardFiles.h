#pragma once

#include <QList>
#include <QUrl>

class QMimeData;

namespace emberpot {

// The files a file manager put on the clipboard with Copy or Cut (see CopiedFileList). Only the
// local files count, with the file URIs that name no file exactly (for the intake to refuse,
// saying why); other items are passed over. Text that merely looks like paths is not a file
// list and asks for nothing.
namespace ClipboardFiles {

QList<QUrl> read(const QMimeData& data);
// What the clipboard holds now; empty without a clipboard.
QList<QUrl> fromClipboard();

}  // namespace ClipboardFiles

}  // namespace emberpot
