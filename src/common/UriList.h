#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

namespace emberpot::UriList {

// The items of a list of URIs, one a line, as "text/uri-list" and the file managers' copied-file
// lists hold them (blank lines and "#" comments are no items), read from the bytes themselves:
// a name that is not UTF-8 stays the bytes it is.
struct Items {
  // The local files, rebuilt from their exact path bytes.
  QList<QUrl> localFiles;
  // File URIs of this machine that name no file exactly (malformed, an encoded slash or NUL in a
  // name, …), kept as given so that the intake refuses them and says why.
  QList<QUrl> refusedFiles;
  qsizetype otherItems = 0;  // items that are no local file: remote, web, the refused ones
};

Items read(const QList<QByteArray>& lines);

}  // namespace emberpot::UriList
