#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

#include "common/FileUrl.h"
#include "dock/Thumbnail.h"
#include "platform/fakes/FakeThumbnailService.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/linux/FreedesktopThumbnails.h"
#include "support/WithinBound.h"

using namespace emberpot;

namespace {

QByteArray home() { return qgetenv("HOME"); }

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

// The deadline is kDeadlineMs of the load's timers: a thumbnail that answers before it wins, one
// held back past it loses to the icon and is dropped when it comes.
struct TimingCase {
  const char* name;
  bool hasThumbnail;
  bool answersInTime;
  bool thumbnailWins;
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class ThumbnailTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(ThumbnailTiming, DeliversExactlyOnceOnTheMainThread) {
  const TimingCase& c = GetParam();
  FakeThumbnailService service;
  ManualTimers timers;
  const QImage thumbnail = FakeThumbnailService::square(0xff00ff00);
  service.setAnswer(kUrl, {c.hasThumbnail ? thumbnail : QImage()});
  if (!c.answersInTime) service.hold();
  auto got = std::make_shared<Deliveries>();
  Thumbnail::load(service, timers, kUrl, recordInto(got));
  EXPECT_TRUE(got->images.isEmpty());  // never synchronously
  if (c.answersInTime) {
    service.waitForAnswers();
    QCoreApplication::processEvents();
    EXPECT_EQ(timers.pending(), 0) << "the deadline outlived the delivery";
  }
  timers.advance(Thumbnail::kDeadlineMs / 1000.0 - 0.001);
  QCoreApplication::processEvents();
  EXPECT_EQ(got->images.size(), c.answersInTime ? 1 : 0) << "just before the deadline";
  timers.advance(0.001);
  QCoreApplication::processEvents();
  EXPECT_EQ(got->images.size(), 1) << "at the deadline";
  // The answer held back comes in late, and changes nothing.
  service.release();
  service.waitForAnswers();
  QCoreApplication::processEvents();
  ASSERT_EQ(got->images.size(), 1);
  EXPECT_EQ(got->threads[0], QCoreApplication::instance()->thread());
  EXPECT_EQ(got->images[0], c.thumbnailWins ? thumbnail : FakeThumbnailService::fileIcon());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbnailTiming,
    ::testing::Values(TimingCase{"QuickThumbnail", true, true, true},
                      TimingCase{"SlowThumbnailLosesToTheDeadline", true, false, false},
                      TimingCase{"NoThumbnailGivesTheIcon", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// loadNow's own wait is on the real clock (kBlockingWaitMs): it guards a background thread
// against a main thread that never gets round to the load. The load's deadline is on fake
// timers that never advance, so on a loaded machine it cannot beat the thumbnail.
TEST(ThumbnailLoadNow, ReturnsTheThumbnailFromABackgroundThread) {
  FakeThumbnailService service;
  ManualTimers timers;
  const QImage thumbnail = FakeThumbnailService::square(0xff00ff00);
  service.setAnswer(kUrl, {thumbnail});
  auto result =
      std::async(std::launch::async, [&] { return Thumbnail::loadNow(service, timers, kUrl); });
  while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
    QCoreApplication::processEvents();
  EXPECT_EQ(result.get(), thumbnail);
}

TEST(ThumbnailLoadNow, GivesUpWithTheIconWhileTheMainThreadIsBusy) {
  FakeThumbnailService service;
  ManualTimers timers;
  service.setAnswer(kUrl, {FakeThumbnailService::square(0xff00ff00)});
  auto result =
      std::async(std::launch::async, [&] { return Thumbnail::loadNow(service, timers, kUrl); });
  // The main thread blocks here without running its event loop: the load it was asked for
  // cannot run, so only loadNow's own wait can end this.
  const bool gaveUp = result.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
    QCoreApplication::processEvents();
  ASSERT_TRUE(gaveUp) << "loadNow waited for the main thread";
  EXPECT_EQ(result.get(), FakeThumbnailService::fileIcon());
  EXPECT_EQ(service.requests(), 0);
  // The late load still runs, and its completion goes into a slot nobody reads.
  QCoreApplication::processEvents();
  EXPECT_EQ(service.requests(), 1);
  service.waitForAnswers();
  QCoreApplication::processEvents();
}

TEST(ThumbnailLoadNow, OnTheMainThreadAnswersWithTheIconInsteadOfWaitingForItself) {
  FakeThumbnailService service;
  ManualTimers timers;
  service.setAnswer(kUrl, {FakeThumbnailService::square(0xff00ff00)});
  EXPECT_EQ(Thumbnail::loadNow(service, timers, kUrl), FakeThumbnailService::fileIcon());
  QCoreApplication::processEvents();
  EXPECT_EQ(service.requests(), 0) << "a load was left queued";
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

namespace {

using test::withinBound;

// Answers of one request, with a way to wait for the first.
struct Answers {
  std::atomic<int> count{0};
  QImage first;
  std::promise<void> arrived;
};

std::function<void(QImage)> countInto(std::shared_ptr<Answers> out) {
  return [out](QImage image) {
    if (++out->count == 1) {
      out->first = image;
      out->arrived.set_value();
    }
  };
}

QImage greenSquare() {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::green);
  return image;
}

}  // namespace

// Not one of these is opened for its content: a FIFO or a device would never end (or begin),
// and a link is the link itself, which has no picture of its own.
TEST_F(FreedesktopThumbnailsTest, WhatIsNotARegularFileAnswersWithoutAPicture) {
  const QByteArray picture = dir + "/real.png";
  ASSERT_TRUE(greenSquare().save(QString::fromUtf8(picture)));
  const QByteArray fifo = dir + "/waiting.png";
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
  const QByteArray socketPath = dir + "/socket.png";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
  memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(sock, 1), 0);
  const QByteArray linkToPicture = dir + "/link.png";
  ASSERT_EQ(symlink(picture.constData(), linkToPicture.constData()), 0);
  const QByteArray linkToFifo = dir + "/linked-pipe.png";
  ASSERT_EQ(symlink(fifo.constData(), linkToFifo.constData()), 0);

  FreedesktopThumbnails service;
  for (const QByteArray& path : {fifo, socketPath, QByteArray("/dev/zero"), QByteArray("/dev/null"),
                                 dir, linkToPicture, linkToFifo, dir + "/gone.png"}) {
    SCOPED_TRACE(path.constData());
    auto answers = std::make_shared<Answers>();
    service.requestThumbnail(FileUrl::fromPath(path), countInto(answers));
    ASSERT_EQ(answers->arrived.get_future().wait_for(std::chrono::seconds(3)),
              std::future_status::ready);
    EXPECT_TRUE(answers->first.isNull());
  }
  // The picture itself still has one.
  EXPECT_EQ(FreedesktopThumbnails::makeThumbnail(picture, FileUrl::fromPath(picture)).size(),
            QSize(64, 64));
  ::close(sock);
}

// A file that is a picture at one moment and a FIFO nobody writes to the next: each thumbnail
// ends, with the picture or with none, and each icon ends too.
TEST_F(FreedesktopThumbnailsTest, APictureSwappedForAFifoNeverBlocks) {
  const QByteArray picture = dir + "/real.png";
  ASSERT_TRUE(greenSquare().save(QString::fromUtf8(picture)));
  const QByteArray fifo = dir + "/pipe";
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
  // No suffix: the icon's type has to come from the content.
  const QByteArray target = dir + "/photo";
  const QByteArray spare = dir + "/photo.new";
  std::atomic<bool> stop{false};
  std::promise<void> swapping;
  // Hard links and renames swap what the name points at in one step.
  std::thread swapper([&] {
    bool told = false;
    while (!stop) {
      for (const QByteArray& source : {picture, fifo}) {
        ::link(source.constData(), spare.constData());
        ::rename(spare.constData(), target.constData());
      }
      if (!std::exchange(told, true)) swapping.set_value();
    }
  });
  swapping.get_future().wait();
  FreedesktopThumbnails service;
  const QUrl url = FileUrl::fromPath(target);
  const auto wrong = withinBound(
      [&] {
        int unexpected = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
          const QImage image = FreedesktopThumbnails::makeThumbnail(target, url);
          if (!image.isNull() && image.size() != QSize(64, 64)) ++unexpected;
          if (service.iconForFile(url).isNull()) ++unexpected;
        }
        return unexpected;
      },
      {fifo});
  stop = true;
  swapper.join();
  ASSERT_TRUE(wrong.has_value()) << "a thumbnail or an icon waited on the FIFO";
  EXPECT_EQ(*wrong, 0);
}

// Anything running as the user can write the cache folder; what is there must be a plain file.
TEST_F(FreedesktopThumbnailsTest, CacheEntriesThatAreNotPlainFilesAreSkipped) {
  const QByteArray path = write("notes.txt", "hello\n");
  const QUrl url = FileUrl::fromPath(path);
  const QByteArray uri = url.toEncoded();
  const QByteArray name = QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
  QImage blue(64, 64, QImage::Format_ARGB32);
  blue.fill(Qt::blue);
  const QByteArray entry =
      pngWithText(blue, {{"Thumb::URI", uri}, {"Thumb::MTime", QByteArray::number(mtimeOf(path))}});
  const QByteArray elsewhere = write("elsewhere.png", entry);
  const QByteArray cacheDir = home() + "/.cache/thumbnails";

  enum class Kind { none, plain, fifo, link, folder };
  struct Case {
    const char* name;
    Kind large, normal;
    bool found;
  };
  for (const Case& c : {Case{"FifoThenPlain", Kind::fifo, Kind::plain, true},
                        Case{"FolderThenPlain", Kind::folder, Kind::plain, true},
                        Case{"LinkToAnEntry", Kind::link, Kind::none, false},
                        Case{"FifoOnly", Kind::none, Kind::fifo, false}}) {
    SCOPED_TRACE(c.name);
    QDir(QString::fromUtf8(cacheDir)).removeRecursively();
    QList<QByteArray> fifos;
    for (const auto& [size, kind] : {std::pair{"large", c.large}, std::pair{"normal", c.normal}}) {
      const QByteArray folder = cacheDir + '/' + size;
      QDir().mkpath(QString::fromUtf8(folder));
      const QByteArray file = folder + '/' + name;
      switch (kind) {
        case Kind::none:
          break;
        case Kind::plain:
          ASSERT_TRUE(QFile::copy(QString::fromUtf8(elsewhere), QString::fromUtf8(file)));
          break;
        case Kind::fifo:
          ASSERT_EQ(mkfifo(file.constData(), 0600), 0);
          fifos.append(file);
          break;
        case Kind::link:
          ASSERT_EQ(symlink(elsewhere.constData(), file.constData()), 0);
          break;
        case Kind::folder:
          ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(file)));
          break;
      }
    }
    const auto thumb = withinBound(
        [&] { return FreedesktopThumbnails::cachedThumbnail(url, mtimeOf(path)); }, fifos);
    ASSERT_TRUE(thumb.has_value()) << "waited on a FIFO in the cache";
    EXPECT_EQ(thumb->size(), c.found ? QSize(64, 64) : QSize(0, 0));
  }
}

namespace {

// A 4 × 4 red TGA, with the footer Qt's reader wants; TGA has no signature at the start.
QByteArray redTga() {
  QByteArray tga(18, '\0');
  tga[2] = 2;  // uncompressed true colour
  tga[12] = 4;
  tga[14] = 4;
  tga[16] = 24;
  for (int i = 0; i < 16; ++i) tga += QByteArray("\x00\x00\xff", 3);  // blue, green, red
  return tga + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.\0", 18);
}

QByteArray pngBytes(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return png;
}

}  // namespace

// The file is read from what was opened, which has no name to go by: the content decides, and
// the name's suffix only where the content cannot.
TEST_F(FreedesktopThumbnailsTest, PicturesAreKnownByTheirContentOrElseByTheirName) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QSize size;
  };
  for (const Case& c :
       {Case{"misnamed.jpg", pngBytes(greenSquare()), QSize(64, 64)},
        Case{"old.tga", redTga(), QSize(4, 4)}, Case{"old-tga.dat", redTga(), QSize(0, 0)}}) {
    SCOPED_TRACE(c.name);
    const QByteArray path = write(c.name, c.bytes);
    EXPECT_EQ(FreedesktopThumbnails::makeThumbnail(path, FileUrl::fromPath(path)).size(), c.size);
  }
}

// A request whose file never answers (one on a hung network mount) holds its thread for good.
// Going away waits for it only so long, answers every open request once, and drops what the
// stuck thread makes later.
TEST(FreedesktopThumbnailsQuit, WaitsForAStuckRequestOnlySoLong) {
  struct Gate {
    QSemaphore started;
    QSemaphore release;
  };
  auto gate = std::make_shared<Gate>();
  // Expires once the service and its stuck threads have all let go of the maker.
  const std::weak_ptr<Gate> watch = gate;
  const int count = QThread::idealThreadCount() + 2;  // some under way, some still queued
  std::vector<std::shared_ptr<Answers>> answers;
  for (int i = 0; i < count; ++i) answers.push_back(std::make_shared<Answers>());
  FreedesktopThumbnails::Maker stuck = [gate](const QByteArray&, const QUrl&) {
    gate->started.release();
    gate->release.acquire();
    return greenSquare();
  };
  // The service goes away on a thread of its own, while its requests are stuck: were going
  // away to wait for them, the test lets them go itself rather than hang.
  Gate* const g = gate.get();
  auto quit = std::async(std::launch::async, [&answers, &stuck, g] {
    FreedesktopThumbnails service(std::exchange(stuck, nullptr));
    for (const auto& a : answers) service.requestThumbnail(kUrl, countInto(a));
    return g->started.tryAcquire(1, 60000);
  });
  const bool wentWhileStuck = quit.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  QList<int> countsAtQuit;
  for (const auto& a : answers) countsAtQuit.append(a->count);
  gate->release.release(count);
  ASSERT_TRUE(wentWhileStuck) << "going away waited for the stuck requests";
  ASSERT_TRUE(quit.get()) << "no request ever started";
  EXPECT_EQ(countsAtQuit, QList<int>(count, 1)) << "every request answered once on going away";
  for (const auto& a : answers) EXPECT_TRUE(a->first.isNull());
  gate.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return watch.expired(); }, 30000));
  for (const auto& a : answers) EXPECT_EQ(a->count, 1);
}
