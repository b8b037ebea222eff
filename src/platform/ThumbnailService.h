#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>

namespace emberpot {

// Pictures of files: content thumbnails made off the main thread, and the icons a file manager
// would show.
class ThumbnailService {
 public:
  virtual ~ThumbnailService() = default;

  // Starts making a content thumbnail of at most 128 × 128 pixels. `answer` is called exactly
  // once, on any thread, with the thumbnail or with a null image when there is none.
  virtual void requestThumbnail(const QUrl& url, std::function<void(QImage)> answer) = 0;

  // The file's icon as a file manager shows it, never null. Any thread; off the main thread
  // theme icons may be unavailable and a built-in picture stands in.
  virtual QImage iconForFile(const QUrl& url) = 0;

  // The icon for a content type (a MIME type name), never null. Main thread.
  virtual QImage iconForType(const QString& mimeType) = 0;
};

}  // namespace emberpot
