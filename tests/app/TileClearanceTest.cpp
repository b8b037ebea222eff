// The application's windows and the tile, which stays above them: each window is shown clear of
// it and kept clear when the tile comes to rest somewhere else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "app/TileClearance.h"
#include "dock/Dock.h"
#include "platform/fakes/FakeThumbnailService.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/QtTimers.h"
#include "records/Settings.h"

using namespace emberpot;

namespace {

std::string show(const QRect& r) {
  return QStringLiteral("(%1, %2, %3, %4)")
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toStdString();
}

// Drags the tile by `delta` with the mouse, as a person does.
void drag(DockTileWindow& tile, const QPoint& delta) {
  const QPoint start = tile.mapToGlobal(QPoint(20, 20));
  auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
    QMouseEvent event(type, tile.mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&tile, &event);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  send(QEvent::MouseMove, start + delta / 2, Qt::LeftButton);
  send(QEvent::MouseMove, start + delta, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, start + delta, Qt::NoButton);
}

class TileClearanceTest : public ::testing::Test {
 protected:
  MemoryDefaults defaults;
  Settings settings{defaults};
  FakeThumbnailService icons;
  QtTimers timers;
  Dock dock{settings, defaults, icons, timers};
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
};

}  // namespace

TEST_F(TileClearanceTest, AWindowIsShownBesideTheTileAndKeptClearWhenTheTileMoves) {
  dock.start();
  DockTileWindow& tile = dock.tile();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
  // As tall as the screen and centred, it would have the tile over its bottom.
  QWidget window;
  window.setMinimumSize(200, 200);
  window.setGeometry(area.center().x() - 150, area.y(), 300, area.height());
  ASSERT_TRUE(window.geometry().intersects(tile.geometry()));
  dock.clearance().show(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.frameGeometry().intersects(tile.geometry()))
      << show(window.frameGeometry()) << " and the tile at " << show(tile.geometry());
  EXPECT_TRUE(area.contains(window.frameGeometry())) << show(window.frameGeometry());

  // The tile dragged onto the window's middle: once it comes to rest there the window moves out
  // from under it.
  const QRect before = window.frameGeometry();
  drag(tile, before.center() - tile.geometry().center());
  ASSERT_TRUE(tile.geometry().intersects(before)) << "the tile came over the window";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.frameGeometry().intersects(tile.geometry()); }))
      << show(window.frameGeometry()) << " and the tile at " << show(tile.geometry());
  EXPECT_TRUE(area.contains(window.frameGeometry())) << show(window.frameGeometry());

  // A window hidden meanwhile is left where it was, and cleared again when it is shown.
  window.hide();
  const QRect hiddenAt = window.geometry();
  drag(tile, window.frameGeometry().center() - tile.geometry().center());
  QCoreApplication::processEvents();
  EXPECT_EQ(window.geometry(), hiddenAt);
  dock.clearance().show(window);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.frameGeometry().intersects(tile.geometry()));
}

TEST_F(TileClearanceTest, WindowsTheTileDoesNotCoverAreLeftAlone) {
  dock.start();
  DockTileWindow& tile = dock.tile();
  QWidget window;
  window.setGeometry(area.x() + 20, area.y() + 20, 200, 150);
  ASSERT_FALSE(window.frameGeometry().intersects(tile.geometry()));
  dock.clearance().show(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  const QRect placed = window.geometry();
  drag(tile, QPoint(-30, -40));  // nowhere near it
  QCoreApplication::processEvents();
  EXPECT_EQ(window.geometry(), placed);
  // With no tile on screen there is nothing to keep clear of.
  tile.hide();
  EXPECT_TRUE(dock.clearance().area().isEmpty());
}
