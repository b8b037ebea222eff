/*
 * Chains work onto four intake hooks, each behind whatever the hook already held. The per-item
 * hooks set isFolder and collect offerings in the batch; the later ones tally those offerings into
 * batch.achievements and announce them, so the batch itself carries the data between steps.
 */
#include "app/ProgressionSlots.h"

#include "app/IntakeSlots.h"
#include "app/SlotChain.h"
#include "common/FileUrl.h"
#include "platform/FileSystem.h"
#include "progression/Progression.h"

namespace emberpot::ProgressionSlots {

void install(IntakeSlots& hooks, std::function<Progression&()> progression, FileSystem& fs) {
  FileSystem* files = &fs;
  hooks.folderFlag = after(hooks.folderFlag, [files](Batch&, ItemInProgress& item) {
    item.isFolder = files->isDirectory(item.path);
  });
  hooks.success = after(hooks.success, [](Batch& batch, const SuccessEntry& entry) {
    batch.offerings.add(FileUrl::displayName(entry.path), entry.bytes, entry.isFolder);
  });
  hooks.progression = after(hooks.progression, [progression](Batch& batch) {
    // Returning here also skips progression(), so a batch without offerings doesn't cause it to be
    // created.
    if (batch.offerings.isEmpty()) return;
    batch.achievements = progression().recordTally(batch.offerings, batch.mode);
  });
  hooks.announcement = after(hooks.announcement, [progression](Batch& batch) {
    if (!batch.achievements.isEmpty()) progression().notify(batch.achievements);
  });
}

}  // namespace emberpot::ProgressionSlots
