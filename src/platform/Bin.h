#pragma once

#include <QByteArray>
#include <QString>
#include <expected>
#include <optional>

#include "platform/BinEntry.h"
#include "platform/FileError.h"

namespace emberpot {

// Where Bin::trash put an item: its location in files/ and the entry it became there.
struct Trashed {
  QByteArray location;
  BinEntry entry;

  bool operator==(const Trashed&) const = default;
};

// The user's Bin. Paths are raw bytes: file names need not be valid UTF-8.
//
// Put Back and Delete Now take the entry made when the item was trashed and act only while the
// Bin still holds that very entry; anything else there, or nothing, fails with a goneFromBin
// error. Without it (records of older versions) they act on whatever lies at the location.
class Bin {
 public:
  virtual ~Bin() = default;

  // Why the item at `path` (absolute) must neither go to the Bin nor be deleted for good, as a
  // clause for an error sentence ("it is your home folder"); nothing when it may. Refused are
  // "/", the home folder and the XDG base folders, the Bin and anything in any trash folder,
  // and folders holding the home, the Bin or a base folder. Locations compare with the folders
  // leading to `path` resolved; the item itself is not followed, so a link to the home is just
  // a link.
  virtual std::optional<QString> refusal(const QByteArray& path) = 0;

  // One run over many items (a fed batch) lies between these. Inside it the Bin may resolve the
  // folders it guards once, when the run begins, instead of again for every item. Nesting is
  // allowed; a run ends at the outermost endRun().
  virtual void beginRun() {}
  virtual void endRun() {}

  // Moves the item at `path` (absolute) into the Bin of its own volume and returns its new
  // location there and the entry it became. Never copies and never deletes: when no Bin can
  // take the item it fails.
  virtual std::expected<Trashed, FileError> trash(const QByteArray& path) = 0;

  // The original location recorded for the trashed item at `trashedPath`; absent when the Bin
  // holds no readable record for it.
  virtual std::optional<QByteArray> originalPath(const QByteArray& trashedPath) = 0;

  // Whether the Bin still holds the entry `made` at `trashedPath`.
  virtual bool holds(const QByteArray& trashedPath, const BinEntry& made) = 0;

  // Moves the trashed item to `destination`, never replacing anything there (an occupied
  // destination fails with EEXIST), then drops its record. Folders missing on the way are made,
  // as the user's. The item goes only into a folder that no other user controls: one that
  // belongs to another user, or that others may write in, is refused (EPERM) and the item
  // stays. Never copies: a destination on another volume fails.
  virtual std::expected<void, FileError> restore(const QByteArray& trashedPath,
                                                 const std::optional<BinEntry>& made,
                                                 const QByteArray& destination) = 0;

  // Deletes the trashed item for good, then its record.
  virtual std::expected<void, FileError> erase(const QByteArray& trashedPath,
                                               const std::optional<BinEntry>& made) = 0;

  // When the trashed item at `trashedPath` lies in the Bin folder of a volume that is not
  // mounted now (unplugged, say): the folder that volume was mounted at. Its entries come back
  // with the volume, so they are not gone; restore() and erase() then fail with a volumeAbsent
  // error. Nothing when the volume is there, for the home Bin, and for Bins without volumes.
  virtual std::optional<QByteArray> absentVolume(const QByteArray& trashedPath) {
    (void)trashedPath;
    return std::nullopt;
  }
};

// Holds a run of the Bin open for its lifetime.
class BinRun {
 public:
  explicit BinRun(Bin& bin) : m_bin(bin) { m_bin.beginRun(); }
  ~BinRun() { m_bin.endRun(); }
  BinRun(const BinRun&) = delete;
  BinRun& operator=(const BinRun&) = delete;

 private:
  Bin& m_bin;
};

}  // namespace emberpot
