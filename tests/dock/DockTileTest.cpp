#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "common/FileUrl.h"
#include "dock/Dock.h"
#include "dock/DockTile.h"
#include "dock/DockTileWindow.h"
#include "dock/DropUrls.h"
#include "dock/FlameOverlayWindow.h"
#include "dock/TileDisplay.h"
#include "dock/WindowIcon.h"
#include "dock/WindowShape.h"
#include "pixelart/AppIcon.h"
#include "pixelart/CauldronArt.h"
#include "platform/fakes/FakeThumbnailService.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/QtTimers.h"
#include "records/Settings.h"
#include "window/CauldronView.h"

using namespace emberpot;

namespace {

// The caller owns the result, which has no parent; the tests put it in a unique_ptr, because drag
// events hold just a plain pointer to it.
QMimeData* urls(const QList<QUrl>& list) {
  auto* data = new QMimeData;
  data->setUrls(list);
  return data;
}

QMimeData* text(const QString& s) {
  auto* data = new QMimeData;
  data->setText(s);
  return data;
}

// A 34 × 34 checkerboard of two colours at 12 pixels per cell, as the animator renders icons.
QImage checkerboard() {
  // 408 is 34 cells of 12 pixels.
  QImage image(408, 408, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 408; ++y)
    for (int x = 0; x < 408; ++x)
      image.setPixel(x, y, ((x / 12 + y / 12) % 2) ? 0xff2040e0 : 0xffe0c020);
  return image;
}

// The board with its outer `border` art pixels cleared, as an icon whose corners are empty.
QImage framed(int border, QRgb fill = 0) {
  QImage image = checkerboard();
  for (int y = 0; y < 408; ++y)
    for (int x = 0; x < 408; ++x) {
      const int ax = x / 12, ay = y / 12;
      if (std::min({ax, ay, 33 - ax, 33 - ay}) < border)
        image.setPixel(x, y, 0);
      else if (fill)
        image.setPixel(x, y, fill);
    }
  return image;
}

}  // namespace

struct DropCase {
  const char* name;
  // A factory and not an object: gtest copies its parameters, and QMimeData cannot be copied. Each
  // run makes its own data and deletes it.
  std::function<QMimeData*()> data;
  // Raw bytes, since a file name need not be valid UTF-8: the byte E9 in one case below would not
  // survive a trip through QString.
  QList<QByteArray> expected;  // paths
};

class DropReading : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropReading, TakesLocalFilesOrAListOfAbsolutePaths) {
  std::unique_ptr<QMimeData> data(GetParam().data());
  QList<QByteArray> got;
  for (const QUrl& url : DropUrls::read(*data)) got.append(FileUrl::path(url));
  EXPECT_EQ(got, GetParam().expected);
}

// The lambda at the end turns each case's name into part of the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropReading,
    ::testing::Values(
        DropCase{"FileUrls",
                 [] {
                   return urls({QUrl("file:///tmp/a.txt"), QUrl("file:///tmp/b%20c.txt")});
                 },
                 {"/tmp/a.txt", "/tmp/b c.txt"}},
        DropCase{"NameThatIsNotUtf8",
                 [] { return urls({QUrl::fromEncoded("file:///tmp/caf%E9")}); },
                 {QByteArray("/tmp/caf\xe9")}},
        DropCase{"WebLinksAreLeftOut",
                 [] {
                   return urls({QUrl("https://example.org/x"), QUrl("file:///tmp/a")});
                 },
                 {"/tmp/a"}},
        DropCase{"FilesOnAnotherHostAreLeftOut",
                 [] { return urls({QUrl("file://server/share/a")}); },
                 {}},
        DropCase{"PathsAsText",
                 [] { return text("/tmp/a.txt\r\n/tmp/b.txt\n\n"); },
                 {"/tmp/a.txt", "/tmp/b.txt"}},
        DropCase{"TextThatIsNotAPathList", [] { return text("/tmp/a.txt\nbuy milk"); }, {}},
        DropCase{"OnlyWebLinksFallBackToNothing",
                 [] { return urls({QUrl("https://example.org/x")}); },
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

class DockTileTest : public ::testing::Test {
 protected:
  MemoryDefaults defaults;
  QtTimers timers;
};

TEST_F(DockTileTest, ShowsTheIconWithHardPixelEdgesAndTheBadgeOnlyInDissolveMode) {
  Settings settings(defaults);
  FakeThumbnailService icons;
  Dock dock(settings, defaults, icons, timers);
  DockTileWindow& tile = dock.tile();
  EXPECT_FALSE(tile.badge());
  tile.setIcon(checkerboard());
  const QImage plain = tile.picture();
  ASSERT_EQ(plain.size(), QSize(102, 102));
  // Each art pixel (one square of the board) is exactly 3 x 3 screen pixels, nothing blended.
  for (int y = 0; y < 102; ++y)
    for (int x = 0; x < 102; ++x)
      ASSERT_EQ(plain.pixel(x, y), ((x / 3 + y / 3) % 2) ? 0xff2040e0 : 0xffe0c020)
          << x << "," << y;
  settings.setMode(DisposeMode::dissolve);  // follows at once
  EXPECT_TRUE(tile.badge());
  const QColor corner = tile.picture().pixelColor(88, 8);
  EXPECT_GT(corner.red(), 180);
  EXPECT_LT(corner.green(), 120);
  settings.setMode(DisposeMode::bin);
  EXPECT_FALSE(tile.badge());
  EXPECT_EQ(tile.picture(), plain);

  // A Dock made while dissolving shows the badge from the start.
  Dock again(settings, defaults, icons, timers);
  settings.setMode(DisposeMode::dissolve);
  Dock third(settings, defaults, icons, timers);
  EXPECT_TRUE(third.tile().badge());
}

TEST_F(DockTileTest, FramesAndTheBadgeNeverTouchTheWindowIcon) {
  // Taskbars and pagers read a window icon again whenever it changes: the animation must not
  // make them do that eight times a second.
  DockTileWindow tile(defaults);
  int changes = 0;
  // Watches the tile's events without eating them: returning false lets each one go on to the
  // window.
  struct Counter : QObject {
    int* n;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::WindowIconChange) ++*n;
      return false;
    }
  } counter;
  counter.n = &changes;
  // Installed after the constructor has run, so an icon set there is not counted. Qt sends
  // WindowIconChange at once from setWindowIcon, so the count needs no event loop.
  tile.installEventFilter(&counter);
  tile.setIcon(checkerboard());
  QImage other = checkerboard();
  other.fill(Qt::black);
  tile.setIcon(other);
  tile.setBadge(true);
  EXPECT_EQ(changes, 0);
}

TEST(WindowIconTest, IsTheThemeIconWithTheBadgeOnlyWhenAsked) {
  for (const int size : AppIcon::kThemeSizes) {
    SCOPED_TRACE(size);
    EXPECT_EQ(WindowIcon::picture(Skin::iron(), false, size),
              AppIcon::themeIcon(Skin::iron(), size)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
  // The window icon holds the theme's sizes up to 128 px, each the picture of its size.
  const QIcon icon = WindowIcon::icon(Skin::iron(), false);
  QList<QSize> sizes;
  for (const int size : WindowIcon::kSizes) {
    sizes << QSize(size, size);
    EXPECT_EQ(icon.pixmap(size, size).toImage(), WindowIcon::picture(Skin::iron(), false, size))
        << size;
  }
  EXPECT_EQ(icon.availableSizes(), sizes);
  EXPECT_EQ(sizes.last(), QSize(128, 128));
  const QImage badged = WindowIcon::picture(Skin::iron(), true, 64);
  const QColor corner = badged.pixelColor(56, 8);
  EXPECT_GT(corner.red(), 180);
  EXPECT_LT(corner.green(), 120);
}

TEST(DockTileSide, IsAWholeMultipleOfTheArtAndSmallerOnSmallScreens) {
  const struct {
    QSize available;
    int side;
  } cases[] = {
      {{1280, 800}, 102}, {{1366, 736}, 102}, {{3840, 2100}, 102},
      {{1280, 688}, 68},  {{1024, 600}, 68},  {{800, 480}, 68},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DockTileWindow::sideFor(c.available), c.side)
        << c.available.width() << "x" << c.available.height();
  }
}

// Scaled, the tile's edge in device pixels (as the window system rounds it) is still a whole
// number of art pixels, as near as can be to what the scale makes of the edge.
TEST(DockTileSide, IsAWholeMultipleOfTheArtInDevicePixelsAtEveryScale) {
  const struct {
    QSize available;  // in device-independent pixels
    double ratio;
    int side;
    int device;
  } cases[] = {
      {{1280, 720}, 1.5, 113, 170},  // 1920 x 1080 at 150 %: 153 would be uneven
      {{853, 480}, 1.5, 68, 102},    // 1280 x 720 at 150 %, a small screen
      {{1280, 720}, 2, 102, 204},   {{960, 540}, 2, 68, 136},   {{1536, 864}, 1.25, 109, 136},
      {{1097, 617}, 1.75, 58, 102}, {{1280, 720}, 3, 102, 306}, {{1280, 800}, 1, 102, 102},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    const int side = DockTileWindow::sideFor(c.available, c.ratio);
    EXPECT_EQ(side, c.side);
    EXPECT_EQ(DockTileWindow::deviceSide(side, c.ratio), c.device);
  }
  for (const double ratio :
       {1.0, 1.1, 1.2, 1.25, 1.33, 1.4, 1.5, 1.6, 1.75, 2.0, 2.25, 2.5, 3.0, 4.0}) {
    for (const QSize available : {QSize(1280, 800), QSize(800, 480)}) {
      const int device =
          DockTileWindow::deviceSide(DockTileWindow::sideFor(available, ratio), ratio);
      EXPECT_EQ(device % 34, 0) << ratio << " gives " << device;
    }
  }
}

TEST_F(DockTileTest, StartsCentredAtTheBottomAndComesBackWhereItWasMoved) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  {
    DockTileWindow tile(defaults);
    EXPECT_EQ(tile.pos(), QPoint(area.x() + (area.width() - 102) / 2, area.bottom() + 1 - 102));
    tile.show();
    QSignalSpy clicks(&tile, &DockTileWindow::clicked);
    QSignalSpy placed(&tile, &DockTileWindow::placed);
    const QPoint start = tile.mapToGlobal(QPoint(40, 40));
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
      QMouseEvent event(type, tile.mapFromGlobal(global), global,
                        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                        Qt::NoModifier);
      QApplication::sendEvent(&tile, &event);
    };
    // A click is a click, and moves nothing.
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start, Qt::NoButton);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_FALSE(defaults.contains(DockTileWindow::kOriginKey));
    // A drag moves the tile and is not a click; the tile has come to rest when it ends.
    const QPoint before = tile.pos();
    placed.clear();
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(-10, -20), Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(-30, -50), Qt::LeftButton);
    EXPECT_EQ(placed.size(), 0) << "not while it is dragged";
    send(QEvent::MouseButtonRelease, start + QPoint(-30, -50), Qt::NoButton);
    EXPECT_EQ(placed.size(), 1);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(tile.pos(), before + QPoint(-30, -50));
    EXPECT_EQ(defaults.string(DockTileWindow::kOriginKey),
              QStringLiteral("%1,%2").arg(before.x() - 30).arg(before.y() - 50));
    // Moved by someone else (the window manager), it has come to rest too.
    tile.move(tile.pos() + QPoint(5, 0));
    EXPECT_EQ(placed.size(), 2);
  }
  DockTileWindow relaunched(defaults);
  const QPoint saved = relaunched.pos();
  EXPECT_NE(saved, DockTileWindow::defaultPosition());
  // Saved places that are off every screen, or unreadable, fall back to the default.
  for (const char* bad : {"-5000,-5000", "12", "a,b", ""}) {
    defaults.setString(DockTileWindow::kOriginKey, QString::fromLatin1(bad));
    EXPECT_EQ(DockTileWindow(defaults).pos(), DockTileWindow::defaultPosition()) << bad;
  }
}

TEST_F(DockTileTest, DroppedFilesAreFedAsCopiesNeverAsMoves) {
  DockTileWindow tile(defaults);
  tile.show();
  QSignalSpy fed(&tile, &DockTileWindow::filesDropped);
  // Must outlive the events below, which do not take it over.
  std::unique_ptr<QMimeData> files(urls({QUrl("file:///tmp/a.txt")}));
  const QPointF at(48, 48);

  // Both actions are offered, so the tile itself has to pick copying.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, files.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&tile, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);

  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, files.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&tile, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  // QSignalSpy::wait counts just what is emitted after it starts. A filesDropped sent from inside
  // the drop handler would already be in the spy, and the wait would fail.
  ASSERT_TRUE(fed.wait(1000));  // after the drop has returned
  EXPECT_EQ(fed[0][0].value<QList<QUrl>>(), QList<QUrl>{FileUrl::fromPath("/tmp/a.txt")});

  // A source that only offers to move is refused: it would delete the files itself.
  QDropEvent moveOnly(at, Qt::MoveAction, files.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&tile, &moveOnly);
  EXPECT_FALSE(moveOnly.isAccepted());
  // Stray text is refused.
  std::unique_ptr<QMimeData> words(text("hello"));
  QDragEnterEvent wordsEnter(at.toPoint(), Qt::CopyAction, words.get(), Qt::LeftButton,
                             Qt::NoModifier);
  QApplication::sendEvent(&tile, &wordsEnter);
  EXPECT_FALSE(wordsEnter.isAccepted());
  // Gives a delayed signal from the refused events time to arrive before the count is checked.
  QTest::qWait(50);
  EXPECT_EQ(fed.size(), 1);
}

// The tile shows that a drop will be taken exactly while a drag that carries files is over it.
TEST_F(DockTileTest, ADragWithFilesLightsTheTileUntilItLeavesOrDrops) {
  Settings settings(defaults);
  FakeThumbnailService icons;
  Dock dock(settings, defaults, icons, timers);
  DockTileWindow& tile = dock.tile();
  tile.show();
  QSignalSpy hover(&tile, &DockTileWindow::dropHoverChanged);
  std::unique_ptr<QMimeData> files(urls({QUrl("file:///tmp/a.txt")}));
  std::unique_ptr<QMimeData> words(text("hello"));
  const QPoint at(40, 40);

  QDragEnterEvent wordsEnter(at, Qt::CopyAction, words.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&tile, &wordsEnter);
  EXPECT_EQ(hover.size(), 0);
  EXPECT_FALSE(dock.animator().dropTarget());

  QDragEnterEvent enter(at, Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&tile, &enter);
  EXPECT_TRUE(dock.animator().dropTarget());
  QDragLeaveEvent leave;
  QApplication::sendEvent(&tile, &leave);
  EXPECT_FALSE(dock.animator().dropTarget());

  QApplication::sendEvent(&tile, &enter);
  QDropEvent drop(at, Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&tile, &drop);
  EXPECT_FALSE(dock.animator().dropTarget());
  EXPECT_EQ(hover.size(), 4);
}

TEST_F(DockTileTest, ReadsAsAButtonThatAScreenReaderCanPress) {
  DockTileWindow tile(defaults);
  tile.show();
  QSignalSpy clicks(&tile, &DockTileWindow::clicked);
  // Qt's accessibility cache owns the interface, so it is not deleted here.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&tile);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Button);
  EXPECT_EQ(face->text(QAccessible::Name), "Emberpot");
  QAccessibleActionInterface* actions = face->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  // Pressing through accessibility has to end in the same signal as a mouse click.
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks.size(), 1);
}

TEST_F(DockTileTest, TheTileFrameIsMeasuredFromThePrimaryScreensBottom) {
  // Here y runs upwards from the screen's bottom: 800 - 704 - 96 = 0. The same sum turns it back,
  // and a frame below the screen gets a negative y (800 - 900 - 96 = -196) without being clamped.
  EXPECT_EQ(DockTile::fromDesktop(QRectF(592, 704, 96, 96), 800), QRectF(592, 0, 96, 96));
  EXPECT_EQ(DockTile::fromDesktop(QRectF(10, 900, 96, 96), 800), QRectF(10, -196, 96, 96));
  EXPECT_EQ(DockTile::toDesktop(QRectF(592, 0, 96, 96), 800), QRectF(592, 704, 96, 96));

  DockTileWindow tile(defaults);
  EXPECT_FALSE(DockTile::frame(&tile).has_value());  // not on screen
  tile.show();
  // The height of the whole screen, not of the area left free by panels.
  const double h = QGuiApplication::primaryScreen()->geometry().height();
  const QRect g = tile.frameGeometry();
  EXPECT_EQ(DockTile::frame(&tile), QRectF(g.x(), h - g.y() - g.height(), g.width(), g.height()));
  EXPECT_TRUE(DockTile::frame(&tile)->intersects(DockTile::screenUnion()));
}

// A compositor may put a frame (a shadow, say) even around the frameless tile: the tile's frame
// is its client area all the same. Offscreen, a window with decorations stands for one.
TEST_F(DockTileTest, TheTileFrameLeavesOutWhatIsDrawnAroundTheTile) {
  DockTileWindow tile(defaults);
  tile.setWindowFlag(Qt::FramelessWindowHint, false);
  tile.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
  ASSERT_TRUE(QTest::qWaitFor([&] { return tile.frameGeometry() != tile.geometry(); })) << "framed";
  const double h = QGuiApplication::primaryScreen()->geometry().height();
  const QRect g = tile.geometry();
  EXPECT_EQ(DockTile::frame(&tile), QRectF(g.x(), h - g.y() - g.height(), g.width(), g.height()));

  // The flames laid over it are scaled from the tile itself: 3 screen pixels per art pixel.
  TileDisplay display(tile);
  const QRectF above = DockIconAnimator::overlayFrame(*display.tileFrame(), false);
  QImage flames(408, 324, QImage::Format_ARGB32_Premultiplied);
  flames.fill(Qt::green);
  display.showOverlay(above, flames);
  const QRect placed = display.overlay()->geometry();
  EXPECT_EQ(placed.left(), g.left());
  EXPECT_EQ(placed.width(), 102);
  EXPECT_EQ(placed.height(), 81);
  EXPECT_EQ(placed.bottom() + 1, g.top() + 21);
}

TEST_F(DockTileTest, TheOverlayIsMadeOnceAndLaidOverTheTileLettingClicksThrough) {
  DockTileWindow tile(defaults);
  tile.show();
  TileDisplay display(tile);
  EXPECT_EQ(display.overlay(), nullptr);  // made on first use
  display.hideOverlay();
  const QRectF frame = *display.tileFrame();
  QImage flames(408, 324, QImage::Format_ARGB32_Premultiplied);
  flames.fill(Qt::green);
  const QRectF above(frame.x(), frame.y() + frame.height() - 7 * frame.width() / 34, frame.width(),
                     27 * frame.width() / 34);
  display.showOverlay(above, flames);
  FlameOverlayWindow* overlay = display.overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_TRUE(overlay->windowFlags() & Qt::WindowTransparentForInput);
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TranslucentBackground));
  const QRect placed = overlay->geometry();
  // The overlay's bottom 7 art rows sit over the tile's top 7.
  EXPECT_EQ(placed.left(), tile.frameGeometry().left());
  EXPECT_EQ(placed.width(), 102);
  EXPECT_EQ(placed.height(), 81);
  EXPECT_EQ(placed.bottom() + 1, tile.frameGeometry().top() + 21);
  display.hideOverlay();
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_TRUE(overlay->image().isNull()) << "the hidden overlay lets its picture go";
  display.showOverlay(above, flames);
  EXPECT_EQ(display.overlay(), overlay);
  EXPECT_EQ(overlay->image(), flames);
}

TEST(WindowShapeTest, TheOutlineIsThePixelsAtLeastHalfOpaque) {
  // One row of pixels, each with its own alpha (premultiplied, as the windows draw).
  const int alphas[] = {0, 1, 127, 128, 200, 255, 0, 255};
  QImage picture(std::size(alphas), 3, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  for (int x = 0; x < int(std::size(alphas)); ++x)
    picture.setPixel(x, 1, qPremultiply(qRgba(200, 90, 10, alphas[x])));
  const QRegion region = WindowShape::region(WindowShape::outline(picture));
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      EXPECT_EQ(region.contains(QPoint(x, y)), y == 1 && alphas[x] >= 128) << x << "," << y;
  EXPECT_EQ(region.boundingRect(), QRect(3, 1, 5, 1));

  // A picture without alpha is all in; nothing has no outline.
  QImage opaque(5, 4, QImage::Format_RGB32);
  opaque.fill(Qt::red);
  EXPECT_EQ(WindowShape::region(WindowShape::outline(opaque)), QRegion(0, 0, 5, 4));
  EXPECT_TRUE(WindowShape::region(WindowShape::outline(QImage())).isEmpty());
  QImage clear(5, 4, QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  EXPECT_TRUE(WindowShape::region(WindowShape::outline(clear)).isEmpty());
}

// Without a compositing manager the tile is cut to its picture, which changes only when the
// outline does; with one it has no mask. Only the native window is cut: a masked widget would
// have every repaint clipped to the outline, which Qt fills on its thread pool.
TEST_F(DockTileTest, IsCutToThePictureOnlyWithoutACompositingManager) {
  DockTileWindow tile(defaults);
  bool compositing = true;
  tile.shape().setCompositing([&] { return compositing; });
  tile.setIcon(framed(2));
  tile.show();
  EXPECT_TRUE(tile.shape().mask().isEmpty());

  compositing = false;
  tile.hide();
  tile.show();                        // asked again when shown
  const QRegion inner(6, 6, 90, 90);  // 2 art pixels of 3 screen pixels each side
  EXPECT_EQ(tile.shape().mask(), inner);
  const int reshapes = tile.shape().reshapes();
  tile.setIcon(framed(2, 0xff102030));  // another colour, the same outline
  EXPECT_EQ(tile.shape().reshapes(), reshapes);
  tile.setIcon(framed(3));
  EXPECT_EQ(tile.shape().mask(), QRegion(9, 9, 84, 84));
  tile.setBadge(true);  // the badge's disc reaches out of the outline
  EXPECT_EQ(tile.shape().mask(), WindowShape::region(WindowShape::outline(tile.picture())));
  EXPECT_TRUE(tile.shape().mask().contains(QPoint(99, 20)));
  EXPECT_FALSE(tile.shape().mask().contains(QPoint(2, 2)));
  EXPECT_TRUE(tile.mask().isEmpty());

  compositing = true;
  tile.shape().setCompositing([&] { return compositing; });
  EXPECT_TRUE(tile.shape().mask().isEmpty());
}

TEST_F(DockTileTest, WithoutACompositingManagerTheOverlayShowsOnlyItsFlames) {
  DockTileWindow tile(defaults);
  tile.show();
  TileDisplay display(tile);
  const QRectF frame = *display.tileFrame();
  const QRectF above(frame.x(), frame.y() + frame.height() - 7 * frame.width() / 34, frame.width(),
                     27 * frame.width() / 34);
  QImage flames(408, 324, QImage::Format_ARGB32_Premultiplied);
  flames.fill(Qt::transparent);
  display.showOverlay(above, flames);
  FlameOverlayWindow& overlay = *display.overlay();
  EXPECT_TRUE(overlay.shape().mask().isEmpty());  // the offscreen screen composites

  overlay.shape().setCompositing([] { return false; });
  // Nothing to show: no pixel of the window may remain.
  EXPECT_FALSE(overlay.shape().mask().isEmpty());
  EXPECT_FALSE(overlay.shape().mask().intersects(overlay.rect()));
  // One flame: 2 x 3 art pixels (of 12 image pixels, shown as 3 screen pixels).
  QImage one = flames;
  for (int y = 120; y < 156; ++y)
    for (int x = 48; x < 72; ++x) one.setPixel(x, y, 0xffff8020);
  display.showOverlay(above, one);
  EXPECT_EQ(overlay.shape().mask(), QRegion(12, 30, 6, 9));
  EXPECT_TRUE(overlay.mask().isEmpty());
}

namespace {

// The main window's cauldron is given the Dock's clock: at the idle loop's rate, it ticks in
// the tile's wake-ups, and only while it is on screen.
TEST_F(DockTileTest, TheWindowsCauldronTicksOnTheIdleLoopsClock) {
  Settings settings(defaults);
  FakeThumbnailService icons;
  Dock dock(settings, defaults, icons, timers);
  dock.start();
  AnimationClock& clock = dock.clock();
  EXPECT_EQ(clock.subscribers(), 1);

  CauldronView header(Skin::iron(), 120, clock);
  header.show();
  EXPECT_EQ(clock.subscribers(), 2);
  const qint64 idle = dock.animator().idleTick();
  EXPECT_TRUE(QTest::qWaitFor([&] { return header.tick() >= 2; }));
  EXPECT_GE(dock.animator().idleTick() - idle, 2);

  header.hide();
  EXPECT_EQ(clock.subscribers(), 1);
  EXPECT_TRUE(clock.running());
}

}  // namespace
