#pragma once

#include <QList>
#include <QUrl>

class QMimeData;

namespace emberpot {

// What a drop (or a pasted selection) asks to feed: its local file URLs; failing those, a plain
// text list of absolute paths, one per line. Anything else asks for nothing, so stray text
// dropped on the cauldron can never name files by accident.
namespace DropUrls {

QList<QUrl> read(const QMimeData& data);

}  // namespace DropUrls

}  // namespace emberpot
