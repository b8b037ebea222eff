// What waits for the first frame runs once a window has been painted, or at the latest when
// nothing is shown at all, and only once.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "app/AfterFirstFrame.h"

using emberpot::AfterFirstFrame;

TEST(AfterFirstFrame, RunsOnceAfterTheFirstWindowIsPainted) {
  int runs = 0;
  bool painted = false;
  struct Window : QWidget {
    bool* painted;
    void paintEvent(QPaintEvent*) override { *painted = true; }
  } window;
  window.painted = &painted;
  window.resize(100, 100);
  AfterFirstFrame after([&runs] { ++runs; }, std::chrono::hours(1));
  window.show();
  EXPECT_EQ(runs, 0) << "nothing is painted before the event loop runs";
  ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }, 10000));
  EXPECT_TRUE(painted);
  window.update();
  QTest::qWait(50);  // another frame, and whatever it would bring
  EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, RunsAtTheLatestWhenNothingIsShown) {
  int runs = 0;
  AfterFirstFrame after([&runs] { ++runs; }, std::chrono::milliseconds(10));
  EXPECT_EQ(runs, 0);
  ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }, 10000));
  EXPECT_EQ(runs, 1);
}

// The tile and the main window come up together: the first to be painted is not the frame the
// user waits for while the other is still blank.
TEST(AfterFirstFrame, WaitsForEveryWindowShownToBePainted) {
  int runs = 0;
  struct Window : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  } first, second;
  first.resize(100, 100);
  second.resize(100, 100);
  second.setUpdatesEnabled(false);  // held back until the first is on the screen
  AfterFirstFrame after([&runs] { ++runs; }, std::chrono::hours(1));
  first.show();
  second.show();
  ASSERT_TRUE(QTest::qWaitFor([&first] { return first.paints > 0; }, 10000));
  QCoreApplication::processEvents();
  ASSERT_EQ(second.paints, 0);
  EXPECT_EQ(runs, 0);
  second.setUpdatesEnabled(true);
  second.update();
  ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }, 10000));
  EXPECT_GT(second.paints, 0);
  EXPECT_EQ(runs, 1);
}
