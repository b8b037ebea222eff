#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "app/FitOnScreen.h"
#include "platform/fakes/ManualTimers.h"

using namespace emberpot;

namespace {

const QRect kScreen(0, 0, 1280, 800);
// The area need not start at 0: its top is at 32, while its bottom edge is still at 800.
const QRect kBelowTopPanel(0, 32, 1280, 768);
const QRect kSecondMonitor(1280, 0, 1920, 1080);

// Turns the optional into text, so that "no change" and a rectangle compare directly and a failed
// case prints readable numbers.
std::string show(const std::optional<QRect>& r) {
  if (!r) return "unchanged";
  return QStringLiteral("(%1, %2, %3, %4)")
      .arg(r->x())
      .arg(r->y())
      .arg(r->width())
      .arg(r->height())
      .toStdString();
}

}  // namespace

struct FitCase {
  const char* name;
  QRect frame;
  QRect available;
  std::optional<QRect> expected;
  QRect tile = {};  // to keep clear of
  QSize minimum = {};
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FittedFrame : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedFrame, LiesWhollyInTheAvailableArea) {
  const FitCase& c = GetParam();
  const std::optional<QRect> got = fittedFrame(c.frame, c.available, c.tile, c.minimum);
  EXPECT_EQ(show(got), show(c.expected));
  if (got) {
    EXPECT_TRUE(c.available.contains(*got));
  }
}

// The tile at its default place, bottom centre, on the screens it was seen covering windows on.
const QRect kTile1280(589, 698, 102, 102);
const QRect kScreen1366(0, 0, 1366, 768);
const QRect kTile1366(632, 666, 102, 102);
const QRect kScreen1024(0, 0, 1024, 600);
const QRect kTile1024(478, 532, 68, 68);

class FittedFrameClearOfTheTile : public FittedFrame {};

TEST_P(FittedFrameClearOfTheTile, KeepsOutOfItWhereItCan) {
  const FitCase& c = GetParam();
  const std::optional<QRect> got = fittedFrame(c.frame, c.available, c.tile, c.minimum);
  EXPECT_EQ(show(got), show(c.expected));
  const QRect placed = got.value_or(c.frame);
  EXPECT_TRUE(c.available.contains(placed));
  EXPECT_FALSE(placed.intersects(c.tile)) << show(placed);
  EXPECT_EQ(placed.size().expandedTo(c.minimum), placed.size()) << "never below its minimum";
}

// The main window as tall as the screen, 362 wide with its decorations and at least 570 high;
// the welcome window fixed at 422 by 465.
INSTANTIATE_TEST_SUITE_P(
    Cases, FittedFrameClearOfTheTile,
    ::testing::Values(
        FitCase{"AlreadyClear", QRect(100, 100, 400, 300), kScreen, std::nullopt, kTile1280},
        // Beside it rather than shorter; as near on both sides, the left one.
        FitCase{"TallWindowGoesBeside", QRect(459, 0, 362, 800), kScreen, QRect(227, 0, 362, 800),
                kTile1280, QSize(362, 570)},
        FitCase{"TallWindowNearerTheRight", QRect(500, 0, 362, 800), kScreen,
                QRect(691, 0, 362, 800), kTile1280, QSize(362, 570)},
        FitCase{"On1366x768", QRect(502, 0, 362, 768), kScreen1366, QRect(270, 0, 362, 768),
                kTile1366, QSize(362, 570)},
        FitCase{"On1600x900", QRect(619, 0, 362, 900), QRect(0, 0, 1600, 900),
                QRect(387, 0, 362, 900), QRect(749, 798, 102, 102), QSize(362, 570)},
        // Too short above the tile for the window's minimum: beside it.
        FitCase{"On1024x600", QRect(331, 0, 362, 600), kScreen1024, QRect(116, 0, 362, 600),
                kTile1024, QSize(362, 570)},
        // A wide window just reaching down to the tile moves up a little.
        FitCase{"WideWindowMovesUp", QRect(240, 100, 800, 600), kScreen, QRect(240, 98, 800, 600),
                kTile1280},
        FitCase{"FixedWelcomeWindowMovesUp", QRect(301, 80, 422, 465), kScreen1024,
                QRect(301, 67, 422, 465), kTile1024, QSize(422, 465)},
        // As wide as the screen: shorter, above it.
        FitCase{"FullWidthWindowShrinksAboveIt", QRect(0, 0, 1280, 800), kScreen,
                QRect(0, 0, 1280, 698), kTile1280},
        // The tile moved to the left edge's middle: the window keeps to the right of it.
        FitCase{"TileAtTheLeftEdge", QRect(0, 150, 400, 300), kScreen, QRect(102, 150, 400, 300),
                QRect(0, 300, 102, 102)},
        FitCase{"TileAtTheTop", QRect(500, 0, 362, 400), kScreen, QRect(500, 102, 362, 400),
                QRect(540, 0, 102, 102)}),
    [](const auto& info) { return std::string(info.param.name); });

// Where no place beside the tile can hold the window at its minimum size, it goes where the tile
// covers least of it; where it covers as much everywhere, it is fitted as without a tile.
TEST(FittedFrameWithATile, ThatCannotBeAvoidedCoversAsLittleAsCanBe) {
  const QRect frame(-10, 0, 1300, 800);
  EXPECT_EQ(show(fittedFrame(frame, kScreen, kTile1280, QSize(1280, 800))), show(kScreen));
  // 1366 x 768 at 200 %: 683 x 384, the tile 68 at the bottom centre, the window at least 362 x
  // 560.
  const QRect screen(0, 0, 683, 384);
  const QRect tile(307, 316, 68, 68);
  const std::optional<QRect> got =
      fittedFrame(QRect(160, 0, 362, 560), screen, tile, QSize(362, 560));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(show(got), show(QRect(321, 0, 362, 384)));  // the tile over 54 of its columns, not 68
  // A tile on another screen, or none, changes nothing.
  EXPECT_EQ(show(fittedFrame(QRect(459, 0, 362, 800), kScreen, QRect(1500, 698, 102, 102))),
            "unchanged");
  EXPECT_EQ(show(fittedFrame(QRect(459, 0, 362, 800), kScreen, QRect())), "unchanged");
}

// A frame is first cut to the area's size, then moved by the least that brings it inside.
// OffTheRight ends at 1000 + 400 = 1400, so x becomes 1280 - 400 = 880. Taller shrinks from 1000
// to 800 high, which leaves y = 0 as the only fit. Touching an edge, as 880 + 400 = 1280 does,
// counts as inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, FittedFrame,
    ::testing::Values(
        FitCase{"Inside", QRect(100, 100, 400, 300), kScreen, std::nullopt},
        FitCase{"FillsTheArea", kScreen, kScreen, std::nullopt},
        FitCase{"TouchesTheBottomRight", QRect(880, 500, 400, 300), kScreen, std::nullopt},
        FitCase{"OffTheLeft", QRect(-50, 100, 400, 300), kScreen, QRect(0, 100, 400, 300)},
        FitCase{"OffTheRight", QRect(1000, 100, 400, 300), kScreen, QRect(880, 100, 400, 300)},
        FitCase{"OffTheTop", QRect(100, -20, 400, 300), kScreen, QRect(100, 0, 400, 300)},
        FitCase{"OffTheBottom", QRect(100, 700, 400, 300), kScreen, QRect(100, 500, 400, 300)},
        FitCase{"OffTheBottomRightCorner", QRect(1200, 790, 400, 300), kScreen,
                QRect(880, 500, 400, 300)},
        FitCase{"Taller", QRect(100, 50, 400, 1000), kScreen, QRect(100, 0, 400, 800)},
        FitCase{"Wider", QRect(300, 50, 1500, 300), kScreen, QRect(0, 50, 1280, 300)},
        FitCase{"LargerBothWays", QRect(-10, -10, 2000, 1000), kScreen, kScreen},
        FitCase{"OnAMonitorGoneToTheRight", QRect(3000, 200, 400, 300), kScreen,
                QRect(880, 200, 400, 300)},
        FitCase{"OnAMonitorGoneAboveLeft", QRect(-2000, -1500, 400, 300), kScreen,
                QRect(0, 0, 400, 300)},
        FitCase{"UnderATopPanel", QRect(100, 0, 400, 300), kBelowTopPanel,
                QRect(100, 32, 400, 300)},
        FitCase{"TallerThanBelowThePanel", QRect(100, 0, 400, 800), kBelowTopPanel,
                QRect(100, 32, 400, 768)},
        FitCase{"StraddlingIntoTheSecondMonitor", QRect(1200, 100, 400, 300), kSecondMonitor,
                QRect(1280, 100, 400, 300)},
        FitCase{"OffTheSecondMonitorsRight", QRect(3100, 900, 400, 300), kSecondMonitor,
                QRect(2800, 780, 400, 300)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitOnScreen, MovesAndShrinksAWindowIntoItsScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget window;
  window.setGeometry(area.right() - 100, area.bottom() - 50, 300, 200);
  EXPECT_TRUE(fitOnScreen(window));
  // QRect::right() is x + width - 1, hence the + 1. In an area of 800 by 800 at the origin the
  // window starts at (699, 749) and must end at (500, 600), its size kept.
  EXPECT_EQ(window.frameGeometry(),
            QRect(area.right() + 1 - 300, area.bottom() + 1 - 200, 300, 200));
  EXPECT_FALSE(fitOnScreen(window)) << "it fits now";

  // Sticks out 40 pixels at the left and top and 460 at the right and bottom, so moving alone
  // cannot help.
  window.setGeometry(area.x() - 40, area.y() - 40, area.width() + 500, area.height() + 500);
  window.show();
  EXPECT_TRUE(fitOnScreen(window));
  EXPECT_EQ(window.frameGeometry(), area);
}

// A window shown before the window manager has framed it is fitted again once its frame comes,
// if that is within the wait. On the offscreen platform a full-screen window has no frame and
// a normal one has; going back to normal stands for the window manager framing the window.
TEST(FitOnScreen, RefitsAWindowOnceItIsFramedWithinTheWait) {
  struct Case {
    const char* name;
    double framedAfter;
    bool refitted;
  };
  for (const Case& c :
       {Case{"framed at once", 0, true}, Case{"framed late in the wait", 0.99, true},
        Case{"framed after the wait", 1, false}}) {
    SCOPED_TRACE(c.name);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ManualTimers timers;
    QWidget window;
    window.setGeometry(area);  // fits while unframed; its frame will not
    window.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.frameGeometry(), window.geometry()) << "not framed yet";
    fitOnScreenOnceFramed(window, timers);

    timers.advance(c.framedAfter);
    QCoreApplication::processEvents();
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(area.contains(window.frameGeometry()), c.refitted)
        << "frame " << show(window.frameGeometry());
  }
}

// A shown window that the fit resizes is painted whole once the window system has resized it:
// the paint Qt makes as the size is set may reach the screen before the window has that size,
// and a compositor would then show the rest of it black.
TEST(FitOnScreen, PaintsAResizedWindowWholeOnceTheWindowSystemHasResizedIt) {
  struct Recorder : QWidget {
    QStringList log;
    void paintEvent(QPaintEvent* event) override {
      log << (event->region().contains(rect()) ? QStringLiteral("whole paint")
                                               : QStringLiteral("part paint"));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (watched == windowHandle() && event->type() == QEvent::Resize)
        log << QStringLiteral("resized to %1")
                   .arg(static_cast<QResizeEvent*>(event)->size().height());
      return false;
    }
  };
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  Recorder window;
  window.setGeometry(area.x() + 10, area.y() + 10, 300, area.height() + 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.windowHandle()->installEventFilter(&window);
  QCoreApplication::processEvents();
  window.log.clear();

  ASSERT_TRUE(fitOnScreen(window));
  const QString resized = QStringLiteral("resized to %1").arg(window.height());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.log.contains(resized); }));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return window.log.indexOf("whole paint", window.log.indexOf(resized)) >= 0; }, 1000))
      << window.log.join(", ").toStdString();
}
