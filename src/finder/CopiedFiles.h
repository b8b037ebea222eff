#pragma once

#include <QList>
#include <QUrl>

#include <optional>

class QMimeData;

namespace emberpot::CopiedFiles {

// The files a file manager put on the clipboard for a copy: its "x-special/gnome-copied-files"
// list when that says "copy", else its "text/uri-list". Nothing when the clipboard holds
// something else (text, a cut, a link to anything but a local file), or no file at all.
// URLs keep their bytes: a name that is not UTF-8 stays percent-encoded.
std::optional<QList<QUrl>> parse(const QMimeData& data);

}  // namespace emberpot::CopiedFiles
