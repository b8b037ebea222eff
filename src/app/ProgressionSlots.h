#pragma once

#include <functional>

namespace emberpot {

class FileSystem;
class Progression;
struct IntakeSlots;

// The progression's work in every fed batch: the folder flag and the offering of each item on
// the work queue, counting the batch at its completion, and announcing what it unlocked once
// any failure alert has been dismissed.
namespace ProgressionSlots {

// `progression` is asked for only on the main thread, so it may create the progression on
// first use. `fs` must stay usable from the work queue.
void install(IntakeSlots& hooks, std::function<Progression&()> progression, FileSystem& fs);

}  // namespace ProgressionSlots
}  // namespace emberpot
