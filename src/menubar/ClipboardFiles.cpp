#include "menubar/ClipboardFiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "common/CopiedFileList.h"

namespace emberpot::ClipboardFiles {

QList<QUrl> read(const QMimeData& data) {
  const CopiedFileList::Contents contents = CopiedFileList::read(data);
  return contents.localFiles + contents.refusedFiles;
}

QList<QUrl> fromClipboard() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data ? read(*data) : QList<QUrl>{};
}

}  // namespace emberpot::ClipboardFiles
