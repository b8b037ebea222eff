#include "finder/FolderAccess.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include "platform/Defaults.h"
#include "platform/FileSystem.h"

namespace emberpot::FolderAccess {

namespace {

QStandardPaths::StandardLocation locationOf(Folder folder) {
  switch (folder) {
    case Folder::desktop:
      return QStandardPaths::DesktopLocation;
    case Folder::documents:
      return QStandardPaths::DocumentsLocation;
    case Folder::downloads:
      return QStandardPaths::DownloadLocation;
  }
  return QStandardPaths::DesktopLocation;
}

}  // namespace

QString rawValue(Folder folder) {
  switch (folder) {
    case Folder::desktop:
      return QStringLiteral("desktop");
    case Folder::documents:
      return QStringLiteral("documents");
    case Folder::downloads:
      return QStringLiteral("downloads");
  }
  return {};
}

std::optional<Folder> fromRawValue(QStringView raw) {
  for (Folder folder : kFolders)
    if (raw == rawValue(folder)) return folder;
  return std::nullopt;
}

QString displayName(Folder folder) {
  //: The name of a standard folder in the home folder, as the onboarding's folder row shows it.
  switch (folder) {
    case Folder::desktop:
      return QCoreApplication::translate("emberpot::FolderAccess", "Desktop");
    case Folder::documents:
      return QCoreApplication::translate("emberpot::FolderAccess", "Documents");
    case Folder::downloads:
      return QCoreApplication::translate("emberpot::FolderAccess", "Downloads");
  }
  return {};
}

QByteArray standardLocation(Folder folder) {
  return QFile::encodeName(QStandardPaths::standardLocations(locationOf(folder)).value(0));
}

void probe(Defaults& defaults, std::shared_ptr<FileSystem> fs, QObject* context,
           Completion completion, Locator locate) {
  defaults.setBoolean(kAskedKey, true);
  // Where the folders are is settled here; only the listings, which may be slow on a network
  // home, leave the main thread.
  QList<std::pair<Folder, QByteArray>> places;
  for (Folder folder : kFolders) places.append({folder, locate ? locate(folder) : QByteArray()});

  auto result = std::make_shared<Result>();
  QThread* worker = QThread::create([fs = std::move(fs), places, result] {
    for (const auto& [folder, path] : places)
      result->insert(folder, !path.isEmpty() && fs->canList(path));
  });
  // `finished` is sent from the worker; both connections queue onto the main thread, and the
  // first is dropped if `context` goes away before it arrives.
  QObject::connect(worker, &QThread::finished, context,
                   [result, completion = std::move(completion)] {
                     if (completion) completion(*result);
                   });
  QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
}

QUrl settingsUrl() { return QUrl::fromLocalFile(QDir::homePath()); }

bool openSettings() { return QDesktopServices::openUrl(settingsUrl()); }

}  // namespace emberpot::FolderAccess
