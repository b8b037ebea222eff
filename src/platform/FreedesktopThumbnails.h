#pragma once

#include <QMimeDatabase>
#include <QThreadPool>

#include "platform/ThumbnailService.h"

namespace emberpot {

// Thumbnails as a Linux desktop makes them: image files decoded with QImageReader on a pool of
// threads, other files from the freedesktop thumbnail cache ($XDG_CACHE_HOME/thumbnails) when a
// file manager has put one there; icons from the icon theme by MIME type, else a built-in
// pixel-art document or folder.
class FreedesktopThumbnails final : public ThumbnailService {
 public:
  static constexpr int kSize = 128;  // longest side of a thumbnail, in pixels
  static constexpr int kIconSize = 64;

  FreedesktopThumbnails();
  ~FreedesktopThumbnails() override;  // waits for requests under way

  void requestThumbnail(const QUrl& url, std::function<void(QImage)> answer) override;
  QImage iconForFile(const QUrl& url) override;
  QImage iconForType(const QString& mimeType) override;

  // The picture of one file, made on the calling thread (what a request runs on the pool).
  static QImage makeThumbnail(const QByteArray& path, const QUrl& url);
  // The cache entry a file manager would have written for `url`, checked against the file's
  // modification time; a null image when there is none.
  static QImage cachedThumbnail(const QUrl& url, qint64 mtime);

  static QImage builtInDocument();
  static QImage builtInFolder();

 private:
  QImage themeIcon(const QMimeType& type, bool folder);

  QMimeDatabase m_mimes;
  QThreadPool m_pool;
};

}  // namespace emberpot
