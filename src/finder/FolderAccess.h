#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace emberpot {

class Defaults;
class FileSystem;

// Which of the user's Desktop, Documents and Downloads folders Emberpot can list. Nothing
// protects them on Linux: a folder counts as allowed when it exists and can be read.
namespace FolderAccess {

enum class Folder { desktop, documents, downloads };
inline constexpr std::array<Folder, 3> kFolders{Folder::desktop, Folder::documents,
                                                Folder::downloads};

// "desktop", "documents", "downloads"; fromRawValue answers nothing for any other text.
QString rawValue(Folder folder);
std::optional<Folder> fromRawValue(QStringView raw);
// The raw value capitalised, as the folder is named on screen: "Desktop", …
QString displayName(Folder folder);

// One entry per folder: true when it could be listed.
using Result = QMap<Folder, bool>;
using Completion = std::function<void(const Result&)>;
// Where each folder is; empty when the desktop names no such folder.
using Locator = std::function<QByteArray(Folder)>;

// Set to true whenever a probe starts.
inline const QString kAskedKey = QStringLiteral("folderAccessAsked");

// The first location QStandardPaths gives for the folder.
QByteArray standardLocation(Folder folder);

// Stores true under kAskedKey at once, then lists the three folders in order on a thread of
// their own and calls `completion` with the map on the main thread, as long as `context` is
// still alive then. Each probe delivers its own map. `fs` is kept until the listing is done.
void probe(Defaults& defaults, std::shared_ptr<FileSystem> fs, QObject* context,
           Completion completion, Locator locate = standardLocation);

// The home folder, where the missing folders can be made or mended in the file manager.
QUrl settingsUrl();
// Opens settingsUrl() in the file manager; false when nothing could open it.
bool openSettings();

}  // namespace FolderAccess

}  // namespace emberpot
