/*
 * Turns failures of trashing, of opening a trash folder and of putting an item back into
 * FileErrors, each an errno paired with a translated sentence. Functions given an `action` begin
 * the sentence with it and add the cause. crossingError also asks the file system through its two
 * descriptors, since the code it gets does not tell which side is read-only.
 */
#include "platform/linux/BinErrors.h"

#include <sys/statvfs.h>

#include <QCoreApplication>
#include <cerrno>

#include "platform/linux/SystemErrors.h"
#include "platform/linux/TrashFolders.h"

namespace emberpot {

// Name and reason go into one arg() call, so a "%2" within a file's name stays as it is and is not
// filled with the reason.
FileError trashError(const QByteArray& path, int code, const QString& reason) {
  return FileError::fromErrno(
      code,
      QCoreApplication::translate("emberpot::FreedesktopBin", "Couldn't move %1 to the Bin: %2.")
          .arg(quotedName(path), reason.isEmpty() ? errnoText(code) : reason));
}

FileError openFailure(int code, const QString& action) {
  // Has to come before errnoText is reached: the error built here carries EPERM in place of
  // kNotOurs.
  if (code == kNotOurs) {
    return FileError::fromErrno(
        EPERM,
        QCoreApplication::translate("emberpot::FreedesktopBin",
                                    "%1: its Bin folder is a link or belongs to another user.")
            .arg(action));
  }
  return FileError::fromErrno(code, action + QStringLiteral(": %1.").arg(errnoText(code)));
}

FileError restoreFolderError(const QString& action, const RestoreFolderRefusal& refusal) {
  using Reason = RestoreFolderRefusal::Reason;
  const QString folder = quotedPath(refusal.folder);
  switch (refusal.reason) {
    case Reason::otherOwner:
      return FileError::fromErrno(
          EPERM, QCoreApplication::translate("emberpot::FreedesktopBin",
                                             "%1: the folder %2 belongs to another user.")
                     .arg(action, folder));
    case Reason::othersCanWrite:
      return FileError::fromErrno(
          EPERM, QCoreApplication::translate("emberpot::FreedesktopBin",
                                             "%1: other users can write in the folder %2.")
                     .arg(action, folder));
    case Reason::readOnly:
      return FileError::fromErrno(
          EROFS,
          QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the folder %2 is read-only.")
              .arg(action, folder));
    // Only this reason goes on to refusal.code; the three above return with an errno chosen here.
    case Reason::failed:
      break;
  }
  if (refusal.code == ENOTDIR) {
    return FileError::fromErrno(
        ENOTDIR, QCoreApplication::translate("emberpot::FreedesktopBin", "%1: %2 is not a folder.")
                     .arg(action, folder));
  }
  return FileError::fromErrno(
      refusal.code, QCoreApplication::translate("emberpot::FreedesktopBin",
                                                "%1: the folder %2 can't be reached or made: %3.")
                        .arg(action, folder, errnoText(refusal.code)));
}

FileError crossingError(int code, const QString& action, int folderFd, const QByteArray& folder,
                        int binFd) {
  struct statvfs sv;
  // Tested first, whatever `code` says: EXDEV from a read-only bind mount would otherwise be told
  // as a different volume. If fstatvfs fails, the test counts as not met.
  if (fstatvfs(folderFd, &sv) == 0 && (sv.f_flag & ST_RDONLY)) {
    return FileError::fromErrno(
        EROFS,
        QCoreApplication::translate("emberpot::FreedesktopBin", "%1: the folder %2 is read-only.")
            .arg(action, quotedPath(folder)));
  }
  // With the folder not found read-only, EROFS is put down to the Bin's side. For EXDEV the Bin's
  // own mount flag decides, read into the same `sv`.
  if (code == EROFS || (fstatvfs(binFd, &sv) == 0 && (sv.f_flag & ST_RDONLY))) {
    return FileError::fromErrno(
        EROFS, QCoreApplication::translate("emberpot::FreedesktopBin",
                                           "%1: the volume of its Bin is read-only.")
                   .arg(action));
  }
  return FileError::fromErrno(
      EXDEV, QCoreApplication::translate(
                 "emberpot::FreedesktopBin",
                 "%1: the folder %2 is on another volume than the Bin, and items are "
                 "never copied between volumes.")
                 .arg(action, quotedPath(folder)));
}

}  // namespace emberpot
