#include "platform/FreedesktopThumbnails.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QStandardPaths>
#include <QThread>

#include "common/FileUrl.h"
#include "pixelart/PixelIcons.h"

namespace emberpot {

namespace {

bool onMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

QImage fitted(QImage image, int side) {
  if (image.isNull()) return image;
  if (image.width() > side || image.height() > side)
    image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage readScaled(const QString& file, int side) {
  QImageReader reader(file);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > side || size.height() > side))
    reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
  return fitted(reader.read(), side);
}

}  // namespace

FreedesktopThumbnails::FreedesktopThumbnails() { m_pool.setExpiryTimeout(5000); }

FreedesktopThumbnails::~FreedesktopThumbnails() { m_pool.waitForDone(); }

QImage FreedesktopThumbnails::builtInDocument() { return PixelIcons::document().toImage(4); }

QImage FreedesktopThumbnails::builtInFolder() { return PixelIcons::folder().toImage(4); }

QImage FreedesktopThumbnails::cachedThumbnail(const QUrl& url, qint64 mtime) {
  // Entries are named after the URI as GLib writes it (thumbnailers and file managers use it):
  // "!$&'()*+,:=@" stay as they are, which QUrl would escape.
  const QByteArray uri = "file://" + FileUrl::path(url).toPercentEncoding("/!$&'()*+,:=@");
  const QString name =
      QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
      QStringLiteral(".png");
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  for (const char* size : {"large", "normal"}) {
    const QString file = cache + QStringLiteral("/thumbnails/") + QLatin1String(size) + '/' + name;
    if (!QFile::exists(file)) continue;
    // The reader's own text lookup splits keys at the first colon; the image's does not.
    const QImage image = QImageReader(file, "png").read();
    if (image.isNull()) continue;
    // A thumbnail of an older version of the file is stale.
    const QString stamp = image.text(QStringLiteral("Thumb::MTime"));
    if (!stamp.isEmpty() && stamp.toLongLong() != mtime) continue;
    return fitted(image, kSize);
  }
  return {};
}

QImage FreedesktopThumbnails::makeThumbnail(const QByteArray& path, const QUrl& url) {
  struct stat st {};
  // Only regular files are opened: reading a FIFO or a device could block for ever.
  if (path.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const QString file = QFile::decodeName(path);
  {
    QImageReader probe(file);
    if (probe.canRead()) {
      QImage image = readScaled(file, kSize);
      if (!image.isNull()) return image;
    }
  }
  return cachedThumbnail(url, qint64(st.st_mtime));
}

void FreedesktopThumbnails::requestThumbnail(const QUrl& url, std::function<void(QImage)> answer) {
  const QByteArray path = FileUrl::path(url);
  m_pool.start([path, url, answer = std::move(answer)] { answer(makeThumbnail(path, url)); });
}

QImage FreedesktopThumbnails::themeIcon(const QMimeType& type, bool folder) {
  // Theme icons are pixmaps underneath, which only the main thread may make.
  if (onMainThread()) {
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull() && folder) icon = QIcon::fromTheme(QStringLiteral("folder"));
    if (!icon.isNull()) {
      QImage image = icon.pixmap(QSize(kIconSize, kIconSize)).toImage();
      if (!image.isNull()) return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
  }
  return folder ? builtInFolder() : builtInDocument();
}

QImage FreedesktopThumbnails::iconForFile(const QUrl& url) {
  const QByteArray path = FileUrl::path(url);
  struct stat st {};
  const bool present = !path.isEmpty() && ::lstat(path.constData(), &st) == 0;
  if (present && S_ISDIR(st.st_mode))
    return themeIcon(m_mimes.mimeTypeForName(QStringLiteral("inode/directory")), true);
  // Content is sniffed only in regular files; the name decides for everything else.
  const QMimeDatabase::MatchMode mode =
      present && S_ISREG(st.st_mode) ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension;
  return themeIcon(m_mimes.mimeTypeForFile(QFile::decodeName(path), mode), false);
}

QImage FreedesktopThumbnails::iconForType(const QString& mimeType) {
  const QMimeType type = m_mimes.mimeTypeForName(mimeType);
  return themeIcon(type, type.name() == QLatin1String("inode/directory"));
}

}  // namespace emberpot
