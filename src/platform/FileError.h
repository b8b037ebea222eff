#pragma once

#include <QCoreApplication>
#include <QString>
#include <cerrno>

namespace emberpot {

// A failed file operation: the errno (0 when there is none) and a full sentence for people,
// such as "Couldn't move “a.txt” to the Bin: Permission denied."
struct FileError {
  enum class Kind {
    platform,      // the system refused; `code` holds the errno
    goneFromBin,   // the item to put back or delete is no longer in the Bin
    volumeAbsent,  // the volume whose Bin holds the item is not mounted; it may come back
  };

  Kind kind = Kind::platform;
  int code = 0;
  QString description;

  static FileError fromErrno(int code, const QString& description) {
    return {Kind::platform, code, description};
  }
  // "<name> is no longer in the Bin."
  static FileError goneFromBin(const QString& name) {
    return {Kind::goneFromBin, ENOENT,
            QCoreApplication::translate("emberpot::FileError", "%1 is no longer in the Bin.")
                .arg(name)};
  }
  static FileError volumeAbsent(const QString& description) {
    return {Kind::volumeAbsent, ENODEV, description};
  }
  bool isGoneFromBin() const { return kind == Kind::goneFromBin; }
  bool isVolumeAbsent() const { return kind == Kind::volumeAbsent; }
};

}  // namespace emberpot
