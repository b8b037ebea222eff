#pragma once

#include <QList>
#include <QUrl>

class QMimeData;

namespace emberpot {

// What a drop (or a pasted selection) asks to feed: its local file URLs, read from the bytes of
// its URI list, with the file URIs of this machine that name no file exactly (for the intake to
// refuse, saying why); failing those, a plain text list of absolute paths, one per line.
// Anything else asks for nothing, so stray text dropped on the cauldron can never name files by
// accident.
namespace DropUrls {

QList<QUrl> read(const QMimeData& data);

}  // namespace DropUrls

}  // namespace emberpot
