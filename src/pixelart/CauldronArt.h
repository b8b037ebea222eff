#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <optional>

#include "pixelart/PixelCanvas.h"
#include "pixelart/SeededRNG.h"
#include "pixelart/Skin.h"

namespace emberpot {

// The cauldron renderer: maps a point in time to pixels. Every frame is a pure function of its
// arguments (all randomness comes from SeededRNG seeded from them), takes its skin explicitly
// and keeps no state.
//
// Frame grid: 34 × 54 pixels; rows 0–19 are sky for the flame, the pot sits on rows 23–53
// (20–53 for the taller bodies), the acid surface on rows 26–30, column 17 is the flame axis.
namespace CauldronArt {

inline constexpr int kFrameWidth = 34;
inline constexpr int kFrameHeight = 54;
inline constexpr int kSwarmWidth = 66;  // swarm layer: frame column x is layer column x + 16
inline constexpr int kSwarmShift = 16;
// The square of a pot frame that becomes the application icon, and the band of a flame frame
// shown above it.
inline constexpr QRect kIconRect{0, 20, 34, 34};
inline constexpr QRect kFlameRect{0, 0, 34, 27};

// The standard 32 × 31 body grid (also the menu-bar icon's source).
const Grid& pot();

// The skin the cauldron is currently drawn in, initially iron. The progression sets it; the
// animator reads it for every frame. Main thread only.
const Skin& current();
void setCurrent(const Skin& skin);

struct Frame {
  PixelCanvas scene;  // 34 × 54: the pot, with whatever part of the flame is in front of it
  PixelCanvas flame;  // 34 × 54: the flame layer
};

struct SwarmFrame {
  PixelCanvas scene;  // 34 × 54: the pot frame, as in Frame
  PixelCanvas flame;  // 66 × 54: flame, magic circle and flying icons
};

// Paints the body and details of `skin`. With a ground canvas the floating rows (the first
// hoverRows) go on `on` raised by `lift` rows and the rest, not raised, on `ground`; without
// one the whole body goes on `on`, raised. Details always go on `on`, raised. `ground` may be
// `&on`.
void drawPot(PixelCanvas& on, PixelCanvas* ground, const Skin& skin, int lift);

// Paints one flame of `height` pixels rising from the acid (foot at row 27, tip at row
// 27 − height), drawing one unit from `rng` per row.
void drawFlame(PixelCanvas& on, double height, const Skin& skin, SeededRNG& rng);

// The cauldron at rest. Without a tick: the still picture; with one: bubbles, the wisp and (for
// floating skins) the hover, `subtick` ∈ [0, 1) smoothing the hover between ticks.
PixelCanvas idle(std::optional<qint64> tick, double subtick, const Skin& skin);

// One item dropped in, at progress t ∈ [0, 1] (t < 0 is taken as 0 for the seed): the flame
// rises to `peak` pixels, the icon (none when null) rises in it and dissolves, the pot jolts by
// `lift` and settles. With splitAtPool the flame above the pool line stays on `flame` only.
Frame burn(double t, double peak, const QImage& icon, quint64 seed, bool splitAtPool, double lift,
           const Skin& skin);

// The same with the flame height, the simmer flag and the generator given explicitly.
Frame burn(double t, double height, bool simmer, const QImage& icon, quint64 seed, bool splitAtPool,
           double lift, const Skin& skin, SeededRNG& rng);

// Several items (the first ten of `icons` are shown) circling the pot on a magic ring and
// diving in one after another, `time` seconds into the animation. Pictures are resampled for
// every image made from the frame; a caller drawing many frames saves time by shrinking large
// thumbnails once (to about 24 pixels) and keeping them in Format_ARGB32_Premultiplied.
SwarmFrame swarm(double time, const QList<QImage>& icons, quint64 seed, double lift,
                 const Skin& skin);

// Time at which a swarm of `iconCount` icons has completely faded out.
double swarmDuration(qsizetype iconCount);

// The vertical hover of a floating skin at tick T (ticks + subtick): ±1.5 pixels every 40
// ticks; 0 for skins without floating rows. Also the `lift` of a burn or swarm interrupting idle.
double hoverOffset(double tick, const Skin& skin);

// A frame marked as a drop target while files are dragged over it: every transparent pixel
// next to the picture (left, right, above or below) lit in the skin's acidLight, a glowing
// outline one art pixel wide; the picture itself is left as it is. Overlays are kept.
PixelCanvas dropHighlighted(const PixelCanvas& frame, const Skin& skin);

// Keeps detail pixel (c, r) when the first unit draw of a generator seeded with
// seed + 7919 c + 104729 r is ≥ level: level 0 keeps all, 1 none, and a rising level only
// ever removes pixels.
PixelCanvas::Mask dissolveMask(quint64 seed, double level);

}  // namespace CauldronArt

}  // namespace emberpot
