#pragma once

#include "app/FailureAlert.h"
#include "common/Date.h"
#include "disposal/DisposeMode.h"
#include "platform/BinEntry.h"
#include "records/Sacrifice.h"
#include "progression/Progression.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QUrl>

#include <memory>
#include <optional>

namespace emberpot {

// An item on its way through the disposal loop, before it is disposed of.
struct ItemInProgress {
  QUrl url;
  qint64 bytes = 0;
  std::optional<QImage> picture;
  bool isFolder = false;
};

// One item disposed of.
struct SuccessEntry {
  QUrl url;                         // as accepted
  qint64 bytes = 0;                 // measured before disposal
  std::optional<QUrl> binLocation;  // absent in dissolve mode or when none was reported
  Date date = 0;                    // taken right after the disposal returned
  std::optional<QImage> picture;
  bool isFolder = false;
  std::optional<BinEntry> binEntry;  // the entry it became in the Bin, with binLocation
};

// Everything one fed batch carries from acceptance to completion. Built on the main thread,
// handed whole to the work queue for the disposal loop, then handed back for the completion;
// never used by two threads at once.
struct Batch {
  QList<QUrl> urls;
  DisposeMode mode = DisposeMode::bin;
  bool fromFinder = false;

  QList<SuccessEntry> successes;
  QList<Failure> failures;

  // Made from the successes in the records slot; the slots after it read them.
  QList<Sacrifice> records;

  // Pictures for the flame animation: thumbnails that arrived ahead of the loop, and the list
  // handed to the animation (at most ten entries, an entry absent when no picture was had).
  QHash<QUrl, QImage> thumbnails;
  QList<std::optional<QImage>> pictures;
  int synchronousThumbnails = 0;
  bool animationStarted = false;

  // One per success, in order, made by the success slot; the progression slot counts them and
  // keeps what they unlocked for the announcement slot.
  QList<Progression::Offering> offerings;
  QList<Achievement> achievements;
};

using BatchPtr = std::shared_ptr<Batch>;

}  // namespace emberpot
