/*
 * Paints the cauldron, its flame, burning items and a ring of circling icons, turning a time, a
 * seed and a skin into canvases. The single-item burn works out a flame height and hands it to the
 * second burn overload, which stacks pot, flame, simmer and front wall; the swarm calls that same
 * overload with its own height and no icon, then builds the ring and icons around the result.
 * Random values come from one generator passed along by reference, so the order of draws is part
 * of the picture: adding or skipping a draw changes what is painted after it. The one piece of
 * stored state is the current skin, which the drawing functions here do not read.
 */
#include "pixelart/CauldronArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace emberpot::CauldronArt {

namespace {

using Overlay = PixelCanvas::Overlay;
using std::numbers::pi;

constexpr int kAcidRow = 27;  // foot of the flame, top of the pool

// Integer conversions of the drawing formulas. They saturate far outside any canvas so that
// absurd inputs (a huge lift, a NaN) cannot overflow; within range they are exact.
int saturate(double v) {
  // The limit is half the range of int, so callers can still add small offsets such as kSwarmShift
  // to a saturated value without overflowing.
  constexpr double kLimit = 1 << 30;
  if (std::isnan(v)) return 0;
  return int(std::clamp(v, -kLimit, kLimit));
}
int roundToInt(double v) { return saturate(std::round(v)); }  // half away from zero
int truncToInt(double v) { return saturate(std::trunc(v)); }
// Ring and icon positions use floor because they go left of column 0: −0.5 becomes −1 here, while
// truncation would fold it into column 0 together with 0.5.
int floorToInt(double v) { return saturate(std::floor(v)); }

// ⌊v⌋ as an unsigned seed component; negative and NaN give 0.
quint64 seedPart(double v) {
  v = std::floor(v);
  // Written as a negated comparison so that NaN, which fails every ordering test, also ends up
  // here.
  if (!(v > 0)) return 0;
  // As a double this constant is 2^64, the first value a quint64 cannot hold; converting it or
  // anything larger would be undefined.
  if (v >= 18446744073709551615.0) return std::numeric_limits<quint64>::max();
  return quint64(v);
}

// a moved towards b by `fraction`, per channel, truncated; alpha replaced.
Pixel mix(Pixel a, Pixel b, double fraction, int alpha) {
  const auto channel = [fraction](quint8 from, quint8 to) {
    return quint8(std::clamp(std::trunc(from + fraction * (to - from)), 0.0, 255.0));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), quint8(alpha)};
}

// The strength can exceed the range: a rune during a fresh splash approaches 2 × 229.5 = 459 and
// is capped at 255.
int ringAlpha(double strength) { return std::clamp(truncToInt(std::min(strength, 255.0)), 0, 255); }

// A new generator per pixel makes the answer independent of the order in which pixels are asked
// for, so a mask gives the same result on each call. Negative coordinates wrap in unsigned
// arithmetic.
bool keepsDissolve(quint64 seed, double level, int c, int r) {
  SeededRNG rng(seed + 7919 * quint64(qint64(c)) + 104729 * quint64(qint64(r)));
  return rng.unit() >= level;
}

// Remainder with the sign of the dividend of (a + b) by p, for a small b ≥ 0, without
// overflowing at the ends of the range.
qint64 remainder(qint64 a, qint64 b, qint64 p) { return a >= 0 ? (a % p + b) % p : (a + b) % p; }

// A bubble spans columns x to x + 2; period and phase are in ticks. The periods in the table are
// different primes, so the six bubbles come back into the same alignment only after the product of
// all of them.
struct Bubble {
  int x;
  int period;
  int phase;
};
constexpr Bubble kBubbles[] = {{9, 23, 0},   {13, 31, 9},  {16, 19, 4},
                               {21, 29, 15}, {11, 37, 20}, {19, 41, 2}};

constexpr const char* kRunes[6][3] = {
    {"#.#", ".#.", ".#."}, {"##.", "#.#", "##."}, {".#.", "###", ".#."},
    {"#..", "##.", "#.#"}, {"#.#", "###", "..#"}, {".##", "#..", ".##"},
};

// Each bubble's place in its cycle, f, picks the stage to paint. With period 23 and phase 0, ticks
// 0–10 show nothing, 11–16 the swelling, 17–19 the dome, 20–21 the burst and 22 the droplet. A
// negative tick gives a negative f or a small one and is handled by the same comparisons.
void drawBubbles(PixelCanvas& pot, qint64 tick, const Skin& skin) {
  for (const Bubble& bubble : kBubbles) {
    const double f = double(remainder(tick, bubble.phase, bubble.period)) / bubble.period;
    const int x = bubble.x;
    if (f < 0.45) {
      continue;
    } else if (f < 0.70) {
      pot.blend(x + 1, 28, skin.acidLight);
      pot.blend(x + 1, 27, skin.acid);
    } else if (f < 0.85) {
      pot.blend(x + 1, 27, skin.acidLight);
      pot.blend(x + 2, 27, skin.acidLight);
      pot.blend(x + 1, 28, skin.acid);
    } else if (f < 0.93) {
      pot.blend(x, 26, skin.acid);
      pot.blend(x + 2, 26, skin.acid);
      pot.blend(x + 1, 25, skin.spark);
    } else {
      pot.blend(x + 1, 22, skin.acidDark);  // a droplet above the rim
    }
  }
}

void drawWisp(PixelCanvas& pot, qint64 tick, const Skin& skin) {
  const qint64 m = tick % 90;
  // The wisp shows for 12 of every 90 ticks, climbing one row per three ticks from 23 to 20 while
  // swaying a column either way: m = 4 gives column 18, row 22.
  if (m > 11) return;
  const qint64 column = 17 + (m % 4 == 0 ? 1 : 0) - (m % 6 == 0 ? 1 : 0);
  const qint64 row = 23 - qint64(std::floor(double(m) / 3));
  pot.blend(int(column), int(row), m < 6 ? skin.acid : skin.acidDark);
}

// Which pixels of a 34 × 54 pot frame are covered by the pot or the flame: far-side parts of
// the ring and of circling icons hide behind them.
class Occupancy {
 public:
  // Copies the coverage into its own bits, so the answers stay valid after the two canvases are
  // moved from or changed.
  Occupancy(const PixelCanvas& scene, const PixelCanvas& flame)
      : m_width(scene.width()), m_height(scene.height()), m_solid(scene.pixels().size()) {
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        m_solid[std::size_t(y) * m_width + x] = scene.pixel(x, y).a > 0 || flame.pixel(x, y).a > 0;
      }
    }
  }
  // Positions outside the frame count as free; the ring is wider than the pot frame, so such
  // positions do get asked for.
  bool solid(int x, int y) const {
    return x >= 0 && y >= 0 && x < m_width && y < m_height && m_solid[std::size_t(y) * m_width + x];
  }

 private:
  int m_width;
  int m_height;
  std::vector<bool> m_solid;
};

}  // namespace

const Grid& pot() { return Skin::iron().body.rows; }

namespace {
Skin& currentSkin() {
  static Skin skin = Skin::iron();
  return skin;
}
}  // namespace

const Skin& current() { return currentSkin(); }
// Assigns into the one stored object, so a reference obtained earlier from current() shows the new
// skin afterwards.
void setCurrent(const Skin& skin) { currentSkin() = skin; }

void drawPot(PixelCanvas& on, PixelCanvas* ground, const Skin& skin, int lift) {
  const Palette palette = skin.palette();
  const Grid& rows = skin.body.rows;
  const qsizetype n = rows.size();
  const int x = skin.body.dx + 1;
  const int y = skin.body.dy + 23;
  // k is the number of rows that get raised, clamped so that an odd hoverRows cannot index outside
  // the grid. Without a ground canvas it is n, and the second paint below has no rows left.
  const qsizetype k = ground ? std::clamp<qsizetype>(skin.body.hoverRows, 0, n) : n;
  palette.paint(on, rows, x, y - lift, 0, k);
  palette.paint(ground ? *ground : on, rows, x, y + int(k), k, n);
  for (const Skin::Detail& detail : skin.details) {
    palette.paint(on, detail.rows, detail.x + 1, detail.y + 23 - lift);
  }
}

// Walks from the tip (t = 0) to the foot (t = 1). The half width grows with a square root to its
// widest at t = 0.72, then narrows to 1; at height 24, w is capped at 8 and the widest row reaches
// about 9 before the jitter of up to 0.8.
void drawFlame(PixelCanvas& on, double height, const Skin& skin, SeededRNG& rng) {
  if (!std::isfinite(height)) return;
  const double w = std::min(height * 0.46, 8.0);
  const qint64 n = qint64(std::round(height));
  for (qint64 i = 0; i <= n; ++i) {
    const double t = n == 0 ? 0 : double(i) / double(n);
    const double r = t < 0.72 ? w * std::sqrt(t / 0.72) : w * std::sqrt((1 - t) / 0.28) + 1;
    const double u = rng.unit();  // drawn for every row, painted or not
    const double y = std::round(kAcidRow - height + double(i));
    if (y >= 30 || y < 0) continue;  // never below the acid surface; nothing above the canvas
    const double halfWidth = std::round(r + (u - 0.5) * 1.6);
    // The tip has r = 0, so a draw below about 0.19 rounds to −1 and leaves that row out, which
    // makes the tip flicker.
    if (halfWidth < 0) continue;
    const int hw = int(halfWidth);
    const bool core = 0.22 < t && t < 0.9;
    for (int dx = -hw; dx <= hw; ++dx) {
      Pixel colour;
      if (hw == 0) {
        colour = core ? skin.acidLight : skin.acid;
      } else {
        const double d = double(std::abs(dx)) / hw;
        // With hw = 4, offsets 0 and 1 take the light core colour, 2 and 3 the middle one and 4
        // the dark edge.
        colour = d < 0.5 && core ? skin.acidLight : d < 0.8 ? skin.acid : skin.acidDark;
      }
      on.blend(17 + dx, int(y), colour);
    }
  }
}

// A positive result means up: 1.5 at tick 10, −1.5 at tick 30. That is why idle negates it for
// yOffset and drawPot subtracts its lift.
double hoverOffset(double tick, const Skin& skin) {
  if (skin.body.hoverRows < 1) return 0;
  return 1.5 * std::sin(2 * pi * tick / 40);
}

double swarmDuration(qsizetype iconCount) {
  const qsizetype n = std::clamp<qsizetype>(iconCount, 1, 10);
  return 0.3 * double(n - 1) + 1.55;
}

PixelCanvas::Mask dissolveMask(quint64 seed, double level) {
  return [seed, level](int c, int r) { return keepsDissolve(seed, level, c, r); };
}

PixelCanvas idle(std::optional<qint64> tick, double subtick, const Skin& skin) {
  PixelCanvas scene(kFrameWidth, kFrameHeight);
  PixelCanvas potLayer(kFrameWidth, kFrameHeight);
  const bool floating = skin.body.hoverRows >= 1;
  const double hover = tick && floating ? hoverOffset(double(*tick) + subtick, skin) : 0;
  // For a skin without floating rows drawPot puts the whole body on scene, and potLayer receives
  // just the details, bubbles and wisp, which are merged over it below.
  drawPot(potLayer, &scene, skin, 0);
  if (tick) {
    drawBubbles(potLayer, *tick, skin);
    drawWisp(potLayer, *tick, skin);
  }
  if (floating) {
    // The floating part moves by fractions of a pixel in the final image; the base stays put.
    scene.overlays().append(Overlay{.image = potLayer.raster(),
                                    .x = 0,
                                    .y = 0,
                                    .w = kFrameWidth,
                                    .h = kFrameHeight,
                                    .detail = 1,
                                    .keep = {},
                                    .yOffset = -hover,
                                    .crisp = true});
  } else {
    scene.merge(potLayer, 0, 0);
  }
  return scene;
}

Frame burn(double t, double peak, const QImage& icon, quint64 seed, bool splitAtPool, double lift,
           const Skin& skin) {
  // Mixing in t in thousandths gives each such step its own random stream while the same arguments
  // still repeat the same frame.
  SeededRNG rng(seed ^ seedPart(t * 1000));
  double height;
  if (t < 0.3) {
    const double rest = 1 - t / 0.3;
    // With peak 24, t = 0.15 leaves rest = 0.5 and a height of 24 × 0.875 = 21. The three phases
    // meet at the peak, apart from the flicker of up to one pixel.
    height = peak * (1 - rest * rest * rest);  // fast ease-out rise
  } else if (t < 0.78) {
    height = peak + (2 * rng.unit() - 1);  // flicker
  } else {
    const double fall = (t - 0.78) / 0.22;
    height = peak * (1 - fall * fall);  // collapse
  }
  const bool simmer = 0.05 < t && t < 0.9;
  return burn(t, height, simmer, icon, seed, splitAtPool, lift, skin, rng);
}

Frame burn(double t, double height, bool simmer, const QImage& icon, quint64 seed, bool splitAtPool,
           double lift, const Skin& skin, SeededRNG& rng) {
  // The pot jolts up by the lift and settles by t = 0.3.
  const double settle = 1 - std::min(t / 0.3, 1.0);
  // Despite its name, sink counts rows upwards and is subtracted from y. A lift of 3 gives 3 rows
  // at t = 0 and 0.75, rounded to 1, at t = 0.15.
  const int sink = roundToInt(settle * settle * lift);

  PixelCanvas flames(kFrameWidth, kFrameHeight);
  if (height >= 1) {
    drawFlame(flames, height, skin, rng);
    if (!icon.isNull()) {
      int k = truncToInt(height * 0.85);
      // Flames lower than about 4.7 pixels show no icon. The longer side is capped at 12 and the
      // shorter kept at 3 or more: a 200 × 100 picture at k = 12 becomes 12 × 6.
      if (k >= 4) {
        k = std::min(k, 12);
        const double aspect = icon.height() > 0 ? double(icon.width()) / icon.height() : 1;
        int w = k;
        int h = k;
        if (aspect >= 1) {
          h = std::max(roundToInt(k / aspect), 3);
        } else {
          w = std::max(roundToInt(aspect * k), 3);
        }
        const int centre = roundToInt(kAcidRow - height + height * 0.5);
        // Dissolving runs from t = 0.6 to 0.85. The mask is seeded from the burn's seed, not from
        // the per-frame generator, so a pixel that has gone stays gone in later frames.
        const double level = t < 0.6 ? 0 : std::min((t - 0.6) * 4, 1.0);
        flames.overlays() = {Overlay{.image = icon,
                                     .x = 17 - w / 2,
                                     .y = centre - h / 2,
                                     .w = w,
                                     .h = h,
                                     .detail = 2,
                                     .keep = dissolveMask(seed + 7, level)}};
      }
    }
    const qint64 embers = qint64(std::floor(height / 3));
    for (qint64 j = 0; j < embers; ++j) {
      const double u = rng.unit();
      const int dx = truncToInt(height * 0.6 * (2 * u - 1));
      // An ember climbs six rows above the tip three times per unit of t, and 0.37 spreads the
      // embers over that climb. At height 18 and t = 0.5, ember 0 has phase 0.5 and sits on row 6.
      const double phase = std::fmod(t * 3 + double(j) * 0.37, 1.0);
      const int y = truncToInt(kAcidRow - height - 6 * phase);
      flames.blend(17 + dx, y, phase < 0.5 ? skin.spark : skin.acidDark);
    }
  }

  PixelCanvas flameLayer(kFrameWidth, kFrameHeight);
  flameLayer.merge(flames, 0, -sink);
  PixelCanvas scene(kFrameWidth, kFrameHeight);
  drawPot(scene, &scene, skin, sink);

  if (splitAtPool) {
    // Below the pool line the flame is in front of the pot; above it, on the flame layer only.
    const int cut = kAcidRow - sink;
    scene.merge(flameLayer.crop(0, cut, kFrameWidth, kFrameHeight - cut), 0, cut);
    // Removes from the flame layer what now lies on the scene, so no row is shown by both. With
    // sink = 2 the cut is at row 25. The start is held at 0 because a large lift can put the cut
    // above the canvas.
    for (int y = std::max(std::min(cut, kAcidRow), 0); y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) flameLayer.setPixel(x, y, Pixel{});
    }
  } else {
    scene.merge(flameLayer, 0, 0);
  }

  if (simmer) {
    for (int i = 0; i < 5; ++i) {
      // Two separate statements fix the order of the draws; as arguments of one call their order
      // would be unspecified. The bubbles land on columns 9–24 and rows 26–28, less the sink.
      const double u1 = rng.unit();
      const double u2 = rng.unit();
      scene.blend(9 + truncToInt(16 * u1), 26 + truncToInt(3 * u2) - sink, skin.acidLight);
    }
  }

  // The front wall goes over the flame's foot and the lower part of a rising icon.
  const Palette palette = skin.palette();
  // Body row 7 − dy lies on canvas row 30 for any dy, so taller bodies start their front wall at
  // the same height. Details from y = 7 down are repainted next, since this paint covers them.
  palette.paint(scene, skin.body.rows, skin.body.dx + 1, 30 - sink, 7 - skin.body.dy);
  for (const Skin::Detail& detail : skin.details) {
    if (detail.y >= 7) palette.paint(scene, detail.rows, detail.x + 1, detail.y + 23 - sink);
  }
  return {std::move(scene), std::move(flameLayer)};
}

// Timeline: icon i circles until 0.35 + 0.3 i, dives for 0.35 s and then burns; icon 2 dives at
// 0.95 and lands at 1.30. The flame starts with the first landing at 0.7, and everything fades in
// the 0.4 s after `end`.
SwarmFrame swarm(double time, const QList<QImage>& icons, quint64 seed, double lift,
                 const Skin& skin) {
  const qsizetype count = std::min<qsizetype>(icons.size(), 10);
  // Kept at 1 or more for the division in the icon angles and for `end`, even when there are no
  // icons.
  const qsizetype n = std::max<qsizetype>(count, 1);
  const auto diveStart = [](qsizetype i) { return 0.35 + 0.3 * double(i); };
  const auto landing = [&](qsizetype i) { return diveStart(i) + 0.35; };
  const double end = 0.3 * double(n - 1) + 1.15;

  // Splash of the most recent landing: makes the flame and the ring jump.
  double splash = 0;
  if (time > 0.7) {
    for (qsizetype i = 0; i < count; ++i) {
      const double since = time - landing(i);
      if (0 < since && since < 0.35) splash = std::max(splash, 1 - since / 0.35);
    }
  }

  double height = 0;
  if (time > 0.7) {
    const double g = std::min((time - 0.7) / 0.3, 1.0);
    const double rest = 1 - g;
    // The splash term adds up to 2 pixels, and only while splash is above 0.4, the first 0.21 s
    // after a landing.
    height = 24 * (1 - rest * rest * rest) + 2 * std::max(splash - 0.4, 0.0) / 0.6;
    if (time > end) {
      const double fade = std::min((time - end) / 0.4, 1.0);
      height *= 1 - fade * fade;
    }
  }
  // Stays 0 until the first landing, so burn holds the pot at its full lift until then; it has
  // settled by time 1.15, where this reaches 0.3.
  const double burnTime = std::max(time - 0.7, 0.0) / 1.5;
  SeededRNG rng(seed ^ seedPart(burnTime * 1000));
  if (height >= 1) height += 2 * rng.unit() - 1;
  Frame frame = burn(burnTime, height, height >= 1, QImage(), seed, true, lift, skin, rng);

  PixelCanvas wide(kSwarmWidth, kFrameHeight);
  wide.merge(frame.flame.crop(0, 0, kFrameWidth, 27), kSwarmShift, 0);

  const double circleFade = time <= end ? 1 : std::max(1 - (time - end) / 0.4, 0.0);
  const double growth = std::min(2 * time, 1.0);
  PixelCanvas back(kSwarmWidth, kFrameHeight);
  PixelCanvas front(kSwarmWidth, kFrameHeight);
  // Shared because the masks of far-side icons keep using it after this function returns. It is
  // built before the scene is moved into the result.
  const auto occupancy = std::make_shared<const Occupancy>(frame.scene, frame.flame);

  if (growth > 0 && circleFade > 0) {
    const double flash = 0.8 * splash;
    const double appear = std::min(1.5 * growth, 1.0);
    const double boost = 1 + splash;
    const double c = growth - 1;
    // Grows from 0.2 to 1 and overshoots on the way: growth 0.75 gives about 1.05.
    const double ring = 0.8 * (1 + 1.6 * c * c + 2.6 * c * c * c) + 0.2;
    const double turn = time * 24 * pi / 180;
    // Near half in front of everything; far half behind, and hidden where the pot or the
    // flame is solid.
    const auto place = [&](int px, int py, double sine, Pixel colour) {
      // Rows count downwards, so a sine of 0 or more is the lower, nearer half of the ellipse.
      if (sine >= 0) {
        front.blend(px + kSwarmShift, py, colour);
      } else if (!occupancy->solid(px, py)) {
        back.blend(px + kSwarmShift, py, colour);
      }
    };

    const Pixel outer =
        mix(skin.acid, skin.acidLight, flash, ringAlpha(boost * appear * 216.75 * circleFade));
    // 200 samples for a circumference of at most 2π × 25 ≈ 157 pixels leave no gaps, and since
    // ring is at least 0.2 the count is never zero.
    const int outerPoints = truncToInt(200 * ring);
    for (int k = 0; k < outerPoints; ++k) {
      const double theta = 2 * pi * k / outerPoints;
      place(floorToInt(25 * ring * std::cos(theta) + 17),
            floorToInt(8 * ring * std::sin(theta) + 38), std::sin(theta), outer);
    }

    const Pixel inner =
        mix(skin.acidDark, skin.acidLight, flash, ringAlpha(boost * appear * 178.5 * circleFade));
    const int innerPoints = truncToInt(8 * 18.5 * ring);
    for (int k = 0; k < innerPoints; ++k) {
      const double theta = 2 * pi * k / innerPoints;
      // Adding 3000 keeps the number positive as turn grows, because % on a negative value would
      // break the dash pattern; as a multiple of 5 it does not shift the dashes.
      const qint64 segment = qint64(std::floor((theta - turn) / (2 * pi) * 30 + 3000));
      if (segment % 5 >= 3) continue;  // six dashes crawling round
      place(floorToInt(18.5 * ring * std::cos(theta) + 17),
            floorToInt(5.92 * ring * std::sin(theta) + 38), std::sin(theta), inner);
    }

    const Pixel rune =
        mix(skin.spark, skin.acidLight, flash, ringAlpha(boost * appear * 229.5 * circleFade));
    for (int j = 0; j < 6; ++j) {
      const double phi = turn + 2 * pi * j / 6;
      const double x0 = 0.87 * 25 * ring * std::cos(phi) + 17 - 1;
      const double y0 = 0.87 * 8 * ring * std::sin(phi) + 38 - 1;
      for (int rr = 0; rr < 3; ++rr) {
        for (int cc = 0; cc < 3; ++cc) {
          if (kRunes[j][rr][cc] != '#') continue;
          // Passes the sine of the rune's centre for all nine pixels, so a rune is never split
          // between the front and back layers.
          place(floorToInt(x0 + cc), floorToInt(y0 + rr), std::sin(phi), rune);
        }
      }
    }
  }

  const double intro = std::min(time / 0.35, 1.0);
  QList<Overlay> landed;
  std::vector<std::pair<double, Overlay>> drawList;
  // Icon boxes sit on half pixels: the whole part goes into x and y, the rest into the offsets.
  const auto placed = [](const QImage& image, double x, double y, int w, int h) {
    Overlay o;
    o.image = image;
    o.x = floorToInt(x + kSwarmShift);
    o.y = floorToInt(y);
    o.w = w;
    o.h = h;
    o.detail = 2;
    o.xOffset = (x + kSwarmShift) - std::floor(x + kSwarmShift);
    o.yOffset = y - std::floor(y);
    return o;
  };
  for (qsizetype i = 0; i < count; ++i) {
    const QImage& image = icons[i];
    const double aspect = image.height() > 0 ? double(image.width()) / image.height() : 1;
    const quint64 iconSeed = seed + 7 + 131 * quint64(i);
    const double start = diveStart(i);
    const double land = landing(i);
    if (land <= time) {
      const double since = time - land;
      if (!(since < 0.65 && height >= 1)) continue;
      const double p = std::min(since / 0.2, 1.0);
      const double size = std::min(0.85 * height, 10.0) * (0.4 + 0.6 * p);
      const int w = std::max(roundToInt(size * std::min(aspect, 1.0)), 2);
      const int h = std::max(roundToInt(size / std::max(aspect, 1.0)), 2);
      // The icon surfaces from row 24: with height 24 and since = 0.2 its centre is at 24 − 6.6 −
      // 1.2 = 16.2. Rounding to half pixels afterwards matches the two detail pixels per art
      // pixel.
      const double centre = 24 - (0.4 * height - 3) * (1 - (1 - p) * (1 - p)) - 6 * since;
      const double y = std::round(2 * (centre - h / 2.0)) / 2;
      const double x = std::round(2 * (17 - w / 2.0)) / 2;
      // Complete at 0.6 s, before the icon is dropped at 0.65 s, so it does not vanish abruptly.
      const double level = std::clamp((since - 0.25) / 0.35, 0.0, 1.0);
      Overlay o = placed(image, x, y, w, h);
      o.keep = [y, iconSeed, level](int c, int r) {
        if (y + (r + 0.5) / 2 >= 28) return false;  // sunk below the acid line
        return keepsDissolve(iconSeed, level, c, r);
      };
      landed.append(std::move(o));
    } else if (intro > 0) {
      // The angle stops advancing at the icon's own start, so the dive pulls it in from a fixed
      // point on the orbit.
      const double theta = 2 * pi * double(i) / double(n) + 2 * std::min(time, start);
      double ox = 17 + 24 * std::cos(theta);
      double oy = 38 + 9 * std::sin(theta);
      double depth = 0.8 + 0.15 * (std::sin(theta) + 1);
      double opacity = intro;
      if (time > start) {
        const double q = (time - start) / 0.35;
        // Cubing makes the dive start slowly and speed up towards column 17, row 25, as the icon
        // shrinks to 30 %. Opacity falls in the last quarter: q = 0.875 halves it.
        const double k = q * q * q;
        ox += k * (17 - ox);
        oy += k * (25 - oy);
        depth *= 1 - 0.7 * k;
        if (q > 0.75) opacity = intro * (1 - 4 * (q - 0.75));
      }
      const double size = (0.5 + 0.5 * intro) * depth * 10;
      const int w = std::max(roundToInt(size * std::min(aspect, 1.0)), 2);
      const int h = std::max(roundToInt(size / std::max(aspect, 1.0)), 2);
      const double x = std::round(2 * (ox - w / 2.0)) / 2;
      const double y = std::round(2 * (oy - h / 2.0)) / 2;
      Overlay o = placed(image, x, y, w, h);
      o.angle = 10 * pi / 180 * std::sin(3 * time + double(i));
      o.opacity = opacity;
      const double sine = std::sin(theta);
      if (sine >= 0) {
        drawList.emplace_back(sine, std::move(o));
      } else {
        o.keep = [occupancy, x, y](int c, int r) {
          return !occupancy->solid(floorToInt(x + (c + 0.5) / 2), floorToInt(y + (r + 0.5) / 2));
        };
        // Subtracting 2 puts far icons below −1 and leaves near ones at 0 or more, so one sorted
        // list serves both passes below, with nearer icons later in each.
        drawList.emplace_back(sine - 2, std::move(o));
      }
    }
  }

  std::stable_sort(drawList.begin(), drawList.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto layer = [](const PixelCanvas& canvas) {
    Overlay o;
    o.image = canvas.raster();
    o.w = canvas.width();
    o.h = canvas.height();
    o.crisp = true;
    return o;
  };
  // Order of the list is order of depth: back ring, far icons, landed icons, front ring, near
  // icons. The ring halves are overlays themselves so that they can sit between the icons.
  QList<Overlay>& overlays = wide.overlays();
  overlays.append(layer(back));
  for (const auto& [z, o] : drawList) {
    if (z < -1) overlays.append(o);
  }
  overlays.append(landed);
  overlays.append(layer(front));
  for (const auto& [z, o] : drawList) {
    if (z >= -1) overlays.append(o);
  }
  return {std::move(frame.scene), std::move(wide)};
}

PixelCanvas dropHighlighted(const PixelCanvas& frame, const Skin& skin) {
  PixelCanvas out = frame;
  // Tests the untouched input rather than `out`; otherwise freshly lit pixels would count as
  // picture and the outline would spread across the canvas.
  const auto solid = [&frame](int x, int y) { return frame.pixel(x, y).a != 0; };
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if (!solid(x, y) &&
          (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
        out.setPixel(x, y, skin.acidLight);
  return out;
}

}  // namespace emberpot::CauldronArt
