#pragma once

#include <QByteArray>
#include <QString>

#include "platform/FileError.h"
#include "platform/linux/RestoreFolder.h"

namespace emberpot {

// The Bin's errors, each told as what could not be done and why.

// Couldn't move `path` to the Bin, for `reason`, or the system's text for `code` without one.
FileError trashError(const QByteArray& path, int code, const QString& reason = {});

// Why an entry's trash folder could not be opened, as the error of `action` ("Couldn't put
// back “a.txt”"). A missing one (ENOENT) is told by the caller: gone, or its volume away.
FileError openFailure(int code, const QString& action);

// The error of `action` when the folder to put an item back into was refused.
FileError restoreFolderError(const QString& action, const RestoreFolderRefusal& refusal);

// The error of `action` when the move from the Bin to `folder` came back with EXDEV or EROFS. A
// read-only bind mount is a mount of its own, so the kernel says EXDEV before it looks at the
// read-only flag; either way the item is never copied instead.
FileError crossingError(int code, const QString& action, int folderFd, const QByteArray& folder,
                        int binFd);

}  // namespace emberpot
