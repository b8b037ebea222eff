/*
 * Checks the canvas from single-pixel blending up to encoded PNG data, by building small canvases
 * and comparing colours. Pixels hold straight alpha, while raster and toImage hand out QImages for
 * whole-picture comparison. Overlays are a separate layer of data: merge and crop carry them along
 * with moved coordinates, and they turn into visible pixels when toImage or pngData renders at a
 * scale. Where rendering rounds, a small error per channel is allowed.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "CanvasTestSupport.h"
#include "pixelart/PixelCanvas.h"

namespace emberpot {
namespace {

using Overlay = PixelCanvas::Overlay;

struct BlendCase {
  const char* name;
  Pixel source;
  Pixel destination;
  Pixel expected;
};

// In the last case both alphas are 128/255 ≈ 0.502, so the total is 0.502 + 0.498 × 0.502 ≈ 0.752,
// stored as 192; red is 255 × 0.502 / 0.752 ≈ 170 and blue gets the remaining 85. A total of zero
// can't be divided by, and the result must then be the all-zero pixel, not the source's 9s.
TEST(PixelBlend, FollowsStraightAlphaSourceOver) {
  const BlendCase cases[] = {
      {"opaque replaces", {10, 20, 30, 255}, {200, 200, 200, 100}, {10, 20, 30, 255}},
      {"opaque over transparent", {10, 20, 30, 255}, {}, {10, 20, 30, 255}},
      {"half over transparent keeps colour", {255, 0, 0, 128}, {}, {255, 0, 0, 128}},
      {"half white over black", {255, 255, 255, 128}, {0, 0, 0, 255}, {128, 128, 128, 255}},
      {"fifth white over black", {255, 255, 255, 51}, {0, 0, 0, 255}, {51, 51, 51, 255}},
      {"zero alpha over colour", {9, 9, 9, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"zero alpha over transparent", {9, 9, 9, 0}, {}, {}},
      // A = 0.5 + 0.5 * 0.5: the colour is un-premultiplied by it.
      {"translucent over translucent", {255, 0, 0, 128}, {0, 0, 255, 128}, {170, 0, 85, 192}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(blendOver(c.source, c.destination), c.expected);
    PixelCanvas canvas(2, 2);
    canvas.setPixel(1, 1, c.destination);
    canvas.blend(1, 1, c.source);
    EXPECT_EQ(canvas.pixel(1, 1), c.expected);
  }
}

TEST(PixelCanvas, OutsideReadsAreTransparentAndWritesAreIgnored) {
  PixelCanvas canvas(3, 2);
  const Pixel red{255, 0, 0, 255};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) canvas.setPixel(x, y, red);
  const std::vector<Pixel> before = canvas.pixels();
  // One point just past each edge and one far out on both axes. Each axis needs its own check: in
  // row order (3, 0) would have index 3, which is the valid pixel (0, 1), and the comparison below
  // would show the stray write.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {-5, 7}}) {
    EXPECT_EQ(canvas.pixel(x, y), Pixel{});
    canvas.setPixel(x, y, Pixel{1, 2, 3, 4});
    canvas.blend(x, y, Pixel{1, 2, 3, 255});
  }
  EXPECT_EQ(canvas.pixels(), before);
  EXPECT_EQ(PixelCanvas(-4, 3).pixels().size(), 0u);
}

TEST(PixelCanvas, MergeClipsAndMovesOverlays) {
  PixelCanvas small(2, 2);
  small.setPixel(0, 0, {1, 0, 0, 255});
  small.setPixel(1, 0, {2, 0, 0, 255});
  small.setPixel(0, 1, {3, 0, 0, 255});
  small.setPixel(1, 1, {4, 0, 0, 255});
  small.overlays().append(Overlay{.x = 5, .y = 6, .w = 2, .h = 3, .detail = 2, .angle = 0.5});

  PixelCanvas canvas(4, 4);
  canvas.merge(small, -1, -1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Shifted by (-1, -1), source pixel (1, 1) lands on (0, 0) and the other three fall at
      // negative coordinates, where they are dropped.
      EXPECT_EQ(canvas.pixel(x, y), (x == 0 && y == 0 ? Pixel{4, 0, 0, 255} : Pixel{}))
          << x << "," << y;
    }
  }
  ASSERT_EQ(canvas.overlays().size(), 1);
  EXPECT_EQ(canvas.overlays()[0].x, 4);
  EXPECT_EQ(canvas.overlays()[0].y, 5);
  EXPECT_EQ(canvas.overlays()[0].angle, 0.5);
  EXPECT_EQ(small.overlays()[0].x, 5);  // the merged canvas is untouched
}

TEST(PixelCanvas, MergeBlendsTranslucentPixels) {
  PixelCanvas canvas(1, 1);
  canvas.setPixel(0, 0, {0, 0, 0, 255});
  PixelCanvas top(1, 1);
  top.setPixel(0, 0, {255, 255, 255, 128});
  canvas.merge(top, 0, 0);
  EXPECT_EQ(canvas.pixel(0, 0), (Pixel{128, 128, 128, 255}));
}

TEST(PixelCanvas, CropFillsOutsideWithTransparentAndKeepsIntersectingOverlays) {
  PixelCanvas canvas(20, 4);
  for (int x = 0; x < 20; ++x) canvas.setPixel(x, 1, {quint8(x), 0, 0, 255});
  canvas.overlays().append(Overlay{.x = 10, .y = 0, .w = 5, .h = 2});

  // The crop covers columns 14 to 21, but the canvas ends at 19, so crop columns 6 and 7 have no
  // source. The overlay spans columns 10 to 14 and rows 0 to 1: the one shared pixel, (14, 1), is
  // enough to keep it, moved to 10 - 14 = -4 and 0 - 1 = -1.
  const PixelCanvas kept = canvas.crop(14, 1, 8, 2);
  EXPECT_EQ(kept.width(), 8);
  EXPECT_EQ(kept.height(), 2);
  EXPECT_EQ(kept.pixel(0, 0), (Pixel{14, 0, 0, 255}));
  EXPECT_EQ(kept.pixel(5, 0), (Pixel{19, 0, 0, 255}));
  EXPECT_EQ(kept.pixel(6, 0), Pixel{});  // past the canvas
  EXPECT_EQ(kept.pixel(0, 1), Pixel{});
  ASSERT_EQ(kept.overlays().size(), 1);
  EXPECT_EQ(kept.overlays()[0].x, -4);
  EXPECT_EQ(kept.overlays()[0].y, -1);
  EXPECT_EQ(kept.overlays()[0].w, 5);  // not clipped

  // Right and bottom edges are exclusive: the overlay ends at x = 15 and y = 2, so crops that
  // start there merely touch it and leave it out.
  EXPECT_TRUE(canvas.crop(15, 0, 8, 2).overlays().isEmpty());
  EXPECT_TRUE(canvas.crop(0, 2, 20, 2).overlays().isEmpty());
  EXPECT_EQ(canvas.crop(-2, 0, 3, 2).pixel(2, 1), (Pixel{0, 0, 0, 255}));
}

TEST(PixelCanvas, RasterIsPremultipliedRgbaTopRowFirst) {
  PixelCanvas canvas(2, 2);
  canvas.setPixel(0, 0, {200, 100, 50, 128});
  canvas.setPixel(1, 1, {255, 255, 255, 255});
  const QImage raster = canvas.raster();
  ASSERT_EQ(raster.format(), QImage::Format_RGBA8888_Premultiplied);
  const uchar* top = raster.constScanLine(0);
  // The bytes are read from the scan line because QImage::pixel would undo the premultiplication.
  // Each colour is scaled by 128/255: 200 gives 100, 100 gives 50 and 50 gives 25.
  EXPECT_EQ(std::vector<int>(top, top + 8), (std::vector<int>{100, 50, 25, 128, 0, 0, 0, 0}));
  const uchar* bottom = raster.constScanLine(1);
  EXPECT_EQ(std::vector<int>(bottom + 4, bottom + 8), (std::vector<int>{255, 255, 255, 255}));
}

// A canvas whose pixels all differ, with translucent ones among them.
PixelCanvas patterned(int width, int height) {
  // Alpha cycles through 255, 215, 175, 135 and 95 along the diagonals, so no pixel is fully
  // transparent; x * y passes 255 on larger canvases and wraps in the cast.
  PixelCanvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      canvas.setPixel(
          x, y, {quint8(x * 7), quint8(y * 5), quint8(x * y), quint8(255 - (x + y) % 5 * 40)});
    }
  }
  return canvas;
}

TEST(PixelCanvas, ImageBlowsEveryPixelUpToASolidBlock) {
  const PixelCanvas canvas = patterned(34, 34);
  const QImage image = canvas.toImage(12);
  ASSERT_EQ(image.size(), QSize(408, 408));
  const QImage raster = canvas.raster().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Stopping at the first mismatch gives one failure instead of thousands. Integer division by 12
  // maps a whole output block back to its canvas pixel.
  bool same = true;
  for (int y = 0; y < 408 && same; ++y) {
    for (int x = 0; x < 408 && same; ++x) same = image.pixel(x, y) == raster.pixel(x / 12, y / 12);
  }
  EXPECT_TRUE(same);
  EXPECT_TRUE(canvas.toImage(0).isNull());
  EXPECT_TRUE(PixelCanvas(0, 5).toImage(1).isNull());
}

TEST(PixelCanvas, GridAlignedCrispOverlayComposesLikeMergingItsPixels) {
  // The block-wise path for crisp full-layer overlays must agree with plain compositing.
  const PixelCanvas base = patterned(10, 8);
  PixelCanvas top(6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x)
      top.setPixel(x, y, {quint8(250 - 30 * x), 40, quint8(50 * y), quint8(x * 51)});

  PixelCanvas withOverlay = base;
  // x = 3 plus xOffset = 2 is the column 5 that merge gets. Six columns from there reach column
  // 10, one past the base, so clipping at the right edge is compared too.
  withOverlay.overlays().append(
      Overlay{.image = top.raster(), .x = 3, .y = 2, .w = 6, .h = 5, .crisp = true, .xOffset = 2});
  PixelCanvas merged = base;
  merged.merge(top, 5, 2);

  const QImage a = withOverlay.toImage(3).convertToFormat(QImage::Format_RGBA8888);
  const QImage b = merged.toImage(3).convertToFormat(QImage::Format_RGBA8888);
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width() * 4; ++x) {
      worst = std::max(worst, std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x]));
    }
  }
  // The composed alpha is at least 95, where one premultiplied unit becomes 255 / 95 ≈ 2.7 in
  // straight colour.
  EXPECT_LE(worst, 3);  // premultiplied rounding only
}

QImage solid(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour);
  return image;
}

TEST(PixelCanvas, CrispOverlayIsDrawnWithNearestNeighbourAtFractionalOffsets) {
  QImage checker(2, 1, QImage::Format_ARGB32_Premultiplied);
  checker.setPixel(0, 0, qRgb(255, 0, 0));
  checker.setPixel(1, 0, qRgb(0, 0, 255));
  PixelCanvas canvas(4, 2);
  canvas.overlays().append(
      Overlay{.image = checker, .x = 1, .y = 0, .w = 2, .h = 1, .yOffset = 0.5, .crisp = true});
  // The overlay covers output columns 4 to 11 and rows 2 to 5, red up to column 7 and blue from 8.
  // Smooth scaling would mix colours near the edges, so exact colours inside and full transparency
  // outside are required.
  const QImage image = canvas.toImage(4);
  // Half a canvas pixel down is two output rows at scale 4.
  EXPECT_EQ(image.pixel(5, 1), qRgba(0, 0, 0, 0));
  EXPECT_EQ(image.pixel(5, 2), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(10, 5), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(10, 6), qRgba(0, 0, 0, 0));
  EXPECT_EQ(image.pixel(13, 3), qRgba(0, 0, 0, 0));
}

TEST(PixelCanvas, DetailedOverlayIsChunkyMaskedTurnedAndFaded) {
  // Top half red, bottom half blue.
  QImage icon(40, 40, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::blue);
  QPainter(&icon).fillRect(0, 0, 40, 20, Qt::red);
  const auto render = [&](Overlay o) {
    PixelCanvas canvas(4, 4);
    o.image = icon;
    o.w = o.h = 4;
    canvas.overlays().append(o);
    return canvas.toImage(10);
  };

  const QImage plain = render({.detail = 2});
  EXPECT_EQ(plain.pixel(20, 5), qRgb(255, 0, 0));
  EXPECT_EQ(plain.pixel(20, 35), qRgb(0, 0, 255));
  // Two sub-pixels per canvas pixel: each covers a 5 × 5 block of the output.
  EXPECT_EQ(plain.pixel(0, 0), plain.pixel(4, 4));

  // A quarter turn anticlockwise brings the red top to the left.
  const QImage turned = render({.detail = 2, .angle = std::numbers::pi / 2});
  EXPECT_EQ(turned.pixel(5, 20), qRgb(255, 0, 0));
  EXPECT_EQ(turned.pixel(35, 20), qRgb(0, 0, 255));

  // keep is asked in sub-pixels, 8 × 8 of them here, and refuses the top-left quarter. Output (15,
  // 15) is sub-pixel (3, 3) and vanishes; (25, 15) is (5, 3) and stays.
  const QImage masked =
      render({.detail = 2, .keep = [](int c, int r) { return c >= 4 || r >= 4; }});
  EXPECT_EQ(qAlpha(masked.pixel(15, 15)), 0);
  EXPECT_EQ(masked.pixel(25, 15), qRgb(255, 0, 0));

  const QImage faded = render({.detail = 2, .opacity = 0.5});
  EXPECT_NEAR(qAlpha(faded.pixel(20, 5)), 128, 1);

  const QImage hidden = render({.detail = 0});
  EXPECT_EQ(hidden, PixelCanvas(4, 4).toImage(10));
  EXPECT_EQ(render({.detail = 2, .opacity = 0}), hidden);
}

TEST(PixelCanvas, PngDataDecodesToTheImage) {
  PixelCanvas canvas = patterned(5, 3);
  canvas.overlays().append(
      Overlay{.image = solid(8, 8, Qt::green), .x = 1, .y = 1, .w = 2, .h = 1, .detail = 3});
  const std::optional<QByteArray> png = canvas.pngData(2);
  ASSERT_TRUE(png.has_value());
  const QImage decoded = QImage::fromData(*png, "PNG");
  ASSERT_EQ(decoded.size(), QSize(10, 6));
  const QImage expected = canvas.toImage(2).convertToFormat(QImage::Format_ARGB32);
  int worst = 0;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      const QRgb a = decoded.pixel(x, y);
      const QRgb b = expected.pixel(x, y);
      // Premultiplying discards the colour of a fully transparent pixel, so there is nothing to
      // compare when both sides are transparent; if just one is, the alpha difference still
      // counts.
      if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qAlpha(a) - qAlpha(b))});
    }
  }
  EXPECT_LE(worst, 2);
  EXPECT_FALSE(PixelCanvas(0, 0).pngData(1).has_value());
  EXPECT_FALSE(canvas.pngData(0).has_value());
}

}  // namespace
}  // namespace emberpot
