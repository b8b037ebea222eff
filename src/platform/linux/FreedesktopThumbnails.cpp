#include "platform/linux/FreedesktopThumbnails.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <unordered_map>
#include <utility>

#include "common/FileUrl.h"
#include "pixelart/PixelIcons.h"
#include "platform/linux/RegularFile.h"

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

// Opens `path` into `file` when it is a regular file, which `st` then describes. A link is
// taken for itself rather than for what it points at.
bool openRegular(const QByteArray& path, QFile& file, struct stat& st) {
  std::expected<UnixFd, RegularFile::Problem> fd =
      RegularFile::open(path, RegularFile::Links::refuse, &st);
  if (!fd || !file.open(fd->get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return false;
  fd->release();
  return true;
}

QImage readScaled(QImageReader& reader, int side) {
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > side || size.height() > side))
    reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
  return fitted(reader.read(), side);
}

// The picture in an open file, at most `side` pixels. A file opened from its descriptor has no
// name for the reader to go by, so the content decides first and the name's suffix then gets a
// turn: a TGA has no signature, and its header can pass for a cursor's.
QImage readPicture(QFile& file, const QByteArray& path, int side) {
  QByteArray tried;
  {
    QImageReader reader(&file);
    if (reader.canRead()) {
      QImage image = readScaled(reader, side);
      if (!image.isNull()) return image;
      tried = reader.format();
    }
  }
  const QByteArray suffix = QFileInfo(QFile::decodeName(path)).suffix().toLower().toLatin1();
  if (suffix.isEmpty() || suffix == tried ||
      !QImageReader::supportedImageFormats().contains(suffix) || !file.seek(0))
    return {};
  QImageReader reader(&file, suffix);
  return reader.canRead() ? readScaled(reader, side) : QImage();
}

}  // namespace

// Requests not yet answered, shared with the pool's threads so that one finishing after the
// service is gone finds them still there, and closed.
struct FreedesktopThumbnails::Requests {
  explicit Requests(Maker maker) : make(std::move(maker)) {}

  quint64 add(std::function<void(QImage)> answer) {
    QMutexLocker lock(&mutex);
    pending.emplace(++last, std::move(answer));
    return last;
  }

  // Pool thread. Answers request `id` unless the service has already answered it on going away.
  void finish(quint64 id, QImage image) {
    std::function<void(QImage)> answer;
    {
      QMutexLocker lock(&mutex);
      const auto it = pending.find(id);
      if (closed || it == pending.end()) return;
      answer = std::move(it->second);
      pending.erase(it);
      ++answering;
    }
    answer(std::move(image));
    answer = nullptr;  // what the answer holds goes before close() may return
    QMutexLocker lock(&mutex);
    if (--answering == 0) idle.wakeAll();
  }

  // Stops all later answers from the pool and hands back the requests they would have
  // answered. An answer already being given is let finish first: it may use what its caller
  // destroys once we are gone.
  std::unordered_map<quint64, std::function<void(QImage)>> close() {
    QMutexLocker lock(&mutex);
    closed = true;
    while (answering > 0) idle.wait(&mutex);
    return std::exchange(pending, {});
  }

  const Maker make;
  QMutex mutex;
  QWaitCondition idle;
  std::unordered_map<quint64, std::function<void(QImage)>> pending;
  quint64 last = 0;
  int answering = 0;
  bool closed = false;
};

FreedesktopThumbnails::FreedesktopThumbnails(Maker make)
    : m_requests(std::make_shared<Requests>(std::move(make))), m_pool(new QThreadPool) {
  m_pool->setExpiryTimeout(5000);
}

FreedesktopThumbnails::~FreedesktopThumbnails() {
  m_pool->clear();  // not started: answered below like the stuck ones
  const bool done = m_pool->waitForDone(kFinishWaitMs);
  for (auto& [id, answer] : m_requests->close()) answer(QImage());
  // Otherwise the pool is deliberately left behind: QThreadPool's destructor waits for its
  // threads without a limit, and one stuck in the kernel (a hung network mount) may never come
  // back. Its threads only touch the shared requests they hold, and nothing joins them at exit.
  if (done) delete m_pool;
}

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
    const QString entry = cache + QStringLiteral("/thumbnails/") + QLatin1String(size) + '/' + name;
    // Anything running as the user may have put a FIFO or a link there.
    QFile file;
    struct stat st {};
    if (!openRegular(QFile::encodeName(entry), file, st)) continue;
    // The reader's own text lookup splits keys at the first colon; the image's does not.
    const QImage image = QImageReader(&file, "png").read();
    if (image.isNull()) continue;
    // A thumbnail of an older version of the file is stale.
    const QString stamp = image.text(QStringLiteral("Thumb::MTime"));
    if (!stamp.isEmpty() && stamp.toLongLong() != mtime) continue;
    return fitted(image, kSize);
  }
  return {};
}

QImage FreedesktopThumbnails::makeThumbnail(const QByteArray& path, const QUrl& url) {
  QFile file;
  struct stat st {};
  if (!openRegular(path, file, st)) return {};
  QImage image = readPicture(file, path, kSize);
  if (!image.isNull()) return image;
  // The cache entry must be of the very file opened above.
  return cachedThumbnail(url, qint64(st.st_mtime));
}

void FreedesktopThumbnails::requestThumbnail(const QUrl& url, std::function<void(QImage)> answer) {
  const QByteArray path = FileUrl::path(url);
  const quint64 id = m_requests->add(std::move(answer));
  m_pool->start(
      [requests = m_requests, id, path, url] { requests->finish(id, requests->make(path, url)); });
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
  // Content is sniffed only in regular files; the name decides for everything else. The sniffing
  // reads what was opened here: the database would check the type and then open the name again,
  // and a FIFO swapped in between would hold this (often the main) thread for ever.
  const QString name = QFile::decodeName(path);
  QFile file;
  struct stat opened {};
  if (present && S_ISREG(st.st_mode) && openRegular(path, file, opened))
    return themeIcon(m_mimes.mimeTypeForFileNameAndData(name, &file), false);
  return themeIcon(m_mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension), false);
}

QImage FreedesktopThumbnails::iconForType(const QString& mimeType) {
  const QMimeType type = m_mimes.mimeTypeForName(mimeType);
  return themeIcon(type, type.name() == QLatin1String("inode/directory"));
}

}  // namespace emberpot
