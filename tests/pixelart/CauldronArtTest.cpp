/*
 * Pins the cauldron's drawing at exact pixels, from the random generator, flame and pot up to
 * whole idle, burn and swarm frames. Expected places are plain numbers on the 34 by 54 frame, with
 * the axis at column 17, the acid at row 27 and an unraised pot from row 23 to 53. Pixels and
 * overlays are checked apart, because icons, ring layers and a hovering pot are overlays and do
 * not show in pixel(). Random parts are checked by running a second SeededRNG through the same
 * draws, so the number and order of draws matter too.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <set>

#include "CanvasTestSupport.h"
#include "pixelart/CauldronArt.h"

namespace emberpot {
namespace {

using Overlay = PixelCanvas::Overlay;
namespace Art = CauldronArt;

QImage icon(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(qRgb(200, 40, 40));
  return image;
}

std::set<int> rowsOf(const PixelCanvas& canvas) {
  std::set<int> rows;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.pixel(x, y).a > 0) rows.insert(y);
  return rows;
}

int widestRow(const PixelCanvas& canvas) {
  int widest = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    int count = 0;
    for (int x = 0; x < canvas.width(); ++x) count += canvas.pixel(x, y).a > 0;
    widest = std::max(widest, count);
  }
  return widest;
}

// Overlays compared field by field, masks by their answers over the detail raster.
void expectSameOverlays(const QList<Overlay>& a, const QList<Overlay>& b) {
  // Both lists are indexed by the length of the first, so a mismatch has to stop here. ASSERT
  // returns from this function only; the calling test carries on.
  ASSERT_EQ(a.size(), b.size());
  for (qsizetype i = 0; i < a.size(); ++i) {
    const Overlay& x = a[i];
    const Overlay& y = b[i];
    EXPECT_EQ(x.image, y.image);
    EXPECT_EQ(std::tuple(x.x, x.y, x.w, x.h, x.detail, x.crisp),
              std::tuple(y.x, y.y, y.w, y.h, y.detail, y.crisp));
    EXPECT_EQ(std::tuple(x.xOffset, x.yOffset, x.angle, x.opacity),
              std::tuple(y.xOffset, y.yOffset, y.angle, y.opacity));
    ASSERT_EQ(bool(x.keep), bool(y.keep));
    if (!x.keep) continue;
    for (int r = 0; r < x.h * x.detail; ++r)
      for (int c = 0; c < x.w * x.detail; ++c) ASSERT_EQ(x.keep(c, r), y.keep(c, r));
  }
}

TEST(SeededRNG, MatchesTheXorshiftSequence) {
  SeededRNG rng(0);
  // Zero is a fixed point of xorshift: it would yield zeros for ever. Setting the lowest bit of
  // the spread seed keeps the state away from it.
  EXPECT_EQ(rng.state, 1u);
  // One step shifts by 13 left, 7 right and 17 left: 1 becomes 0x2001, then 0x2041, then
  // 0x40822041.
  EXPECT_EQ(rng.next(), 0x40822041u);
  SeededRNG spread(1);
  EXPECT_EQ(spread.state, 0x9E3779B97F4A7C15ULL);  // already odd
  EXPECT_EQ(SeededRNG(2).state, (2 * 0x9E3779B97F4A7C15ULL) | 1);
  SeededRNG units(42);
  for (int i = 0; i < 1000; ++i) {
    const double u = units.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

TEST(DrawFlame, HeightZeroPaintsAtMostThreePixelsOnTheAcidRow) {
  std::set<int> widths;
  for (quint64 seed = 0; seed < 64; ++seed) {
    PixelCanvas canvas(34, 54);
    SeededRNG rng(seed);
    // A copy advanced by one draw: a flame of height 0 has one row and must take exactly one
    // number from the caller's generator.
    SeededRNG once = rng;
    once.next();
    Art::drawFlame(canvas, 0, Skin::iron(), rng);
    EXPECT_EQ(rng.state, once.state);
    const std::set<int> rows = rowsOf(canvas);
    EXPECT_TRUE(rows.empty() || rows == std::set<int>{27});
    int count = 0;
    for (int x = 0; x < 34; ++x) count += canvas.pixel(x, 27).a > 0;
    widths.insert(count);
    if (count == 1) {
      EXPECT_EQ(canvas.pixel(17, 27), Skin::iron().acid);  // t = 0: no core
    }
  }
  EXPECT_EQ(widths, (std::set<int>{0, 1, 3}));
}

TEST(DrawFlame, RowsReachFromTheTipToTheAcidAndNeverBelow) {
  PixelCanvas canvas(34, 54);
  SeededRNG rng(7);
  SeededRNG expected = rng;
  // One draw for each row: height 24 spans rows 3 to 27, which makes 25.
  for (int i = 0; i < 25; ++i) expected.next();
  Art::drawFlame(canvas, 24, Skin::iron(), rng);
  EXPECT_EQ(rng.state, expected.state);
  const std::set<int> rows = rowsOf(canvas);
  EXPECT_EQ(*rows.begin(), 3);
  EXPECT_EQ(*rows.rbegin(), 27);
  EXPECT_EQ(canvas.pixel(17, 15), Skin::iron().acidLight);  // the bright core

  // Quarter steps cover heights that fall between rows, and those above 27 put the tip beyond the
  // canvas's top edge.
  for (double height = 0; height <= 40; height += 0.25) {
    for (quint64 seed = 0; seed < 8; ++seed) {
      PixelCanvas flame(34, 54);
      SeededRNG r(seed);
      Art::drawFlame(flame, height, Skin::iron(), r);
      const std::set<int> painted = rowsOf(flame);
      if (!painted.empty()) {
        ASSERT_LE(*painted.rbegin(), 28) << height;
      }
      ASSERT_LE(widestRow(flame), 21) << height;
    }
  }
}

TEST(DrawPot, FloatingRowsRiseOnTheirCanvasAndTheBaseStaysOnTheGround) {
  PixelCanvas on(34, 54);
  PixelCanvas ground(34, 54);
  Art::drawPot(on, &ground, Skin::voidSkin(), 2);
  // Body row r goes to canvas row 23 + r, less the raise of 2 on this canvas: row 0 to 21 and row
  // 25 to 46. The ground canvas gets its rows unraised, so row 27 stays at 50.
  EXPECT_EQ(test::paintedRows(on), std::pair(21, 46));  // body rows 0–25
  // Body row 26 is empty, so the ground starts with row 27 at canvas row 50.
  EXPECT_EQ(test::paintedRows(ground), std::pair(50, 53));

  // A skin without floating rows goes entirely onto the ground, unraised.
  PixelCanvas top(34, 54);
  PixelCanvas base(34, 54);
  Art::drawPot(top, &base, Skin::iron(), 2);
  EXPECT_TRUE(test::isEmpty(top));
  EXPECT_EQ(test::paintedRows(base), std::pair(23, 53));
}

TEST(DrawPot, WithoutGroundEverythingIsRaisedWithTheDetails) {
  PixelCanvas canvas(34, 54);
  Art::drawPot(canvas, nullptr, Skin::bone(), 1);
  EXPECT_EQ(test::paintedRows(canvas), std::pair(22, 52));
  // The skull's top-left is (19, 25); its first row is ".XXX.".
  EXPECT_EQ(canvas.pixel(20, 25), Pixel::rgb(0xF1EAD8));
  EXPECT_EQ(canvas.pixel(19, 26), Pixel::rgb(0xF1EAD8));
  EXPECT_EQ(canvas.pixel(20, 26), Pixel::rgb(0x9B927C));
  EXPECT_EQ(canvas.pixel(19, 25), Skin::bone().acid);  // the acid under the skull's corner
}

TEST(Idle, StillPictureHasNoBubblesWispOrHover) {
  const Skin& iron = Skin::iron();
  const PixelCanvas still = Art::idle(std::nullopt, 0, iron);
  EXPECT_EQ(still.pixel(17, 23), iron.outline);
  EXPECT_TRUE(still.overlays().isEmpty());

  const PixelCanvas first = Art::idle(0, 0, iron);
  EXPECT_EQ(first.pixel(17, 23), iron.acid);  // the wisp's first position
  // The bubble at column 9 (period 23, phase 0) is at rest at tick 0.
  for (auto [x, y] :
       {std::pair{10, 28}, {10, 27}, {11, 27}, {9, 26}, {11, 26}, {10, 25}, {10, 22}}) {
    EXPECT_EQ(first.pixel(x, y), still.pixel(x, y)) << x << "," << y;
  }
  EXPECT_EQ(Art::idle(90, 0, iron).pixel(17, 23), iron.acid);
  // The wisp is painted for twelve ticks, 0 to 11. At tick 12 each place it visits must show the
  // still picture again.
  const PixelCanvas gone = Art::idle(12, 0, iron);
  for (auto [x, y] :
       {std::pair{17, 23}, {17, 22}, {18, 22}, {16, 21}, {17, 21}, {18, 21}, {17, 20}}) {
    EXPECT_EQ(gone.pixel(x, y), still.pixel(x, y)) << x << "," << y;
  }
}

TEST(Idle, WispAndBubblesFollowTheirCycles) {
  const Skin& iron = Skin::iron();
  // Wisp positions for m = 0…11 and their colours.
  const std::pair<int, int> wisp[] = {{17, 23}, {17, 23}, {17, 23}, {17, 22}, {18, 22}, {17, 22},
                                      {16, 21}, {17, 21}, {18, 21}, {17, 20}, {17, 20}, {17, 20}};
  // Tick 180 starts a later round of the wisp, so this also checks that its cycle repeats. The
  // colour turns dark halfway, at m = 6.
  for (int m = 0; m < 12; ++m) {
    const PixelCanvas frame = Art::idle(m + 180, 0, iron);
    EXPECT_EQ(frame.pixel(wisp[m].first, wisp[m].second), m < 6 ? iron.acid : iron.acidDark) << m;
  }
  // Bubble at column 9, period 23: f = 12/23 ≈ 0.52 rises, 17/23 ≈ 0.74 swells,
  // 20/23 ≈ 0.87 bursts, 22/23 ≈ 0.96 leaves a droplet above the rim.
  EXPECT_EQ(Art::idle(12, 0, iron).pixel(10, 27), iron.acid);
  EXPECT_EQ(Art::idle(12, 0, iron).pixel(10, 28), iron.acidLight);
  EXPECT_EQ(Art::idle(17, 0, iron).pixel(11, 27), iron.acidLight);
  EXPECT_EQ(Art::idle(20, 0, iron).pixel(10, 25), iron.spark);
  EXPECT_EQ(Art::idle(22, 0, iron).pixel(10, 22), iron.acidDark);
}

TEST(Idle, OnlyTheFloatingSkinHovers) {
  for (const Skin& skin : Skin::all()) {
    for (std::optional<qint64> tick : {std::optional<qint64>(), std::optional<qint64>(10)}) {
      const PixelCanvas frame = Art::idle(tick, 0, skin);
      // The floating pot is an overlay even in the still picture, where its offset is 0; with the
      // other skins it is painted on the canvas itself.
      ASSERT_EQ(frame.overlays().size(), skin.id == "void" ? 1 : 0) << skin.id.toStdString();
    }
  }
  const PixelCanvas hovering = Art::idle(10, 0, Skin::voidSkin());
  const Overlay& pot = hovering.overlays().at(0);
  EXPECT_TRUE(pot.crisp);
  EXPECT_EQ(std::tuple(pot.x, pot.y, pot.w, pot.h), std::tuple(0, 0, 34, 54));
  EXPECT_DOUBLE_EQ(pot.yOffset, -1.5);  // sin(2π · 10 / 40) = 1: raised by 1.5 pixels
  EXPECT_EQ(test::paintedRows(hovering), std::pair(50, 53));  // only the base on the canvas
  EXPECT_EQ(Art::idle(std::nullopt, 0, Skin::voidSkin()).overlays().at(0).yOffset, 0);

  EXPECT_EQ(Art::hoverOffset(10, Skin::iron()), 0);
  // hoverOffset counts upwards, while an overlay's yOffset counts downwards, hence 1.5 here and
  // -1.5 above.
  EXPECT_DOUBLE_EQ(Art::hoverOffset(10, Skin::voidSkin()), 1.5);
  EXPECT_NEAR(Art::hoverOffset(30.5, Skin::voidSkin()), 1.5 * std::sin(2 * M_PI * 30.5 / 40),
              1e-12);
}

TEST(Burn, BelowOnePixelThereIsNoFlameButThePotIsDrawn) {
  for (double t : {0.0, 1.0, 1.2}) {
    const Art::Frame frame = Art::burn(t, 24, icon(8, 8), 5, false, 0, Skin::iron());
    EXPECT_TRUE(test::isEmpty(frame.flame)) << t;
    EXPECT_TRUE(frame.flame.overlays().isEmpty());
    EXPECT_TRUE(frame.scene.overlays().isEmpty());
    EXPECT_EQ(test::paintedRows(frame.scene), std::pair(23, 53));
  }
}

TEST(Burn, SinkFollowsTheLiftAndSettlesByThreeTenths) {
  // The sink is the lift fading by (1 - t / 0.3) squared, then rounded, with halves going away
  // from zero. At t = 0.1 a lift of 3 gives 3 × 0.444 = 1.33, so 1 and row 22; a lift of -1.5 at t
  // = 0 gives -2 and row 25.
  const struct {
    double t;
    double lift;
    int firstRow;  // void's floating rows start at canvas row 23 − sink
  } cases[] = {{0, 1.5, 21}, {0, -1.5, 25},  {0, 0.4, 23}, {0.15, 2, 22} /* 0.5 rounds up */,
               {0.1, 3, 22}, {0.3, 1.5, 23}, {0.6, -2, 23}};
  for (const auto& c : cases) {
    const Art::Frame frame = Art::burn(c.t, 0, QImage(), 1, false, c.lift, Skin::voidSkin());
    EXPECT_EQ(test::paintedRows(frame.scene).first, c.firstRow) << c.t << " " << c.lift;
  }
  const Art::Frame still = Art::burn(0.5, 24, QImage(), 9, true, 0, Skin::voidSkin());
  const Art::Frame lifted = Art::burn(0.5, 24, QImage(), 9, true, 2, Skin::voidSkin());
  EXPECT_EQ(still.scene.pixels(), lifted.scene.pixels());
  EXPECT_EQ(still.flame.pixels(), lifted.flame.pixels());
}

TEST(Burn, IconSizeFollowsTheFlameAndKeepsItsShortSideAtThree) {
  // The long side is 0.85 of the flame's height, rounded down and at most 12, and icons below 4
  // are dropped: 4.71 gives 4.0035 and shows at 4, while 4.70 gives 3.995, hence 3, and does not
  // show. The short side keeps the proportion but not below 3: 64 by 4 would be 12 by 0.75 and
  // becomes 12 by 3.
  const struct {
    double height;
    int iconWidth, iconHeight;
    int w, h;  // 0 × 0: not shown
  } cases[] = {
      {24, 64, 64, 12, 12}, {24, 64, 32, 12, 6}, {24, 16, 64, 3, 12}, {24, 64, 4, 12, 3},
      {10, 40, 40, 8, 8},   {4.70, 8, 8, 0, 0},  {4.71, 8, 8, 4, 4},  {30, 30, 20, 12, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    SeededRNG rng(3);
    const Art::Frame frame = Art::burn(0.4, c.height, true, icon(c.iconWidth, c.iconHeight), 11,
                                       true, 0, Skin::iron(), rng);
    if (c.w == 0) {
      EXPECT_TRUE(frame.flame.overlays().isEmpty());
      continue;
    }
    ASSERT_EQ(frame.flame.overlays().size(), 1);
    const Overlay& o = frame.flame.overlays()[0];
    EXPECT_EQ(std::pair(o.w, o.h), std::pair(c.w, c.h));
    // Halfway between tip and acid: height 24 gives row 15, so a 12 by 12 icon starts at (11, 9).
    // Integer halves round down, so a width of 3 starts at column 16.
    const int centre = int(std::round(27 - c.height + c.height * 0.5));
    EXPECT_EQ(std::pair(o.x, o.y), std::pair(17 - c.w / 2, centre - c.h / 2));
    EXPECT_EQ(o.detail, 2);
    EXPECT_FALSE(o.crisp);
  }
}

TEST(Burn, IconDissolvesFromSixTenthsOn) {
  const auto kept = [](double t) {
    SeededRNG rng(1);
    const Art::Frame frame = Art::burn(t, 24, false, icon(10, 10), 77, false, 0, Skin::iron(), rng);
    const Overlay& o = frame.flame.overlays().at(0);
    std::set<std::pair<int, int>> out;
    for (int r = 0; r < o.h * o.detail; ++r)
      for (int c = 0; c < o.w * o.detail; ++c)
        if (o.keep(c, r)) out.insert({c, r});
    return out;
  };
  // A flame of 24 shows the icon at 12 by 12, and detail 2 makes that 24 by 24 sub-pixels.
  const std::size_t all = 24 * 24;
  EXPECT_EQ(kept(0.3).size(), all);
  EXPECT_EQ(kept(0.6).size(), all);
  EXPECT_TRUE(kept(0.85).empty());
  const auto early = kept(0.65);
  const auto late = kept(0.75);
  EXPECT_LT(late.size(), early.size());
  EXPECT_GT(late.size(), 0u);
  // The dissolve stands at 0.2 for t = 0.65 and at 0.6 for t = 0.75; a sub-pixel coming back
  // between them would make the icon flicker.
  for (const auto& p : late) EXPECT_TRUE(early.count(p));  // the dissolve only grows
  // The mask is the dissolve mask seeded with seed + 7.
  const PixelCanvas::Mask mask = Art::dissolveMask(77 + 7, (0.65 - 0.6) * 4);
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 24; ++c) ASSERT_EQ(early.count({c, r}) == 1, mask(c, r));
}

TEST(Burn, ShortFormDrawsOneUnitOnlyWhileTheFlameFlickers) {
  const quint64 seed = 1234;
  const QImage picture = icon(20, 10);
  // Cubic ease-out over the first 0.3: at t = 0.2, rest is 1/3 and the height 24 × (1 - 1/27) ≈
  // 23.1.
  const auto rise = [](double t) {
    const double rest = 1 - t / 0.3;
    return 24 * (1 - rest * rest * rest);
  };
  // Quadratic fall from 0.78 to 1: at t = 0.9, fall is about 0.545 and the height about 16.9.
  const auto collapse = [](double t) {
    const double fall = (t - 0.78) / 0.22;
    return 24 * (1 - fall * fall);
  };
  const struct {
    double t;
    double height;  // as derived by the short form, without the flicker
    bool flickers;
    bool simmer;
  } cases[] = {
      {0.2, rise(0.2), false, true},
      {0.5, 24, true, true},
      {0.9, collapse(0.9), false, false},
      {0.04, rise(0.04), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    // The short form seeds its generator from the seed and the time in thousandths, so one moment
    // gives one picture: 1234 ^ 500 = 1318 for t = 0.5.
    SeededRNG rng(seed ^ quint64(std::floor(c.t * 1000)));
    double height = c.height;
    // The flicker adds between -1 and 1 and must be drawn before the frame takes its own numbers
    // from rng. Drawing it in the other cases too would shift each number after it and change the
    // flame.
    if (c.flickers) height += 2 * rng.unit() - 1;
    const Art::Frame full =
        Art::burn(c.t, height, c.simmer, picture, seed, true, 1, Skin::cobalt(), rng);
    const Art::Frame brief = Art::burn(c.t, 24, picture, seed, true, 1, Skin::cobalt());
    EXPECT_EQ(brief.scene.pixels(), full.scene.pixels());
    EXPECT_EQ(brief.flame.pixels(), full.flame.pixels());
    expectSameOverlays(brief.flame.overlays(), full.flame.overlays());
  }
}

TEST(Burn, SplitKeepsTheFlameAboveThePoolOnTheFlameLayer) {
  const Art::Frame split = Art::burn(0.5, 24, icon(16, 16), 3, true, 0, Skin::iron());
  const Art::Frame whole = Art::burn(0.5, 24, icon(16, 16), 3, false, 0, Skin::iron());
  // The split cuts between row 26 and the acid row 27. Without it the flame layer reaches the
  // acid, and the scene carries the flame as well.
  EXPECT_EQ(test::paintedRows(split.flame).second, 26);
  EXPECT_GE(test::paintedRows(whole.flame).second, 27);
  // Row 10 is far above the pot's first row, 23, so a colour there can only be flame.
  EXPECT_EQ(split.scene.pixel(17, 10), Pixel{});  // the flame's middle is not in front
  EXPECT_NE(whole.scene.pixel(17, 10), Pixel{});
  EXPECT_EQ(test::paintedRows(split.flame).first, test::paintedRows(whole.flame).first);
  // The icon stays on the flame layer; the whole form also carries it onto the scene.
  EXPECT_EQ(split.flame.overlays().size(), 1);
  EXPECT_EQ(whole.scene.overlays().size(), 1);
  EXPECT_EQ(whole.flame.overlays().size(), 1);
  EXPECT_TRUE(split.scene.overlays().isEmpty());  // the icon sits above the cut
}

TEST(Burn, FrontWallCoversTheFlameFoot) {
  const Art::Frame frame = Art::burn(0.5, 24, QImage(), 3, false, 0, Skin::iron());
  // Body row 7 (canvas row 30) is the wall just below the acid: repainted over the flame.
  const Palette palette = Skin::iron().palette();
  // Body column x is canvas column x + 1.
  for (int x = 0; x < 32; ++x) {
    // Only opaque wall pixels are compared: a translucent one would mix with the flame behind it,
    // and a cell without a palette colour has nothing to compare.
    const Pixel* wall = palette.find(Art::pot().at(7).at(x));
    if (wall && wall->a == 255) {
      EXPECT_EQ(frame.scene.pixel(x + 1, 30), *wall) << x;
    }
  }
}

TEST(Frames, EqualArgumentsGiveEqualFrames) {
  const QImage picture = icon(30, 20);
  const PixelCanvas a = Art::idle(17, 0.25, Skin::voidSkin());
  const PixelCanvas b = Art::idle(17, 0.25, Skin::voidSkin());
  EXPECT_EQ(a.pixels(), b.pixels());
  expectSameOverlays(a.overlays(), b.overlays());

  const Art::Frame c = Art::burn(0.7, 22, picture, 99, true, 1.5, Skin::gold());
  const Art::Frame d = Art::burn(0.7, 22, picture, 99, true, 1.5, Skin::gold());
  EXPECT_EQ(c.scene.pixels(), d.scene.pixels());
  EXPECT_EQ(c.flame.pixels(), d.flame.pixels());
  expectSameOverlays(c.flame.overlays(), d.flame.overlays());
  EXPECT_EQ(c.flame.toImage(3), d.flame.toImage(3));

  const QList<QImage> icons(6, picture);
  const Art::SwarmFrame e = Art::swarm(1.3, icons, 5, 0.5, Skin::abyss());
  const Art::SwarmFrame f = Art::swarm(1.3, icons, 5, 0.5, Skin::abyss());
  EXPECT_EQ(e.scene.pixels(), f.scene.pixels());
  EXPECT_EQ(e.flame.pixels(), f.flame.pixels());
  expectSameOverlays(e.flame.overlays(), f.flame.overlays());
  EXPECT_EQ(e.flame.toImage(2), f.flame.toImage(2));

  const Art::Frame other = Art::burn(0.7, 22, picture, 100, true, 1.5, Skin::gold());
  EXPECT_NE(other.flame.pixels(), c.flame.pixels());
}

// The back and front ring layers of a swarm frame, read from their overlays.
struct Rings {
  PixelCanvas back;
  PixelCanvas front;
};
Rings rings(const Art::SwarmFrame& frame) {
  const QList<Overlay>& overlays = frame.flame.overlays();
  Rings out;
  // Only the ring layers are crisp in a swarm frame. The first goes to back and a later one to
  // front, which relies on the back layer coming first.
  for (qsizetype i = 0, layers = 0; i < overlays.size(); ++i) {
    if (!overlays[i].crisp) continue;
    (layers++ == 0 ? out.back : out.front) = test::fromImage(overlays[i].image);
  }
  return out;
}

std::pair<int, int> paintedColumns(const PixelCanvas& canvas) {
  int first = canvas.width();
  int last = -1;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.pixel(x, y).a > 0) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST(Swarm, RingGrowsFromAFifthAndOvershoots) {
  const Art::SwarmFrame start = Art::swarm(0, {}, 1, 0, Skin::iron());
  ASSERT_EQ(start.flame.overlays().size(), 2);  // just the two ring layers
  EXPECT_TRUE(test::isEmpty(rings(start).back));
  EXPECT_TRUE(test::isEmpty(rings(start).front));

  // At 0.1 s the ring scale is 0.75424: the outer ring spans frame columns ⌊17 ± 18.856⌋.
  const Rings early = rings(Art::swarm(0.1, {}, 1, 0, Skin::iron()));
  // A ring layer is 66 wide and starts 16 columns left of the 34 wide frame, so the ring has room
  // past both edges: frame column -2 is layer column 14.
  EXPECT_EQ(paintedColumns(early.front), std::pair(-2 + 16, 35 + 16));
  EXPECT_NE(early.front.pixel(35 + 16, 38), Pixel{});
  // Full size at 0.5 s: 25 pixels either side.
  const Rings full = rings(Art::swarm(0.6, {}, 1, 0, Skin::iron()));
  EXPECT_EQ(paintedColumns(full.front), std::pair(-8 + 16, 42 + 16));
  const Pixel outer = full.front.pixel(42 + 16, 38);
  EXPECT_EQ(std::tuple(outer.r, outer.g, outer.b, outer.a),
            std::tuple(Skin::iron().acid.r, Skin::iron().acid.g, Skin::iron().acid.b, 216));
  // Far-side points are hidden where the pot is solid.
  const Art::SwarmFrame wide = Art::swarm(0.6, {}, 1, 0, Skin::iron());
  const Rings behind = rings(wide);
  for (int y = 0; y < 54; ++y)
    for (int x = 0; x < 34; ++x)
      if (wide.scene.pixel(x, y).a > 0) {
        ASSERT_EQ(behind.back.pixel(x + 16, y), Pixel{});
      }
  // An empty back layer would pass the loop above, so it has to hold some of the ring.
  EXPECT_FALSE(test::isEmpty(behind.back));
}

TEST(Swarm, NoIconsBehavesAsOne) {
  // Outside the splash of the single icon's landing (0.7 to 1.05 s) the frames agree.
  const QList<QImage> one{icon(10, 10)};
  for (double time : {0.3, 0.69, 1.2, 1.5, 1.56}) {
    SCOPED_TRACE(time);
    const Art::SwarmFrame none = Art::swarm(time, {}, 8, 0, Skin::iron());
    const Art::SwarmFrame single = Art::swarm(time, one, 8, 0, Skin::iron());
    EXPECT_EQ(none.flame.pixels(), single.flame.pixels());
    EXPECT_EQ(none.scene.pixels(), single.scene.pixels());
  }
  // The flame starts at 0.7 s, the time of the first landing, even when no icon lands.
  EXPECT_TRUE(test::isEmpty(Art::swarm(0.69, {}, 8, 0, Skin::iron()).flame));
  EXPECT_FALSE(test::isEmpty(Art::swarm(0.8, {}, 8, 0, Skin::iron()).flame));
  EXPECT_FALSE(test::isEmpty(rings(Art::swarm(0.5, {}, 8, 0, Skin::iron())).front));
  // The single icon's landing makes the flame jump.
  EXPECT_NE(Art::swarm(0.9, {}, 8, 0, Skin::iron()).flame.pixels(),
            Art::swarm(0.9, one, 8, 0, Skin::iron()).flame.pixels());
  // Everything has faded at 1.15 + 0.4.
  const Art::SwarmFrame over = Art::swarm(1.55, {}, 8, 0, Skin::iron());
  EXPECT_TRUE(test::isEmpty(over.flame));
  EXPECT_TRUE(test::isEmpty(rings(over).back));
  EXPECT_TRUE(test::isEmpty(rings(over).front));
}

TEST(Swarm, DurationAndTheTenIconLimit) {
  // The swarm takes 1.55 s and 0.3 s more for each icon after the first, up to ten: five icons
  // give 1.55 + 4 × 0.3 = 2.75.
  const struct {
    qsizetype icons;
    double duration;
  } cases[] = {{0, 1.55}, {1, 1.55}, {2, 1.85}, {5, 2.75}, {10, 4.25}, {11, 4.25}};
  for (const auto& c : cases) EXPECT_NEAR(Art::swarmDuration(c.icons), c.duration, 1e-12);

  const QList<QImage> eleven(11, icon(12, 12));
  const Art::SwarmFrame frame = Art::swarm(0.2, eleven, 4, 0, Skin::iron());
  EXPECT_EQ(frame.flame.overlays().size(), 2 + 10);
  const QList<QImage> ten = eleven.mid(0, 10);
  // The eleventh icon must not count towards the spacing on the circle either, or the other ten
  // would sit at different angles.
  expectSameOverlays(frame.flame.overlays(),
                     Art::swarm(0.2, ten, 4, 0, Skin::iron()).flame.overlays());
  EXPECT_EQ(Art::swarm(0, eleven, 4, 0, Skin::iron()).flame.overlays().size(), 2);  // intro = 0
}

TEST(Swarm, IconsCircleBehindAndInFrontThenLandAndSink) {
  const QList<QImage> icons(5, icon(16, 16));
  const Art::SwarmFrame frame = Art::swarm(1.02, icons, 21, 0, Skin::iron());
  const QList<Overlay>& overlays = frame.flame.overlays();
  ASSERT_EQ(overlays.size(), 7);
  // Order: back layer, far icons, landed icons, front layer, near icons.
  qsizetype front = -1;
  for (qsizetype i = 1; i < overlays.size(); ++i)
    if (overlays[i].crisp) front = i;
  ASSERT_GT(front, 0);
  EXPECT_TRUE(overlays[0].crisp);
  EXPECT_EQ(std::pair(overlays[0].w, overlays[0].h), std::pair(66, 54));
  EXPECT_EQ(std::pair(overlays[front].w, overlays[front].h), std::pair(66, 54));

  // Icons 0 (landed at 0.7 s) and 1 (at 1.0 s) are in the flame above the axis.
  int landed = 0;
  for (const Overlay& o : overlays) {
    // An angle of exactly 0 tells the landed icons from those still circling, which are tilted.
    if (o.crisp || o.angle != 0) continue;
    ++landed;
    // x counts from the ring layer's left edge, 16 columns outside the frame; taking 16 off gives
    // the frame column, to be near the axis at 17. y has no such margin.
    EXPECT_NEAR(o.x + o.xOffset - 16 + o.w / 2.0, 17, 0.5);
    // Sub-pixels below the acid line are dropped.
    for (int r = 0; r < o.h * 2; ++r) {
      // Tests the centre of each half-pixel row: 28 is the lower edge of acid row 27, so whatever
      // lies above it is skipped and the rest must be masked.
      if (o.y + o.yOffset + (r + 0.5) / 2 < 28) continue;
      for (int c = 0; c < o.w * 2; ++c) ASSERT_FALSE(o.keep(c, r));
    }
  }
  EXPECT_EQ(landed, 2);
  for (const Overlay& o : overlays) {
    if (!o.crisp) {
      EXPECT_EQ(o.detail, 2);
    }
  }
}

TEST(Swarm, FarSideIconsAreMaskedWherePotOrFlameIsSolid) {
  const QList<QImage> icons(4, icon(16, 16));
  // At 0.2 s icons 2 and 3 are at θ = π + 0.4 and 3π/2 + 0.4, on the far side.
  const Art::SwarmFrame frame = Art::swarm(0.2, icons, 2, 0, Skin::iron());
  const QList<Overlay>& overlays = frame.flame.overlays();
  ASSERT_EQ(overlays.size(), 6);
  int far = 0;
  int behindPot = 0;
  for (const Overlay& o : overlays) {
    // No icon has landed by 0.2 s, so a mask marks the far side.
    if (o.crisp || !o.keep) continue;
    ++far;
    const double x = o.x - 16 + o.xOffset;
    const double y = o.y + o.yOffset;
    int hidden = 0;
    for (int r = 0; r < o.h * 2; ++r) {
      for (int c = 0; c < o.w * 2; ++c) {
        // floor, not a cast: left of the frame -0.5 has to be column -1, while a cast would give
        // 0.
        const int px = int(std::floor(x + (c + 0.5) / 2));
        const int py = int(std::floor(y + (r + 0.5) / 2));
        // The flame has not started at 0.2 s, so the scene alone decides what hides an icon.
        const bool solid = frame.scene.pixel(px, py).a > 0;
        ASSERT_EQ(o.keep(c, r), !solid);
        hidden += solid;
      }
    }
    behindPot += hidden > 0;
  }
  EXPECT_EQ(far, 2);        // icons 2 and 3
  EXPECT_EQ(behindPot, 1);  // icon 3 passes behind the pot, icon 2 beside it
  // The near-side ones carry no mask and come after the front layer.
  EXPECT_FALSE(overlays.last().keep);
  EXPECT_FALSE(overlays.last().crisp);
}

}  // namespace
}  // namespace emberpot
