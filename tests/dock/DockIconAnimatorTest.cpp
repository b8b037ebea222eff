/*
 * Drives an icon animator with timers fired by hand and checks which frames it draws, in what
 * order and with what arguments. Time stands still until a test fires the frame or idle interval,
 * so a typical test queues pictures with play, fires some intervals and then reads what was
 * recorded. Two recorders take the evidence: the fake display keeps the images and overlay frames
 * it is handed, and the fixture wraps the real cauldron drawing functions so that their arguments
 * land in one ordered list. The cases at the end check overlay placement as a plain calculation,
 * with no animator at all.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "dock/DockIconAnimator.h"
#include "platform/DockDisplay.h"
#include "platform/fakes/FakeThumbnailService.h"
#include "platform/fakes/ManualTimers.h"

using namespace emberpot;

namespace {

// Intervals in seconds. Tests pass them to fire and running to pick a timer, so they have to equal
// the intervals the animator asks for.
constexpr double kFrame = 1.0 / 24;
constexpr double kIdle = 1.0 / 8;

// Tests change tile and screens between frames to make the tile vanish, move or leave the screens
// while a drop is playing.
class FakeDisplay final : public DockDisplay {
 public:
  void setIcon(const QImage& image) override { icons.append(image); }
  std::optional<QRectF> tileFrame() const override {
    ++lookups;
    return tile;
  }
  QRectF screenUnion() const override { return screens; }
  void showOverlay(const QRectF& frame, const QImage& image) override {
    overlayVisible = true;
    overlayFrames.append(frame);
    overlayImages.append(image);
  }
  void hideOverlay() override {
    overlayVisible = false;
    ++hides;
  }

  // 68 points across 34 art pixels gives 2 points per art pixel, so expected overlay positions
  // come out as whole numbers.
  std::optional<QRectF> tile = QRectF(100, 0, 68, 68);
  QRectF screens{0, 0, 1920, 1080};
  // Mutable because tileFrame is const and still has to count its calls.
  mutable int lookups = 0;
  QList<QImage> icons;
  QList<QRectF> overlayFrames;
  QList<QImage> overlayImages;
  bool overlayVisible = false;
  int hides = 0;
};

// One call of a frame function, as the animator made it.
struct Call {
  // Tells which fields carry data: idle fills tick, burn fills t to seed and one icon, swarm fills
  // t, lift, seed and the whole icon list. The rest stay at zero, except split, which the swarm
  // recorder sets to true although a swarm function is given no such argument.
  enum class Kind { idle, burn, swarm };
  Kind kind;
  double t = 0;  // burn progress, or swarm time in seconds
  double peak = 0;
  bool split = false;
  double lift = 0;
  quint64 seed = 0;
  qint64 tick = 0;
  QList<QImage> icons;
};

QImage colour(QRgb rgb) { return FakeThumbnailService::square(rgb); }

// Reds step by 20 so that pictures can be told apart. qRgb keeps the low eight bits, so index 13
// gives 260, stored as 4, and even the fifteen pictures of the largest batch all differ.
QList<std::optional<QImage>> pictures(int n) {
  QList<std::optional<QImage>> out;
  for (int i = 0; i < n; ++i) out.append(colour(qRgb(i * 20, 10, 10)));
  return out;
}

// Finds a skin whose pot hovers by at least one row, or null if there is none, so callers must
// check. The pointer refers to an element of Skin::all() and is valid only as long as that element
// is.
const Skin* floatingSkin() {
  for (const Skin& skin : Skin::all())
    if (skin.body.hoverRows >= 1) return &skin;
  return nullptr;
}

class DockIconAnimatorTest : public ::testing::Test {
 protected:
  DockIconAnimatorTest() {
    animator = std::make_unique<DockIconAnimator>(display, timers, icons);
    // A fixed seed makes the drawn flames repeatable and lets a test expect the value 42.
    animator->setSeedSource([] { return quint64(42); });
    // The lambdas below copy this local object, since they outlive the constructor. They record
    // the arguments first and then return the real drawing.
    const DockArt real = DockArt::cauldron();
    animator->setArt({
        [this, real](qint64 tick, const Skin& skin) {
          // The values follow the order of Call's fields, so adding or moving a field means
          // changing all three of these appends.
          calls.append({Call::Kind::idle, 0, 0, false, 0, 0, tick, {}});
          return real.idle(tick, skin);
        },
        [this, real](double t, double peak, const QImage& icon, quint64 seed, bool split,
                     double lift, const Skin& skin) {
          calls.append({Call::Kind::burn, t, peak, split, lift, seed, 0, {icon}});
          return real.burn(t, peak, icon, seed, split, lift, skin);
        },
        [this, real](double time, const QList<QImage>& list, quint64 seed, double lift,
                     const Skin& skin) {
          calls.append({Call::Kind::swarm, time, 0, true, lift, seed, 0, list});
          return real.swarm(time, list, seed, lift, skin);
        },
    });
  }
  // The current skin is shared by the whole process. A test that selects another one would
  // otherwise change the pictures that later tests compare with the iron skin.
  ~DockIconAnimatorTest() override { CauldronArt::setCurrent(Skin::iron()); }

  // Keeps the order of the calls but loses how the kinds interleave; tests that need that read
  // calls directly.
  QList<Call> of(Call::Kind kind) const {
    QList<Call> out;
    for (const Call& c : calls)
      if (c.kind == kind) out.append(c);
    return out;
  }

  // Plays until the queue has run dry, with an idle tick after every third frame as the real
  // timers would interleave them. Returns the frames played.
  int playOut(int limit = 2000) {
    int frames = 0;
    // The limit ends a run whose queue would not empty; the returned count then fails the caller's
    // comparison instead of hanging the test.
    while (animator->playing() && frames < limit) {
      timers.fire(kFrame);
      // 24 frames to 8 idle ticks a second makes one tick per three frames. Playing is asked again
      // because the last frame may have ended the queue: after frame 72 of two burns, an extra
      // tick would draw an idle frame and upset the tests that count them.
      if (++frames % 3 == 0 && animator->playing()) timers.fire(kIdle);
    }
    return frames;
  }

  FakeDisplay display;
  ManualTimers timers;
  FakeThumbnailService icons;
  QList<Call> calls;
  // Declared last and so destroyed first, while the display, timers, icons and call list that it
  // and its frame functions use still exist.
  std::unique_ptr<DockIconAnimator> animator;
};

}  // namespace

TEST_F(DockIconAnimatorTest, IdlesAtEightFramesASecondFromTheFirstTickOn) {
  animator->startIdle();
  ASSERT_EQ(calls.size(), 1);  // drawn at once
  // The tick is advanced before drawing, so the first picture is that of tick 1, not 0.
  EXPECT_EQ(calls[0].tick, 1);
  timers.fire(kIdle);
  timers.fire(kIdle);
  ASSERT_EQ(of(Call::Kind::idle).size(), 3);
  EXPECT_EQ(of(Call::Kind::idle).last().tick, 3);
  EXPECT_EQ(animator->idleTick(), 3);
  EXPECT_EQ(timers.running(kIdle), 1);
  // Restarting replaces the timer instead of adding one.
  animator->startIdle();
  EXPECT_EQ(timers.running(kIdle), 1);
  ASSERT_FALSE(display.icons.isEmpty());
  // 34 art pixels at 12 image pixels each make 408.
  EXPECT_EQ(display.icons.last().size(), QSize(408, 408));
}

TEST_F(DockIconAnimatorTest, AnUnchangedIdleFrameIsNotDrawnAgain) {
  PixelCanvas still = CauldronArt::idle(std::nullopt, 0, Skin::iron());
  // This replaces the fixture's recorders, so the test counts images at the display instead of
  // calls. The burn and swarm functions can stay empty because nothing is played.
  animator->setArt({[still](qint64, const Skin&) { return still; }, {}, {}});
  animator->startIdle();
  for (int i = 0; i < 20; ++i) timers.fire(kIdle);
  EXPECT_EQ(display.icons.size(), 1);
}

TEST_F(DockIconAnimatorTest, ADropTargetIsOutlinedOnTheArtGridAndTheFramesGoOnUnchanged) {
  const QRect r = CauldronArt::kIconRect;
  // The idle drawing covers a larger scene than the icon; only this cut-out reaches the display.
  const auto icon = [r](const PixelCanvas& scene) {
    return scene.crop(r.x(), r.y(), r.width(), r.height());
  };
  animator->startIdle();
  const PixelCanvas first = icon(CauldronArt::idle(1, 0.0, Skin::iron()));
  ASSERT_EQ(display.icons.last(), first.toImage(DockIconAnimator::scale));

  animator->setDropTarget(true);  // at once, without waiting for the next frame
  const QImage lit = display.icons.last();
  EXPECT_EQ(lit,
            CauldronArt::dropHighlighted(first, Skin::iron()).toImage(DockIconAnimator::scale));
  EXPECT_NE(lit, first.toImage(DockIconAnimator::scale));
  // The highlight did not use up a tick: the next idle picture is that of tick 2, now with the
  // outline.
  timers.fire(kIdle);
  EXPECT_EQ(display.icons.last(), CauldronArt::dropHighlighted(
                                      icon(CauldronArt::idle(2, 0.0, Skin::iron())), Skin::iron())
                                      .toImage(DockIconAnimator::scale));

  // Switching off redraws the current tick 2 at once, again without advancing it.
  animator->setDropTarget(false);
  EXPECT_EQ(display.icons.last(),
            icon(CauldronArt::idle(2, 0.0, Skin::iron())).toImage(DockIconAnimator::scale));
}

TEST(DropHighlight, LightsOnlyTheTransparentPixelsBesideThePicture) {
  PixelCanvas frame(5, 5);
  const Pixel ink = Pixel::rgb(0x102030);
  frame.setPixel(2, 2, ink);
  frame.setPixel(4, 0, ink);  // in a corner: its outline is cut by the edges
  const PixelCanvas lit = CauldronArt::dropHighlighted(frame, Skin::iron());
  // P is the ink, L the added light and a dot stays transparent. Only neighbours above, below,
  // left and right are lit: the pixel at 3,1 touches both ink pixels diagonally and stays clear.
  const QStringList expected = {
      "...LP", "..L.L", ".LPL.", "..L..", ".....",
  };
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const char c = expected[y][x].toLatin1();
      const Pixel want = c == 'P' ? ink : c == 'L' ? Skin::iron().acidLight : Pixel{};
      EXPECT_EQ(lit.pixel(x, y), want) << x << "," << y;
    }
}

TEST_F(DockIconAnimatorTest, AnEmptyBatchChangesNothing) {
  animator->startIdle();
  const auto before = calls.size();
  // Were the frame timer started here, it would run with nothing to play.
  animator->play({});
  EXPECT_FALSE(animator->playing());
  EXPECT_TRUE(animator->queue().isEmpty());
  EXPECT_EQ(timers.running(kFrame), 0);
  EXPECT_EQ(calls.size(), before);
}

TEST_F(DockIconAnimatorTest, TwoItemsBurnBackToBackTheSecondWithoutLift) {
  const Skin* floating = floatingSkin();
  ASSERT_NE(floating, nullptr);
  CauldronArt::setCurrent(*floating);
  animator->startIdle();
  for (int i = 0; i < 8; ++i) timers.fire(kIdle);  // idleTick 9: the pot hovers
  const double hover = CauldronArt::hoverOffset(9, *floating);
  // With a hover of zero, the lift comparison below would pass without telling the first burn from
  // the second.
  ASSERT_NE(hover, 0.0);

  const auto batch = pictures(2);
  animator->play(batch);
  // The first picture has already left the queue to become the current drop, so only the second is
  // waiting.
  EXPECT_EQ(animator->queue().size(), 1);
  EXPECT_TRUE(of(Call::Kind::burn).isEmpty());  // the first frame comes with the first tick
  const int idleBefore = int(of(Call::Kind::idle).size());
  EXPECT_EQ(playOut(), 72);

  const auto burns = of(Call::Kind::burn);
  ASSERT_EQ(burns.size(), 72);
  for (int i = 0; i < 72; ++i) {
    SCOPED_TRACE(i);
    // Only the first burn starts from the hovering pot and takes over its offset; from frame 36 on
    // the lift is zero.
    EXPECT_EQ(burns[i].lift, i < 36 ? hover : 0.0);
    EXPECT_EQ(burns[i].icons.first(), *batch[i < 36 ? 0 : 1]);
    EXPECT_TRUE(burns[i].split);  // the tile is there: full burns
    EXPECT_EQ(burns[i].peak, 24);
  }
  // The idle timer ran underneath without drawing.
  EXPECT_EQ(of(Call::Kind::idle).size(), idleBefore);
}

TEST_F(DockIconAnimatorTest, SaysOnceWhenTheLastQueuedDropHasPlayed) {
  QSignalSpy finished(animator.get(), &DockIconAnimator::finished);
  animator->play(pictures(2));  // two burns
  animator->play(pictures(5));  // and a swarm
  // 82 frames cover both burns of 36 and the first 10 of the swarm, so two changes from one drop
  // to the next are crossed without a signal.
  for (int i = 0; i < 36 * 2 + 10; ++i) timers.fire(kFrame);
  EXPECT_EQ(finished.count(), 0) << "not between drops";
  playOut();
  EXPECT_EQ(finished.count(), 1);
}

TEST_F(DockIconAnimatorTest, ABurnRunsThirtySixFramesFromZeroToOneAndStartsAndEndsWithoutFlame) {
  animator->play(pictures(1));
  playOut();
  const auto burns = of(Call::Kind::burn);
  ASSERT_EQ(burns.size(), DockIconAnimator::burnFrames);
  // Dividing by 35 rather than 36 lets 36 frames include both ends: frame 0 gives 0 and frame 35
  // gives exactly 1.
  for (int i = 0; i < 36; ++i) EXPECT_DOUBLE_EQ(burns[i].t, i / 35.0);
  EXPECT_EQ(burns.first().t, 0.0);
  EXPECT_EQ(burns.last().t, 1.0);
  EXPECT_EQ(burns.first().seed, 42u);

  // The overlay shows rows 0–26 of the flame layer: empty at both ends, burning in between.
  ASSERT_EQ(display.overlayImages.size(), 36);
  // True as soon as one pixel has any alpha, however faint.
  auto opaque = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
  };
  // 34 by 27 art pixels at 12 image pixels each.
  EXPECT_EQ(display.overlayImages.first().size(), QSize(408, 324));
  EXPECT_FALSE(opaque(display.overlayImages.first()));
  EXPECT_FALSE(opaque(display.overlayImages.last()));
  EXPECT_TRUE(opaque(display.overlayImages[12]));
  EXPECT_EQ(display.overlayFrames.first(), DockIconAnimator::overlayFrame(*display.tile, false));
}

struct SwarmCase {
  int items;
  int frames;
};

// Combines the fixture with a parameter, so that each batch size runs with a fresh animator and
// empty records.
class SwarmFrames : public DockIconAnimatorTest, public ::testing::WithParamInterface<SwarmCase> {};

TEST_P(SwarmFrames, ABatchFromThreeItemsPlaysOneSwarmOfItsFirstTen) {
  const auto [items, frames] = GetParam();
  // The count is asked for the capped number of items: 15 items are treated as 10 and give 102
  // frames.
  EXPECT_EQ(DockIconAnimator::swarmFrameCount(std::min(items, 10)), frames);
  const auto batch = pictures(items);
  animator->play(batch);
  EXPECT_EQ(playOut(), frames);
  const auto swarms = of(Call::Kind::swarm);
  ASSERT_EQ(swarms.size(), frames);
  EXPECT_TRUE(of(Call::Kind::burn).isEmpty());
  ASSERT_EQ(swarms.first().icons.size(), std::min(items, 10));
  for (int i = 0; i < swarms.first().icons.size(); ++i)
    EXPECT_EQ(swarms.first().icons[i], *batch[i]);
  // Unlike a burn's progress from 0 to 1, a swarm's time is in seconds and grows with the batch:
  // the last of 52 frames is at 51/24, or 2.125.
  for (int i = 0; i < frames; ++i) EXPECT_DOUBLE_EQ(swarms[i].t, i / 24.0);
  // 66 by 54 art pixels at 12 image pixels each, wider and taller than a burn's overlay because
  // the pictures fly around the tile.
  EXPECT_EQ(display.overlayImages.first().size(), QSize(792, 648));
  EXPECT_EQ(display.overlayFrames.first(), DockIconAnimator::overlayFrame(*display.tile, true));
  EXPECT_FALSE(display.overlayVisible);  // hidden again at the end
}

// 15 repeats the count of 10 to prove the cap. The generated names, such as Of15, must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Sizes, SwarmFrames,
                         ::testing::Values(SwarmCase{3, 52}, SwarmCase{4, 59}, SwarmCase{5, 66},
                                           SwarmCase{6, 74}, SwarmCase{7, 81}, SwarmCase{8, 88},
                                           SwarmCase{9, 95}, SwarmCase{10, 102},
                                           SwarmCase{15, 102}),
                         [](const auto& info) { return "Of" + std::to_string(info.param.items); });

TEST_F(DockIconAnimatorTest, ASwarmPutsTheDocumentIconInPlaceOfMissingPictures) {
  // A picture can be missing in two ways, as an empty optional or as a null image, and both must
  // end up as the type icon. Three items are the fewest that make a swarm.
  QList<std::optional<QImage>> batch = {colour(qRgb(1, 2, 3)), std::nullopt, QImage()};
  animator->play(batch);
  timers.fire(kFrame);
  const auto swarms = of(Call::Kind::swarm);
  ASSERT_EQ(swarms.size(), 1);
  EXPECT_EQ(swarms[0].icons[0], colour(qRgb(1, 2, 3)));
  EXPECT_EQ(swarms[0].icons[1], FakeThumbnailService::typeIcon());
  EXPECT_EQ(swarms[0].icons[2], FakeThumbnailService::typeIcon());
  // Two pictures are missing, yet the list of requested types holds a single entry.
  EXPECT_EQ(icons.typesAsked(), QStringList{"application/octet-stream"});
}

// A photo with detail in both directions, in a shape whose ratio no small size keeps exactly.
QImage photo(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // Red rises from left to right, blue from top to bottom, and green changes from pixel to pixel,
  // so a scaled or shifted copy would differ from the original.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb(x * 255 / width, (x ^ y) & 0xff, y * 255 / height));
  return image;
}

TEST_F(DockIconAnimatorTest, EveryFrameOfAPictureEqualsTheFrameDrawnFromTheWholePicture) {
  for (const bool swarm : {false, true}) {
    SCOPED_TRACE(swarm ? "swarm" : "burn");
    // Drops the burn's calls before the second pass, so that the count at the end covers the swarm
    // alone.
    calls.clear();
    const QImage whole = photo(128, 85);
    QList<std::optional<QImage>> batch{whole};
    // One photo and three plain pictures make four items, enough for a swarm.
    if (swarm) batch.append(pictures(3));
    animator->play(batch);
    playOut();
    const DockArt real = DockArt::cauldron();
    int compared = 0;
    for (const Call& c : calls) {
      if (c.kind == Call::Kind::burn) {
        ASSERT_EQ(c.icons.first().size(), whole.size());
        // Each recorded frame is drawn twice with the same arguments, once from the picture the
        // animator passed on and once from the untouched photo. The fixed seed makes the two
        // flames comparable.
        const CauldronArt::Frame shown =
            real.burn(c.t, c.peak, c.icons.first(), c.seed, c.split, c.lift, Skin::iron());
        const CauldronArt::Frame direct =
            real.burn(c.t, c.peak, whole, c.seed, c.split, c.lift, Skin::iron());
        ASSERT_EQ(shown.flame.toImage(4), direct.flame.toImage(4)) << "t " << c.t;
        ++compared;
      } else if (c.kind == Call::Kind::swarm) {
        QList<QImage> icons = c.icons;
        ASSERT_EQ(icons.first().size(), whole.size());
        // Only the photo is exchanged; the other pictures remain those the animator passed on.
        icons.first() = whole;
        const CauldronArt::SwarmFrame shown =
            real.swarm(c.t, c.icons, c.seed, c.lift, Skin::iron());
        const CauldronArt::SwarmFrame direct = real.swarm(c.t, icons, c.seed, c.lift, Skin::iron());
        ASSERT_EQ(shown.flame.toImage(4), direct.flame.toImage(4)) << "t " << c.t;
        ++compared;
      }
    }
    // Guards against a pass in which no frame was recorded and the loop compared nothing.
    EXPECT_GT(compared, 10);
  }
}

TEST_F(DockIconAnimatorTest, ABatchQueuedDuringASwarmFollowsItWithoutAnIdleFrame) {
  animator->startIdle();
  animator->play(pictures(3));
  // 20 of the swarm's 52 frames, so the next batch arrives while it is still playing.
  for (int i = 0; i < 20; ++i) timers.fire(kFrame);
  animator->play(pictures(1));
  EXPECT_EQ(animator->queue().size(), 1);
  const int idleBefore = int(of(Call::Kind::idle).size());
  playOut();
  EXPECT_EQ(of(Call::Kind::swarm).size(), 52);
  const auto burns = of(Call::Kind::burn);
  ASSERT_EQ(burns.size(), 36);
  EXPECT_EQ(burns.first().lift, 0.0);
  EXPECT_EQ(of(Call::Kind::idle).size(), idleBefore);
  // The burn's frames come straight after the swarm's.
  qsizetype lastSwarm = -1, firstBurn = -1;
  // Needs the unfiltered list, since an idle frame between the two drops would show only there.
  for (qsizetype i = 0; i < calls.size(); ++i) {
    if (calls[i].kind == Call::Kind::swarm) lastSwarm = i;
    if (calls[i].kind == Call::Kind::burn && firstBurn < 0) firstBurn = i;
  }
  EXPECT_EQ(firstBurn, lastSwarm + 1);
}

struct NoEscapeCase {
  const char* why;
  bool escapeDock;
  bool tileFound;
};

class NoEscape : public DockIconAnimatorTest, public ::testing::WithParamInterface<NoEscapeCase> {};

TEST_P(NoEscape, ASwarmDegradesToOneSmallBurnOfItsFirstItem) {
  animator->setEscapeDock(GetParam().escapeDock);
  if (!GetParam().tileFound) display.tile.reset();
  // Leaves out lookups made while setting up, so that the count belongs to the drop alone.
  display.lookups = 0;
  const auto batch = pictures(5);
  // Five items would normally be a swarm of 66 frames; without a usable tile only the first is
  // burnt, in 36.
  animator->play(batch);
  EXPECT_EQ(playOut(), 36);
  const auto burns = of(Call::Kind::burn);
  ASSERT_EQ(burns.size(), 36);
  EXPECT_TRUE(of(Call::Kind::swarm).isEmpty());
  for (const Call& c : burns) {
    EXPECT_EQ(c.peak, 8);
    EXPECT_FALSE(c.split);
    EXPECT_EQ(c.icons.first(), *batch[0]);
  }
  EXPECT_TRUE(display.overlayImages.isEmpty());
  // The tile is only looked for when the setting allows escaping, once for the drop.
  EXPECT_EQ(display.lookups, GetParam().escapeDock ? 1 : 0);
}

// The names are made from escapeDock because the text in why contains spaces, which a test name
// may not have.
INSTANTIATE_TEST_SUITE_P(Reasons, NoEscape,
                         ::testing::Values(NoEscapeCase{"setting off", false, true},
                                           NoEscapeCase{"no tile", true, false}),
                         [](const auto& info) { return info.param.escapeDock ? "NoTile" : "Off"; });

TEST_F(DockIconAnimatorTest, TheEscapeDecisionIsTakenOncePerDrop) {
  // The tile is absent when play is called. Since it is back before the first frame is fired, the
  // small burn below shows that play itself takes the decision.
  display.tile.reset();
  animator->play(pictures(1));
  display.tile = QRectF(100, 0, 68, 68);  // found too late for this burn
  playOut();
  EXPECT_TRUE(display.overlayImages.isEmpty());
  for (const Call& c : of(Call::Kind::burn)) EXPECT_EQ(c.peak, 8);

  // Removes the small burn's calls, whose peak of 8 would fail the last check.
  calls.clear();
  animator->play(pictures(1));
  for (int i = 0; i < 10; ++i) timers.fire(kFrame);
  EXPECT_TRUE(display.overlayVisible);
  display.tile.reset();  // lost mid-burn: the overlay hides but the burn stays full
  timers.fire(kFrame);
  EXPECT_FALSE(display.overlayVisible);
  // The decision to escape stands for the whole drop, but the tile's position is read again as
  // frames are drawn, so the overlay turns up at the new place.
  display.tile = QRectF(0, 500, 68, 68);  // back, elsewhere
  timers.fire(kFrame);
  EXPECT_TRUE(display.overlayVisible);
  EXPECT_EQ(display.overlayFrames.last(), DockIconAnimator::overlayFrame(*display.tile, false));
  playOut();
  for (const Call& c : of(Call::Kind::burn)) EXPECT_EQ(c.peak, 24);
}

TEST_F(DockIconAnimatorTest, ATileOffEveryScreenHidesTheOverlay) {
  // The tile is found, so this still counts as a drop that may escape; only the overlay is
  // withheld because it would lie on no screen.
  display.tile = QRectF(5000, 5000, 68, 68);
  animator->play(pictures(3));
  for (int i = 0; i < 5; ++i) timers.fire(kFrame);
  EXPECT_TRUE(display.overlayFrames.isEmpty());
  display.screens = QRectF();  // no screens at all
  display.tile = QRectF(100, 0, 68, 68);
  timers.fire(kFrame);
  EXPECT_TRUE(display.overlayFrames.isEmpty());
  display.screens = QRectF(0, 0, 1920, 1080);
  timers.fire(kFrame);
  // Of the seven frames played, this was the first with the tile on a screen, and the swarm had
  // kept running meanwhile.
  EXPECT_EQ(display.overlayFrames.size(), 1);
}

TEST_F(DockIconAnimatorTest, AfterTheQueueEmptiesIdleStartsAgainAtTickOne) {
  animator->startIdle();
  for (int i = 0; i < 5; ++i) timers.fire(kIdle);
  animator->play(pictures(2));
  playOut();
  EXPECT_FALSE(animator->playing());
  // The counter goes back to 0 when the last frame ends the queue, and playOut fires no idle tick
  // after that. The next tick therefore draws number 1.
  EXPECT_EQ(animator->idleTick(), 0);
  EXPECT_EQ(timers.running(kFrame), 0);
  calls.clear();
  timers.fire(kIdle);
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].kind, Call::Kind::idle);
  EXPECT_EQ(calls[0].tick, 1);
}

TEST_F(DockIconAnimatorTest, TimersStopWhenTheAnimatorIsGone) {
  animator->startIdle();
  animator->play(pictures(3));
  timers.fire(kFrame);
  EXPECT_EQ(timers.running(kFrame), 1);
  // Destroyed in the middle of a swarm with both timers running. A callback left behind would run
  // on a dead object.
  animator.reset();
  EXPECT_EQ(timers.running(kFrame), 0);
  EXPECT_EQ(timers.running(kIdle), 0);
  EXPECT_EQ(timers.fire(kFrame), 0);
}

TEST_F(DockIconAnimatorTest, SeedsAreNeverZero) {
  animator->setSeedSource([] { return quint64(0); });
  animator->play(pictures(1));
  timers.fire(kFrame);
  // A zero from the source becomes 1, while the 42 used elsewhere passes through unchanged.
  EXPECT_EQ(of(Call::Kind::burn).first().seed, 1u);
}

struct GeometryCase {
  const char* name;
  QRectF tile;
  bool wide;
  // In art pixels, moving the overlay down: 2 on a 68 point tile is 4 points, from y 54 to 50.
  int nudge;
  QRectF expected;
};

// Needs no fixture, since overlayFrame is static and works from its arguments alone.
class FollowTile : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(FollowTile, PlacesTheOverlaySoThatArtRowsLineUpWithTheTile) {
  const GeometryCase& c = GetParam();
  // For the plain burn one art pixel is 68 / 34 = 2 points, so the bottom edge is at 68 - 7 * 2 =
  // 54 and the height is 27 * 2 = 54. The swarm starts 16 * 2 points left of the tile, at 68, and
  // is 66 * 2 = 132 wide.
  const QRectF got = DockIconAnimator::overlayFrame(c.tile, c.wide, c.nudge);
  // Compared with a small tolerance, because a tile of 96 points gives 96 / 34 points per art
  // pixel, which a double cannot hold exactly.
  EXPECT_DOUBLE_EQ(got.x(), c.expected.x());
  EXPECT_DOUBLE_EQ(got.y(), c.expected.y());
  EXPECT_DOUBLE_EQ(got.width(), c.expected.width());
  EXPECT_DOUBLE_EQ(got.height(), c.expected.height());
}

// u = width / 34 screen points per art pixel; y points up.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowTile,
    ::testing::Values(
        // Burn: the bottom 7 of 27 rows over the tile's top, 20 rows above it.
        GeometryCase{"burn", {100, 0, 68, 68}, false, 0, {100, 54, 68, 54}},
        // Swarm: 66 × 54 art pixels, the tile in the bottom 34 rows, 16 on either side.
        GeometryCase{"swarm", {100, 0, 68, 68}, true, 0, {68, 0, 132, 108}},
        GeometryCase{"swarmOnATileOf96",
                     {912, 0, 96, 96},
                     true,
                     0,
                     {912 - 16 * 96 / 34.0, 0, 96 * 66 / 34.0, 96 * 54 / 34.0}},
        GeometryCase{"nudgedBurn", {100, 0, 68, 68}, false, 2, {100, 50, 68, 54}},
        // A Dock on a screen below the primary one: negative y is fine.
        GeometryCase{"secondaryScreen", {10, -300, 34, 34}, true, 0, {-6, -300, 66, 54}}),
    [](const auto& info) { return std::string(info.param.name); });
