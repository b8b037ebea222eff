#include "app/BatchPictures.h"

#include <QCoreApplication>
#include <memory>

#include "common/FileUrl.h"
#include "dock/Thumbnail.h"
#include "platform/FileSystem.h"
#include "platform/ThumbnailService.h"

namespace emberpot::BatchPictures {

void install(IntakeSlots& hooks, ThumbnailService& thumbnails, Timers& timers, FileSystem& fs,
             Play play) {
  ThumbnailService* service = &thumbnails;
  Timers* clock = &timers;
  FileSystem* files = &fs;

  // Main thread: the thumbnails of the first ten, all in before the loop may start.
  hooks.picturesAhead = [service, clock](BatchPtr batch, std::function<void()> release) {
    const QList<QByteArray> ahead = batch->paths.mid(0, pictured);
    if (ahead.isEmpty()) {
      release();
      return;
    }
    auto waiting = std::make_shared<qsizetype>(ahead.size());
    for (const QByteArray& path : ahead) {
      Thumbnail::load(*service, *clock, FileUrl::fromPath(path),
                      [batch, path, waiting, release](const QImage& image) {
                        batch->thumbnails.insert(path, image);
                        if (--*waiting == 0) release();
                      });
    }
  };

  // Work queue, before each item is measured and disposed of.
  hooks.picture = [service, clock, files](Batch& batch, ItemInProgress& item) {
    const auto ahead = batch.thumbnails.constFind(item.path);
    if (ahead != batch.thumbnails.constEnd()) {
      item.picture = *ahead;
    } else if (batch.pictures.size() < pictured && batch.synchronousThumbnails < pictured &&
               files->exists(item.path)) {
      ++batch.synchronousThumbnails;
      item.picture = Thumbnail::loadNow(*service, *clock, item.url());
    }
  };

  hooks.success = [](Batch& batch, const SuccessEntry& entry) {
    if (batch.pictures.size() < pictured) batch.pictures.append(entry.picture);
  };

  // Work queue, after each item: a big batch starts burning once ten items are gone.
  hooks.earlyStart = [play](Batch& batch) {
    if (batch.animationStarted || batch.pictures.size() != pictured) return;
    batch.animationStarted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [play, pictures = batch.pictures] { play(pictures); },
        Qt::QueuedConnection);
  };

  // Main thread, at completion.
  hooks.animation = [play](Batch& batch) {
    if (batch.animationStarted || batch.pictures.isEmpty()) return;
    batch.animationStarted = true;
    play(batch.pictures);
  };
}

}  // namespace emberpot::BatchPictures
