#pragma once

#include <QList>
#include <QUrl>

class QMimeData;

namespace emberpot::CopiedFileList {

// What a file manager's Copy or Cut left on the clipboard: the GNOME-family list
// ("x-special/gnome-copied-files": "copy" or "cut", then one URI a line) when it names any
// item, else the plain URI list ("text/uri-list", comment lines skipped). Text that merely
// looks like paths is no list. The lists are read as bytes (see UriList).
enum class Operation { copy, cut, other, unstated };  // unstated: a plain URI list

struct Contents {
  Operation operation = Operation::unstated;
  // The local files (file: URLs without a host or with "localhost"), rebuilt from their path
  // bytes so that names that are not UTF-8 stay as they are.
  QList<QUrl> localFiles;
  // File URIs of this machine that name no file exactly, as given: fed, the intake refuses
  // them and says why.
  QList<QUrl> refusedFiles;
  qsizetype otherItems = 0;  // lines that are no local file: remote, web, malformed, refused
};

Contents read(const QMimeData& data);

}  // namespace emberpot::CopiedFileList
