/*
 * Checks the two cauldron widgets, the still-size header and the demo, for their pictures, their
 * animation and what a screen reader is told. Pictures are compared with the art rendered directly
 * at a whole scale. Time passes only when a test fires ManualTimers, so tick counts are exact and
 * nothing waits on a real clock. Each test declares its timers before the views that are given
 * them, so the timers are destroyed last.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>

#include "pixelart/CauldronArt.h"
#include "pixelart/CauldronDemo.h"
#include "platform/fakes/ManualTimers.h"
#include "window/CauldronDemoView.h"
#include "window/CauldronView.h"

namespace emberpot {
namespace {

TEST(CauldronViewPicture, IsTheIconSquareEnlargedWithoutSmoothing) {
  ManualTimers timers;
  CauldronView view(Skin::iron(), 120, timers);
  const QRect r = CauldronArt::kIconRect;
  // The reference is the first idle picture at one image pixel per art pixel, cut to the same
  // square. The view has not been shown, so it still stands at its first tick.
  const QImage art =
      CauldronArt::idle(0, 0, Skin::iron()).crop(r.x(), r.y(), r.width(), r.height()).toImage(1);

  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage picture = view.picture(ratio);
    // The largest whole scale that fits: 3 at 1x (102 px), 7 at 2x (238 px).
    const int scale = ratio == 1.0 ? 3 : 7;
    EXPECT_EQ(picture.size(), QSize(34, 34) * scale);
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    // Every art pixel is a scale x scale square of its own colour: no blends, no uneven pixels.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        ASSERT_EQ(picture.pixel(x, y), art.pixel(x / scale, y / scale)) << x << "," << y;
  }
  EXPECT_EQ(view.size(), QSize(120, 120));
}

// 68 is twice the icon square's 34, so the picture fits with no margin. Both pictures belong to
// the same tick, which leaves the skin as the only reason for them to differ.
TEST(CauldronViewPicture, FollowsTheSkin) {
  ManualTimers timers;
  CauldronView view(Skin::iron(), 68, timers);
  const QImage iron = view.picture(1);
  view.setSkin(Skin::gold());
  EXPECT_EQ(view.skin().id, "gold");
  EXPECT_NE(view.picture(1), iron);
}

TEST(CauldronDemoViewPicture, IsTheWholeFrameAtAWholeScale) {
  ManualTimers timers;
  CauldronDemoView view(Skin::iron(), 3, timers);
  // At scale 3 the size of 102 × 162 means a frame of 34 × 54 art pixels; at a ratio of 2 the
  // picture has 204 × 324 pixels, six to each art pixel.
  EXPECT_EQ(view.size(), QSize(102, 162));
  const CauldronDemo::Scene first = CauldronDemo::scene(0, Skin::iron());
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage picture = view.picture(ratio);
    const QImage expected = CauldronDemo::canvas(first, CauldronDemoView::sample(), Skin::iron())
                                .toImage(int(3 * ratio));
    EXPECT_EQ(picture.size(), QSize(102, 162) * ratio);
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    // QImage's comparison also fails on differing formats, so both sides are brought to one format
    // first.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
}

TEST(CauldronDemoViewPicture, SampleDocumentIsMadeOnce) {
  const QImage& sample = CauldronDemoView::sample();
  EXPECT_FALSE(sample.isNull());
  // Comparing addresses shows that the second call returns the same object and not an equal copy.
  EXPECT_EQ(&CauldronDemoView::sample(), &sample);
}

// Both views advance their counter on their own timer, only while shown.
struct AnimationCase {
  const char* name;
  // The interval between steps. The test uses it to find the view's timer in ManualTimers, so it
  // has to match what the view asks for.
  double seconds;
  std::function<std::unique_ptr<QWidget>(Timers&)> make;
  std::function<qint64(const QWidget&)> counter;
  std::function<bool(const QWidget&)> animating;
};

class CauldronAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(CauldronAnimation, RunsOnlyWhileShown) {
  const AnimationCase& c = GetParam();
  ManualTimers timers;
  std::unique_ptr<QWidget> view = c.make(timers);
  EXPECT_FALSE(c.animating(*view));
  // A view that is built but not yet shown must not have started its timer.
  EXPECT_EQ(timers.running(c.seconds), 0);

  view->show();
  EXPECT_TRUE(c.animating(*view));
  EXPECT_EQ(timers.running(c.seconds), 1);
  timers.fire(c.seconds);
  timers.fire(c.seconds);
  EXPECT_EQ(c.counter(*view), 2);

  view->hide();
  EXPECT_FALSE(c.animating(*view));
  EXPECT_EQ(timers.running(c.seconds), 0);
  // The interval passes once more while the view is hidden; the count has to stay at 2.
  timers.fire(c.seconds);
  EXPECT_EQ(c.counter(*view), 2);

  // Shown again it goes on from where it stopped.
  view->show();
  // Exactly one timer: a show that started a second one beside the first would count each tick
  // twice.
  EXPECT_EQ(timers.running(c.seconds), 1);
  timers.fire(c.seconds);
  EXPECT_EQ(c.counter(*view), 3);
}

// About a quarter of the idle ticks show the picture of the tick before: the header repaints
// (and makes its window send a frame to the display server) only for the others.
TEST(CauldronViewAnimation, RepaintsOnlyTheTicksThatChangeItsPicture) {
  ManualTimers timers;
  CauldronView view(Skin::iron(), 120, timers);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Lets the paint from first showing finish before the loop starts, so that it is not counted for
  // the first tick.
  QApplication::processEvents();
  const double ratio = view.devicePixelRatioF();
  int changed = 0;
  for (int i = 0; i < 80; ++i) {
    SCOPED_TRACE(i);
    // The picture and the repaint count are both taken before the tick, at the window's own pixel
    // ratio, so they describe what is on screen.
    const QImage before = view.picture(ratio);
    const int repaints = view.repaints();
    timers.fire(CauldronView::kTickSeconds);
    // A requested repaint waits in the event queue, so the count is read only after the events are
    // handled.
    QApplication::processEvents();
    const bool differs = view.picture(ratio) != before;
    changed += differs ? 1 : 0;
    // The check works both ways: a changed picture must be painted exactly once, and an unchanged
    // one not at all.
    EXPECT_EQ(view.repaints() - repaints, differs ? 1 : 0);
  }
  // Both kinds of tick were seen.
  EXPECT_GT(changed, 0);
  // If all 80 ticks had changed the picture, the case without a repaint would never have been
  // tried.
  EXPECT_LT(changed, 80);
}

// Runs the animation test once for each view, at eight steps a second (0.125 s) and at
// twenty-four. The casts are sound because each case's make function creates the very type that
// its other functions cast to.
INSTANTIATE_TEST_SUITE_P(
    Views, CauldronAnimation,
    ::testing::Values(
        AnimationCase{
            "HeaderCauldronEightTicksASecond", 0.125,
            [](Timers& t) { return std::make_unique<CauldronView>(Skin::iron(), 120, t); },
            [](const QWidget& w) { return static_cast<const CauldronView&>(w).tick(); },
            [](const QWidget& w) { return static_cast<const CauldronView&>(w).isAnimating(); }},
        AnimationCase{
            "DemoTwentyFourFramesASecond", 1.0 / 24,
            [](Timers& t) { return std::make_unique<CauldronDemoView>(Skin::iron(), 2, t); },
            [](const QWidget& w) { return static_cast<const CauldronDemoView&>(w).frame(); },
            [](const QWidget& w) {
              return static_cast<const CauldronDemoView&>(w).isAnimating();
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CauldronViewAccessibility, ReadsAsAPictureOfTheCauldron) {
  ManualTimers timers;
  CauldronView header(Skin::iron(), 120, timers);
  CauldronDemoView demo(Skin::iron(), 2, timers);
  // The casts give both views the common type that the braced list needs.
  for (QWidget* view : {static_cast<QWidget*>(&header), static_cast<QWidget*>(&demo)}) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), "Cauldron");
  }
  // The roles differ although the names agree: the header is announced as a plain graphic and the
  // demo as an animation.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&header)->role(), QAccessible::Graphic);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&demo)->role(), QAccessible::Animation);
}

}  // namespace
}  // namespace emberpot
