#include "dock/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>

#include "dock/DropUrls.h"

namespace emberpot::FileDrop {
namespace {

// Never report a move to the drag source: a file manager would then delete the originals.
bool acceptAsCopy(QDropEvent* event) {
  for (Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
    if (event->possibleActions() & action) {
      event->setDropAction(action);
      event->accept();
      return true;
    }
  }
  event->ignore();
  return false;
}

QList<QUrl> files(const QDropEvent* event) {
  return event->mimeData() ? DropUrls::read(*event->mimeData()) : QList<QUrl>();
}

}  // namespace

void offer(QDragMoveEvent* event) {
  if (files(event).isEmpty()) {
    event->ignore();
  } else {
    acceptAsCopy(event);
  }
}

QList<QUrl> take(QDropEvent* event) {
  const QList<QUrl> urls = files(event);
  if (urls.isEmpty() || !acceptAsCopy(event)) {
    event->ignore();
    return {};
  }
  return urls;
}

}  // namespace emberpot::FileDrop
