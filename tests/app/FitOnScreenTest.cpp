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
const QRect kBelowTopPanel(0, 32, 1280, 768);
const QRect kSecondMonitor(1280, 0, 1920, 1080);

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
};

class FittedFrame : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedFrame, LiesWhollyInTheAvailableArea) {
  const std::optional<QRect> got = fittedFrame(GetParam().frame, GetParam().available);
  EXPECT_EQ(show(got), show(GetParam().expected));
  if (got) {
    EXPECT_TRUE(GetParam().available.contains(*got));
  }
}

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
  EXPECT_EQ(window.frameGeometry(),
            QRect(area.right() + 1 - 300, area.bottom() + 1 - 200, 300, 200));
  EXPECT_FALSE(fitOnScreen(window)) << "it fits now";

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
  for (const Case& c : {Case{"framed at once", 0, true},
                        Case{"framed late in the wait", 0.99, true},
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
