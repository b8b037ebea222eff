#pragma once

#include <QList>
#include <QUrl>

class QDragMoveEvent;
class QDropEvent;

namespace emberpot {

// The drop rules every window that takes files shares (the tile, the main window): files are
// taken as a copy or a link, never as a move, so the drag source never deletes the originals
// itself; anything that names no files is refused.
namespace FileDrop {

// For drag enter and drag move: accepts the drag when it offers files.
void offer(QDragMoveEvent* event);

// For the drop: the files it names, the drop accepted; empty (and refused) when it names none.
QList<QUrl> take(QDropEvent* event);

}  // namespace FileDrop

}  // namespace emberpot
