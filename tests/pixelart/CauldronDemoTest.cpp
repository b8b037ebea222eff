/*
 * Checks which picture the cauldron demo shows at a given frame number. A loop is 81 frames: 30 of
 * idling through ticks 5 to 14, 36 of burning, then 15 of idling through ticks 0 to 4, which lead
 * back into tick 5. Most tests ask CauldronDemo::scene for a frame and compare the Scene it
 * returns; the last also renders scenes through CauldronDemo::canvas. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pixelart/CauldronArt.h"
#include "pixelart/CauldronDemo.h"

namespace emberpot {
namespace {

using Scene = CauldronDemo::Scene;

Scene idle(qint64 tick, double subtick) { return Scene{.tick = tick, .subtick = subtick}; }
// Tick and subtick stay at their defaults here, so a burn case also requires that the scene leaves
// them there.
Scene burn(double t, quint64 seed) { return Scene{.burning = true, .t = t, .seed = seed}; }

struct FrameCase {
  const char* name;
  qint64 frame;
  Scene expected;
};

class DemoFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DemoFrames, ShowTheIdleTickOrTheBurnOfTheLoop) {
  const Scene got = CauldronDemo::scene(GetParam().frame, Skin::iron());
  const Scene& want = GetParam().expected;
  EXPECT_EQ(got.burning, want.burning);
  EXPECT_EQ(got.tick, want.tick);
  EXPECT_DOUBLE_EQ(got.subtick, want.subtick);
  EXPECT_DOUBLE_EQ(got.t, want.t);
  EXPECT_EQ(got.seed, want.seed);
  EXPECT_EQ(got.lift, 0.0);  // iron does not float
}

// The sum is worked out in 32 bits before it is widened; 2654435776 still fits, so nothing is
// lost.
constexpr quint64 kSecondSeed = 7 + 2654435769u;

// Three frames make a tick: frame 29 is 9 ticks and 2 frames after tick 5, hence tick 14 and 2/3.
// The burn runs from frame 30 to 65, so t is (frame - 30) / 35 and reaches exactly 1 on its last
// frame.
INSTANTIATE_TEST_SUITE_P(
    Loop, DemoFrames,
    ::testing::Values(FrameCase{"StartsHalfWayIntoAnIdleStretch", 0, idle(5, 0)},
                      FrameCase{"ThreeFramesPerTick", 1, idle(5, 1.0 / 3)},
                      FrameCase{"LastIdleFrameBeforeTheBurn", 29, idle(14, 2.0 / 3)},
                      FrameCase{"FirstBurnFrame", 30, burn(0, 7)},
                      FrameCase{"MiddleOfTheBurn", 47, burn(17.0 / 35, 7)},
                      FrameCase{"LastBurnFrame", 65, burn(1, 7)},
                      FrameCase{"IdleStartsOverAfterTheBurn", 66, idle(0, 0)},
                      FrameCase{"LastFrameOfTheLoop", 80, idle(4, 2.0 / 3)},
                      FrameCase{"SecondLoopStartsLikeTheFirst", 81, idle(5, 0)},
                      FrameCase{"SecondBurnHasTheNextSeed", 111, burn(0, kSecondSeed)},
                      FrameCase{"SecondBurnEnds", 146, burn(1, kSecondSeed)},
                      FrameCase{"NegativeFramesCountAsTheFirst", -5, idle(5, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CauldronDemo, EveryFrameOfTheNextLoopRepeatsTheFirstWithTheNextSeed) {
  // 81 frames, 3.375 s at 24 a second: the second loop shows the first one frame for frame,
  // only its burn is drawn with the next seed.
  int burning = 0;
  for (qint64 frame = 0; frame < 81; ++frame) {
    Scene first = CauldronDemo::scene(frame, Skin::iron());
    const Scene second = CauldronDemo::scene(frame + 81, Skin::iron());
    if (first.burning) {
      ++burning;
      EXPECT_EQ(second.seed, kSecondSeed) << "frame " << frame;
      // With the seed evened out, the comparison below covers the remaining fields.
      first.seed = kSecondSeed;
    }
    EXPECT_EQ(second, first) << "frame " << frame;
  }
  EXPECT_EQ(burning, 36);  // a burn of 1.5 s
}

TEST(CauldronDemo, SeedWrapsAroundSixtyFourBits) {
  const qint64 cycle = 7'000'000'000;  // cycle × step is past 2^64
  // The 128-bit product keeps the bits that 64 would drop: the sum is 18581050383000000007, which
  // leaves 134306309290448391 modulo 2^64.
  const unsigned __int128 exact = 7 + (unsigned __int128)cycle * 2654435769u;
  const Scene got = CauldronDemo::scene(cycle * 81 + 30, Skin::iron());
  ASSERT_TRUE(got.burning);
  EXPECT_EQ(got.seed, quint64(exact % ((unsigned __int128)1 << 64)));
}

TEST(CauldronDemo, FloatingSkinsBurnLiftedWhereTheHoverStood) {
  ASSERT_GE(Skin::voidSkin().body.hoverRows, 1);
  // Frame 40 is ten frames into the burn, yet the hover is that of tick 15, the one after the last
  // idle tick, 14.
  const double expected = 1.5 * std::sin(2 * std::numbers::pi * 15 / 40);
  EXPECT_DOUBLE_EQ(CauldronDemo::scene(40, Skin::voidSkin()).lift, expected);
  EXPECT_DOUBLE_EQ(CauldronDemo::scene(40, Skin::voidSkin()).lift,
                   CauldronArt::hoverOffset(15, Skin::voidSkin()));
  // Idle frames carry no lift; the hover comes from the idle tick itself.
  EXPECT_EQ(CauldronDemo::scene(10, Skin::voidSkin()).lift, 0.0);
}

TEST(CauldronDemo, EveryFrameOfALoopIsAWholeFrame) {
  QImage sample(16, 16, QImage::Format_ARGB32_Premultiplied);
  sample.fill(qRgb(200, 40, 40));
  // Steps of 5 land on idle frames and on both ends of the burn, 30 and 65.
  for (qint64 frame = 0; frame < CauldronDemo::kLoopFrames; frame += 5) {
    const PixelCanvas canvas =
        CauldronDemo::canvas(CauldronDemo::scene(frame, Skin::iron()), sample, Skin::iron());
    EXPECT_EQ(canvas.width(), CauldronArt::kFrameWidth) << frame;
    EXPECT_EQ(canvas.height(), CauldronArt::kFrameHeight) << frame;
  }
}

}  // namespace
}  // namespace emberpot
