#pragma once

#include <functional>

#include "app/Batch.h"

namespace emberpot {

// The fixed points at which the rest of the application adds its work to every batch, in the
// order they run. An empty slot does nothing. "main" slots run on the main thread, "work"
// slots on the work queue.
struct IntakeSlots {
  // Acceptance (main).
  std::function<void(const Batch&)> declined;    // the dissolve confirmation was declined
  std::function<void(const Batch&)> dissolving;  // a dissolve batch goes ahead
  std::function<void(const Batch&)> sound;       // the batch has entered the in-flight set
  // May hold the disposal loop back: it must call `release` exactly once, on the main thread.
  std::function<void(BatchPtr batch, std::function<void()> release)> picturesAhead;

  // Disposal loop (work), per item.
  std::function<void(Batch&, ItemInProgress&)> picture;     // first step
  std::function<void(Batch&, ItemInProgress&)> folderFlag;  // after measuring, before disposing
  std::function<void(Batch&, const SuccessEntry&)> success;
  std::function<void(Batch&)> earlyStart;  // last step
  // Disposal loop (work), once after the last item: what the completion takes is made ready
  // here, off the main thread.
  std::function<void(Batch&)> loopEnd;

  // Completion (main), in this order; the failure alert comes between undo and announcement.
  std::function<void(Batch&)> animation;
  std::function<void(Batch&)> records;
  std::function<void(Batch&)> progression;
  std::function<void(Batch&)> undo;
  std::function<void(Batch&)> announcement;
};

}  // namespace emberpot
