#include "app/ProgressionSlots.h"

#include <type_traits>

#include "app/IntakeSlots.h"
#include "common/FileUrl.h"
#include "platform/FileSystem.h"
#include "progression/Progression.h"

namespace emberpot::ProgressionSlots {

namespace {

// Other parts of the application may work in the same slot; theirs runs first.
template <typename... Args>
std::function<void(Args...)> after(std::function<void(Args...)> previous,
                                   std::type_identity_t<std::function<void(Args...)>> next) {
  if (!previous) return next;
  return [previous = std::move(previous), next = std::move(next)](Args... args) {
    previous(args...);
    next(args...);
  };
}

}  // namespace

void install(IntakeSlots& hooks, std::function<Progression&()> progression, FileSystem& fs) {
  FileSystem* files = &fs;
  hooks.folderFlag = after(hooks.folderFlag, [files](Batch&, ItemInProgress& item) {
    item.isFolder = files->isDirectory(FileUrl::path(item.url));
  });
  hooks.success = after(hooks.success, [](Batch& batch, const SuccessEntry& entry) {
    batch.offerings.append({entry.url, entry.bytes, entry.isFolder});
  });
  hooks.progression = after(hooks.progression, [progression](Batch& batch) {
    if (batch.offerings.isEmpty()) return;
    batch.achievements = progression().record(batch.offerings, batch.mode);
  });
  hooks.announcement = after(hooks.announcement, [progression](Batch& batch) {
    if (!batch.achievements.isEmpty()) progression().notify(batch.achievements);
  });
}

}  // namespace emberpot::ProgressionSlots
