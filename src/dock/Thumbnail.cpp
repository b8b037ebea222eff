#include "dock/Thumbnail.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <memory>

#include "platform/ThumbnailService.h"
#include "platform/Timers.h"

namespace emberpot::Thumbnail {

namespace {

bool onMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Read and written on the main thread only; whichever answer gets there first wins.
struct Pending {
  bool delivered = false;
  std::function<void(const QImage&)> completion;
  std::unique_ptr<SingleShotTimer> deadline;
};

}  // namespace

void load(ThumbnailService& service, Timers& timers, const QUrl& url,
          std::function<void(const QImage&)> completion) {
  QCoreApplication* app = QCoreApplication::instance();
  const QImage fallback = service.iconForFile(url);
  auto pending = std::make_shared<Pending>();
  pending->completion = std::move(completion);
  auto deliver = [app, pending](const QImage& image) {
    QMetaObject::invokeMethod(
        app,
        [pending, image] {
          if (pending->delivered) return;
          pending->delivered = true;
          // The deadline's callback holds `pending`: dropping the timer lets go of it.
          pending->deadline.reset();
          pending->completion(image);
        },
        Qt::QueuedConnection);
  };
  pending->deadline =
      timers.after(kDeadlineMs / 1000.0, app, [deliver, fallback] { deliver(fallback); });
  service.requestThumbnail(
      url, [deliver, fallback](QImage image) { deliver(image.isNull() ? fallback : image); });
}

QImage loadNow(ThumbnailService& service, Timers& timers, const QUrl& url) {
  if (onMainThread()) return service.iconForFile(url);
  struct Slot {
    QSemaphore ready;
    QImage image;
  };
  auto slot = std::make_shared<Slot>();
  ThumbnailService* source = &service;
  Timers* clock = &timers;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [source, clock, url, slot] {
        load(*source, *clock, url, [slot](const QImage& image) {
          slot->image = image;
          slot->ready.release();
        });
      },
      Qt::QueuedConnection);
  // The semaphore orders the main thread's write before this read; after a timeout the slot is
  // left to a completion nobody reads.
  if (slot->ready.tryAcquire(1, kBlockingWaitMs)) return slot->image;
  return service.iconForFile(url);
}

}  // namespace emberpot::Thumbnail
