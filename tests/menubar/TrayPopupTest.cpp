// Where the status item's own popup opens: beside the click, inside the part of the screen the
// panels leave free, whichever edge the panel is on.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "menubar/TrayPopup.h"

using namespace emberpot;

namespace {

// A 1280 × 800 screen with a 26-pixel panel at the bottom: the free area ends at y = 774.
const QRect kFree(0, 0, 1280, 774);
const QSize kMenu(300, 400);

struct PlaceCase {
  const char* name;
  QPoint at;
  QRect area;
  QSize size;
  QPoint expected;
};

class TrayPopupPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TrayPopupPlace, KeepsTheMenuBesideTheClickAndOffThePanel) {
  const PlaceCase& c = GetParam();
  const QPoint corner = TrayPopup::position(c.size, c.at, c.area);
  EXPECT_EQ(corner, c.expected);
  if (c.size.width() <= c.area.width() && c.size.height() <= c.area.height()) {
    EXPECT_TRUE(c.area.contains(QRect(corner, c.size)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayPopupPlace,
    ::testing::Values(
        // A click on the bottom panel, outside the free area: the menu stands on the panel's
        // edge, to the left of the click near the right-hand corner.
        PlaceCase{"BottomPanelRightCorner", {1250, 790}, kFree, kMenu, {950, 374}},
        PlaceCase{"BottomPanelLeftCorner", {20, 790}, kFree, kMenu, {20, 374}},
        // A top panel: below it.
        PlaceCase{"TopPanel", {1250, 10}, QRect(0, 26, 1280, 774), kMenu, {950, 26}},
        // A panel on the left or right edge.
        PlaceCase{"LeftPanel", {12, 700}, QRect(30, 0, 1250, 800), kMenu, {30, 300}},
        PlaceCase{"RightPanel", {1270, 100}, QRect(0, 0, 1250, 800), kMenu, {950, 100}},
        // Room below and to the right: there.
        PlaceCase{"Middle", {600, 300}, kFree, kMenu, {600, 300}},
        // Neither above nor below has room: over the click, from the top of the area.
        PlaceCase{"TallerThanHalf", {600, 500}, kFree, {300, 700}, {600, 0}},
        PlaceCase{"TallerThanTheArea", {600, 790}, kFree, {300, 900}, {600, 0}},
        // A second screen to the right of the first.
        PlaceCase{"SecondScreen", {2500, 1070}, QRect(1280, 0, 1280, 1054), kMenu, {2200, 654}}),
    [](const auto& info) { return std::string(info.param.name); });

// A menu never shown before is measured first, so that it opens whole where it is placed.
TEST(TrayPopup, AFirstMenuOpensWholeInsideTheScreen) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  const QRect free = screen->availableGeometry();
  const QPoint corners[] = {free.bottomRight() + QPoint(-5, 10), free.topLeft() + QPoint(5, 5)};
  for (const QPoint& at : corners) {
    QMenu menu;
    for (int i = 0; i < 12; ++i)
      menu.addAction(QStringLiteral("A rather long item number %1").arg(i));
    TrayPopup::open(menu, at);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QRect shown = menu.geometry();
    EXPECT_TRUE(free.contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    EXPECT_EQ(shown.size(), menu.sizeHint());
    // Next to the click: its nearest corner is at the click, brought into the free area.
    const QPoint near(std::clamp(at.x(), free.left(), free.right() + 1),
                      std::clamp(at.y(), free.top(), free.bottom() + 1));
    EXPECT_TRUE(near.x() == shown.left() || near.x() == shown.right() + 1) << near.x();
    EXPECT_TRUE(near.y() == shown.top() || near.y() == shown.bottom() + 1) << near.y();
    menu.hide();
  }
}

}  // namespace
