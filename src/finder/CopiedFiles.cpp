/*
 * Reduces the clipboard's file list to an all-or-nothing answer.
 */
#include "finder/CopiedFiles.h"

#include "common/CopiedFileList.h"

namespace emberpot::CopiedFiles {

std::optional<QList<QUrl>> parse(const QMimeData& data) {
  using CopiedFileList::Operation;
  const CopiedFileList::Contents contents = CopiedFileList::read(data);
  const bool copied =
      contents.operation == Operation::copy || contents.operation == Operation::unstated;
  // Two local files and one web link give nothing, not the two files.
  if (!copied || contents.otherItems > 0 || contents.localFiles.isEmpty()) return std::nullopt;
  return contents.localFiles;
}

}  // namespace emberpot::CopiedFiles
