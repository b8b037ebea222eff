// What waits for the first frame runs once a window has been painted, or at the latest when
// nothing is shown at all, and only once.
#include "app/AfterFirstFrame.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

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
