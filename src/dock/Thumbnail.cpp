#include "dock/Thumbnail.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <memory>

#include "platform/ThumbnailService.h"

namespace emberpot::Thumbnail {

namespace {

bool onMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace

void load(ThumbnailService& service, const QUrl& url,
          std::function<void(const QImage&)> completion) {
  QCoreApplication* app = QCoreApplication::instance();
  const QImage fallback = service.iconForFile(url);
  // Read and written on the main thread only; whichever answer gets there first wins.
  auto delivered = std::make_shared<bool>(false);
  auto done = std::make_shared<std::function<void(const QImage&)>>(std::move(completion));
  auto deliver = [app, delivered, done](const QImage& image) {
    QMetaObject::invokeMethod(
        app,
        [delivered, done, image] {
          if (*delivered) return;
          *delivered = true;
          (*done)(image);
        },
        Qt::QueuedConnection);
  };
  QTimer::singleShot(kDeadlineMs, app, [deliver, fallback] { deliver(fallback); });
  service.requestThumbnail(
      url, [deliver, fallback](QImage image) { deliver(image.isNull() ? fallback : image); });
}

QImage loadNow(ThumbnailService& service, const QUrl& url) {
  if (onMainThread()) return service.iconForFile(url);
  struct Slot {
    QSemaphore ready;
    QImage image;
  };
  auto slot = std::make_shared<Slot>();
  ThumbnailService* source = &service;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [source, url, slot] {
        load(*source, url, [slot](const QImage& image) {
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
