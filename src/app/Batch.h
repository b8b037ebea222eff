#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QTimeZone>
#include <QUrl>
#include <memory>
#include <optional>

#include "app/FailureAlert.h"
#include "common/Date.h"
#include "common/FileUrl.h"
#include "disposal/DisposeMode.h"
#include "platform/BinEntry.h"
#include "progression/Progression.h"
#include "records/LedgerBatch.h"
#include "records/RestorableRecords.h"

namespace emberpot {

// An item on its way through the disposal loop, before it is disposed of.
struct ItemInProgress {
  QByteArray path;  // as accepted
  qint64 bytes = 0;
  std::optional<QImage> picture;
  bool isFolder = false;

  QUrl url() const { return FileUrl::fromPath(path); }
};

// One item disposed of. Handed to the success slots, which keep what they need of it.
struct SuccessEntry {
  QByteArray path;                        // as accepted
  qint64 bytes = 0;                       // measured before disposal
  std::optional<QByteArray> binLocation;  // absent in dissolve mode or when none was reported
  Date date = 0;                          // taken right after the disposal returned
  std::optional<QImage> picture;
  bool isFolder = false;
  std::optional<BinEntry> binEntry;  // the entry it became in the Bin, with binLocation

  QUrl url() const { return FileUrl::fromPath(path); }
};

// Everything one fed batch carries from acceptance to completion. Built on the main thread,
// handed whole to the work queue for the disposal loop, then handed back for the completion;
// never used by two threads at once. Per item it holds the path and, once the item is gone,
// only what the slots gather from it, so that a batch of many thousand items stays small.
//
// Who writes what: acceptance (main) sets the items, the mode, the origin and the time zone;
// the loop (work) adds the results and everything the work slots gather, and sums up the
// records after the last item; the completion (main) reads them, takes what it keeps, and
// sends what grows with the batch (paths, keys, records) back to the work queue to be freed
// there, so that the main thread's part does not grow with the batch.
struct Batch {
  QList<QByteArray> paths;  // the accepted items, in request order, as raw paths
  // The same paths, for telling whether an item is part of this batch.
  std::shared_ptr<const QSet<QByteArray>> keys;
  DisposeMode mode = DisposeMode::bin;
  bool fromFinder = false;
  // The calendar the records are added up in on the work queue, read when the loop starts.
  QTimeZone zone;

  qsizetype successes = 0;
  QList<Failure> failures;

  // The ledger's records of the successes, made on the work queue as each item is gone, and
  // those of them that can be put back, for the undo step.
  LedgerBatch records;
  RestorableRecords restorable;

  // Pictures for the flame animation: thumbnails that arrived ahead of the loop, and the list
  // handed to the animation (at most ten entries, an entry absent when no picture was had).
  QHash<QByteArray, QImage> thumbnails;
  QList<std::optional<QImage>> pictures;
  int synchronousThumbnails = 0;
  bool animationStarted = false;

  // The offerings of the successes, added up by the success slot; the progression slot counts
  // them and keeps what they unlocked for the announcement slot.
  Progression::Tally offerings;
  QList<Achievement> achievements;
};

using BatchPtr = std::shared_ptr<Batch>;

}  // namespace emberpot
