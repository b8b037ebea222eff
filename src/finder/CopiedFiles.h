#pragma once

#include <QList>
#include <QUrl>
#include <optional>

class QMimeData;

namespace emberpot::CopiedFiles {

// The files a file manager put on the clipboard for a copy, as the capture reads them after
// sending the file manager Copy: its list when that says "copy" (or a plain URI list), and only
// when every item is a local file. Nothing when the clipboard holds something else (text, a
// cut, a link to anything but a local file), or no file at all.
std::optional<QList<QUrl>> parse(const QMimeData& data);

}  // namespace emberpot::CopiedFiles
