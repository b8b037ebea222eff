#pragma once

#include <QMimeDatabase>
#include <memory>

#include "platform/ThumbnailService.h"

class QThreadPool;

namespace emberpot {

// Thumbnails as a Linux desktop makes them: image files decoded with QImageReader on a pool of
// threads, other files from the freedesktop thumbnail cache ($XDG_CACHE_HOME/thumbnails) when a
// file manager has put one there; icons from the icon theme by MIME type, else a built-in
// pixel-art document or folder.
class FreedesktopThumbnails final : public ThumbnailService {
 public:
  static constexpr int kSize = 128;  // longest side of a thumbnail, in pixels
  static constexpr int kIconSize = 64;
  // How long going away waits for requests under way: a file on a hung network mount can hold
  // a thread for ever, and quitting must not wait on it.
  static constexpr int kFinishWaitMs = 1500;

  // What a request runs on the pool; tests put in one that takes as long as they like.
  using Maker = std::function<QImage(const QByteArray& path, const QUrl& url)>;

  explicit FreedesktopThumbnails(Maker make = makeThumbnail);
  // Waits up to kFinishWaitMs for requests under way, then answers every request still open
  // with a null image; what a stuck thread makes afterwards is dropped.
  ~FreedesktopThumbnails() override;

  void requestThumbnail(const QUrl& url, std::function<void(QImage)> answer) override;
  QImage iconForFile(const QUrl& url) override;
  QImage iconForType(const QString& mimeType) override;

  // The picture of one file, made on the calling thread (what a request runs on the pool).
  // Only a regular file is read, and a symbolic link is not followed: it is the link that is
  // shown, and a link has no picture of its own.
  static QImage makeThumbnail(const QByteArray& path, const QUrl& url);
  // The cache entry a file manager would have written for `url`, checked against the file's
  // modification time; a null image when there is none.
  static QImage cachedThumbnail(const QUrl& url, qint64 mtime);

  static QImage builtInDocument();
  static QImage builtInFolder();

 private:
  struct Requests;

  QImage themeIcon(const QMimeType& type, bool folder);

  QMimeDatabase m_mimes;
  std::shared_ptr<Requests> m_requests;  // shared with the pool's threads, which may outlive us
  QThreadPool* m_pool;                   // owned, but left behind when a thread is stuck
};

}  // namespace emberpot
