#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <future>

#include "common/FileUrl.h"
#include "dock/Thumbnail.h"
#include "platform/FakeThumbnailService.h"
#include "platform/FreedesktopThumbnails.h"

using namespace emberpot;

namespace {

QByteArray home() { return qgetenv("HOME"); }

// Runs the event loop for `ms` milliseconds.
void spin(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

struct Deliveries {
  QList<QImage> images;
  QList<QThread*> threads;
};

std::function<void(const QImage&)> recordInto(std::shared_ptr<Deliveries> out) {
  return [out](const QImage& image) {
    out->images.append(image);
    out->threads.append(QThread::currentThread());
  };
}

const QUrl kUrl = FileUrl::fromPath("/nowhere/picture.png");

quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xffffffffu;
  for (char ch : bytes) {
    crc ^= quint8(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray bigEndian(quint32 v) {
  const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  return QByteArray(bytes, 4);
}

// A PNG with tEXt chunks, as thumbnailers write them (Qt's writer cannot: it splits keys at
// the first colon, and thumbnail keys are "Thumb::…").
QByteArray pngWithText(const QImage& image, const QList<QPair<QByteArray, QByteArray>>& texts) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  QByteArray chunks;
  for (const auto& [key, value] : texts) {
    const QByteArray body = "tEXt" + key + '\0' + value;
    chunks += bigEndian(quint32(body.size() - 4)) + body + bigEndian(crc32(body));
  }
  const qsizetype afterHeader = 8 + 4 + 4 + 13 + 4;  // signature, then the IHDR chunk
  return png.left(afterHeader) + chunks + png.mid(afterHeader);
}

}  // namespace

struct TimingCase {
  const char* name;
  int delayMs;
  bool hasThumbnail;
  bool thumbnailWins;
};

class ThumbnailTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(ThumbnailTiming, DeliversExactlyOnceOnTheMainThread) {
  const TimingCase& c = GetParam();
  FakeThumbnailService service;
  const QImage thumbnail = FakeThumbnailService::square(0xff00ff00);
  service.setAnswer(kUrl, {c.hasThumbnail ? thumbnail : QImage(), c.delayMs});
  auto got = std::make_shared<Deliveries>();
  Thumbnail::load(service, kUrl, recordInto(got));
  EXPECT_TRUE(got->images.isEmpty());  // never synchronously
  // Long enough for the deadline and for the slow answer to come in late.
  spin(std::max(c.delayMs, Thumbnail::kDeadlineMs) + 300);
  service.waitForAnswers();
  spin(50);
  ASSERT_EQ(got->images.size(), 1);
  EXPECT_EQ(got->threads[0], QCoreApplication::instance()->thread());
  EXPECT_EQ(got->images[0], c.thumbnailWins ? thumbnail : FakeThumbnailService::fileIcon());
}

INSTANTIATE_TEST_SUITE_P(Cases, ThumbnailTiming,
                         ::testing::Values(TimingCase{"QuickThumbnail", 0, true, true},
                                           TimingCase{"SlowThumbnailLosesToTheDeadline", 1200, true,
                                                      false},
                                           TimingCase{"NoThumbnailGivesTheIcon", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThumbnailLoadNow, ReturnsTheThumbnailFromABackgroundThread) {
  FakeThumbnailService service;
  const QImage thumbnail = FakeThumbnailService::square(0xff00ff00);
  service.setAnswer(kUrl, {thumbnail, 0});
  auto result = std::async(std::launch::async, [&] { return Thumbnail::loadNow(service, kUrl); });
  while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
    QCoreApplication::processEvents();
  EXPECT_EQ(result.get(), thumbnail);
}

TEST(ThumbnailLoadNow, GivesUpWithTheIconWhileTheMainThreadIsBusy) {
  FakeThumbnailService service;
  service.setAnswer(kUrl, {FakeThumbnailService::square(0xff00ff00), 0});
  auto result = std::async(std::launch::async, [&] { return Thumbnail::loadNow(service, kUrl); });
  QThread::sleep(3);  // the main thread is blocked past the two-second wait
  ASSERT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(result.get(), FakeThumbnailService::fileIcon());
  // The late completion still runs, into a slot nobody reads.
  spin(Thumbnail::kDeadlineMs + 100);
}

TEST(ThumbnailLoadNow, OnTheMainThreadAnswersWithTheIconInsteadOfWaitingForItself) {
  FakeThumbnailService service;
  service.setAnswer(kUrl, {FakeThumbnailService::square(0xff00ff00), 0});
  EXPECT_EQ(Thumbnail::loadNow(service, kUrl), FakeThumbnailService::fileIcon());
  EXPECT_EQ(service.requests(), 0);
}

class FreedesktopThumbnailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = home() + "/thumbs";
    QDir().mkpath(QString::fromUtf8(dir));
  }
  QByteArray write(const char* name, const QByteArray& bytes) {
    const QByteArray path = dir + "/" + name;
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Puts a thumbnail into the cache a file manager keeps, stamped with `mtime`.
  void cache(const QByteArray& path, const QImage& image, qint64 mtime) {
    cacheUnder(FileUrl::fromPath(path).toEncoded(), image, mtime);
  }
  // The same under the URI the thumbnailer wrote it for.
  void cacheUnder(const QByteArray& uri, const QImage& image, qint64 mtime) {
    const QByteArray md5 = QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex();
    const QString folder = QString::fromUtf8(home()) + "/.cache/thumbnails/normal";
    QDir().mkpath(folder);
    QFile file(folder + '/' + QString::fromLatin1(md5) + ".png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        pngWithText(image, {{"Thumb::URI", uri}, {"Thumb::MTime", QByteArray::number(mtime)}}));
  }
  static qint64 mtimeOf(const QByteArray& path) {
    struct stat st {};
    stat(path.constData(), &st);
    return st.st_mtime;
  }

  QByteArray dir;
};

TEST_F(FreedesktopThumbnailsTest, ImagesAreReadDownToAtMost128Pixels) {
  QImage wide(400, 200, QImage::Format_RGB32);
  wide.fill(Qt::red);
  const QByteArray path = dir + "/wide.png";
  ASSERT_TRUE(wide.save(QString::fromUtf8(path)));
  const QImage thumb = FreedesktopThumbnails::makeThumbnail(path, FileUrl::fromPath(path));
  EXPECT_EQ(thumb.size(), QSize(128, 64));
  EXPECT_EQ(thumb.pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(FreedesktopThumbnailsTest, OtherFilesUseAFreshCachedThumbnailOnly) {
  const QByteArray path = write("notes.txt", "hello\n");
  EXPECT_TRUE(FreedesktopThumbnails::makeThumbnail(path, FileUrl::fromPath(path)).isNull());
  QImage cached(256, 128, QImage::Format_ARGB32);
  cached.fill(Qt::blue);
  cache(path, cached, mtimeOf(path) - 10);  // made for an older version of the file
  EXPECT_TRUE(FreedesktopThumbnails::makeThumbnail(path, FileUrl::fromPath(path)).isNull());
  cache(path, cached, mtimeOf(path));
  const QImage thumb = FreedesktopThumbnails::makeThumbnail(path, FileUrl::fromPath(path));
  EXPECT_EQ(thumb.size(), QSize(128, 64));
}

// Thumbnailers name cache entries after the URI GLib makes of the path, which leaves
// "!$&'()*+,:=@" as they are and escapes the rest, ";" and "[]" included.
TEST_F(FreedesktopThumbnailsTest, CachedThumbnailsAreFoundUnderTheUriThumbnailersWrite) {
  QImage cached(64, 64, QImage::Format_ARGB32);
  cached.fill(Qt::blue);
  // The temporary home's path needs no escaping.
  ASSERT_EQ(dir.toPercentEncoding("/"), dir);
  struct Name {
    const char* file;
    const char* uriName;
  };
  for (const Name& n : {Name{"Report (final).pdf", "Report%20(final).pdf"},
                        Name{"a!$&'*+,:=@b;[c]~", "a!$&'*+,:=@b%3B%5Bc%5D~"},
                        Name{"caf\xc3\xa9 50%.odt", "caf%C3%A9%2050%25.odt"}}) {
    SCOPED_TRACE(n.file);
    const QByteArray path = write(n.file, "not a picture\n");
    cacheUnder("file://" + dir + '/' + n.uriName, cached, mtimeOf(path));
    EXPECT_EQ(FreedesktopThumbnails::makeThumbnail(path, FileUrl::fromPath(path)).size(),
              QSize(64, 64));
  }
}

TEST_F(FreedesktopThumbnailsTest, SpecialFilesAreNeverOpened) {
  const QByteArray fifo = dir + "/pipe.png";
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
  // Opening a FIFO for reading would block until a writer came.
  EXPECT_TRUE(FreedesktopThumbnails::makeThumbnail(fifo, FileUrl::fromPath(fifo)).isNull());
  EXPECT_TRUE(FreedesktopThumbnails::makeThumbnail(dir, FileUrl::fromPath(dir)).isNull());
}

TEST_F(FreedesktopThumbnailsTest, EveryFileHasAnIconOnAnyThread) {
  FreedesktopThumbnails service;
  const QUrl text = FileUrl::fromPath(write("notes.txt", "hello\n"));
  const QUrl folder = FileUrl::fromPath(dir);
  const QUrl gone = FileUrl::fromPath(dir + "/gone.pdf");
  for (const QUrl& url : {text, folder, gone}) EXPECT_FALSE(service.iconForFile(url).isNull());
  EXPECT_FALSE(service.iconForType("application/pdf").isNull());
  auto offMain = std::async(std::launch::async, [&] {
    return std::make_pair(service.iconForFile(text), service.iconForFile(folder));
  });
  const auto [document, folderIcon] = offMain.get();
  EXPECT_EQ(document, FreedesktopThumbnails::builtInDocument());
  EXPECT_EQ(folderIcon, FreedesktopThumbnails::builtInFolder());
}

TEST_F(FreedesktopThumbnailsTest, ARequestAnswersOnceFromThePool) {
  FreedesktopThumbnails service;
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::green);
  const QByteArray path = dir + "/green.png";
  ASSERT_TRUE(image.save(QString::fromUtf8(path)));
  auto answers = std::make_shared<std::atomic<int>>(0);
  auto got = std::make_shared<QImage>();
  std::promise<void> done;
  service.requestThumbnail(FileUrl::fromPath(path), [answers, got, &done](QImage thumb) {
    *got = thumb;
    if (++*answers == 1) done.set_value();
  });
  done.get_future().wait();
  EXPECT_EQ(got->size(), QSize(64, 64));
  EXPECT_EQ(answers->load(), 1);
}
