// The theme icons drawn from the still cauldron: whole-pixel scales, centred, and an SVG that
// is the same picture.
#include "pixelart/AppIcon.h"
#include "pixelart/CauldronArt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QXmlStreamReader>

namespace emberpot {
namespace {

QColor straight(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST(AppIcon, ThePictureIsTheOpaquePartOfTheIconSquare) {
  const PixelCanvas picture = AppIcon::picture(Skin::iron());
  const QRect square = CauldronArt::kIconRect;
  // The corner comes from kIconRect but the size is written out, so the literal 34 has to agree
  // with the rectangle.
  const PixelCanvas whole = CauldronArt::idle(std::nullopt, 0, Skin::iron()).crop(square.x(), square.y(), 34, 34);
  const QRect opaque = AppIcon::opaqueBounds(whole);
  ASSERT_FALSE(opaque.isEmpty());
  EXPECT_EQ(QSize(picture.width(), picture.height()), opaque.size());
  // Cropping again changes nothing, so no edge of the picture is an empty row or column.
  EXPECT_EQ(AppIcon::opaqueBounds(picture), QRect(0, 0, picture.width(), picture.height()));
  // Equal sizes alone would miss a shifted crop, so the bottom left corner is matched too;
  // QRect::bottom() is already the last row inside.
  EXPECT_EQ(picture.pixel(0, opaque.height() - 1), whole.pixel(opaque.x(), opaque.bottom()));
  EXPECT_TRUE(AppIcon::opaqueBounds(PixelCanvas(5, 5)).isEmpty());
}

TEST(AppIcon, EachSizeHoldsThePictureAtTheLargestWholeScaleCentred) {
  const PixelCanvas picture = AppIcon::picture(Skin::iron());
  const int side = std::max(picture.width(), picture.height());
  for (const int size : AppIcon::kThemeSizes) {
    SCOPED_TRACE(size);
    const QImage icon = AppIcon::image(picture, size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    // Bounding box of everything not fully transparent. A null QRect united with a pixel's square
    // becomes that square, so no first-pixel case is needed.
    const QRect drawn = [&] {
      QRect r;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          if (qAlpha(icon.pixel(x, y)) != 0) r |= QRect(x, y, 1, 1);
      return r;
    }();
    // Integer division: a side of 30 gives scale 2 at size 64, but 0 at size 16, which takes the
    // reduced branch.
    const int scale = size / side;
    if (scale >= 1) {
      EXPECT_EQ(drawn.size(), QSize(picture.width(), picture.height()) * scale);
      // Every art pixel a hard block of its own colour.
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          const Pixel p = picture.pixel(x, y);
          // Reads the top right corner of each block, where a grid off by one pixel or a smoothed
          // edge would show a neighbour's colour. At scale 2, art pixel (3, 1) is read at offset
          // (7, 2).
          const QColor c = straight(icon, drawn.x() + x * scale + scale - 1, drawn.y() + y * scale);
          ASSERT_EQ(QColor(p.r, p.g, p.b, p.a).rgba(), c.rgba()) << x << "," << y;
        }
      }
    } else {
      // Reduced whole: it fills the square along its longer side.
      EXPECT_EQ(std::max(drawn.width(), drawn.height()), size);
    }
    // Centred: the margins differ by at most one pixel.
    EXPECT_LE(std::abs(drawn.left() - (size - 1 - drawn.right())), 1);
    EXPECT_LE(std::abs(drawn.top() - (size - 1 - drawn.bottom())), 1);
  }
  EXPECT_TRUE(AppIcon::image(picture, 0).isNull());
  EXPECT_TRUE(AppIcon::image(PixelCanvas(), 32).isNull());
}

// Paints the SVG's rectangles on a grid of its viewBox and compares with the picture.
TEST(AppIcon, TheScalableIconIsTheSamePicture) {
  // Small case with a run of equal colours, a half-transparent pixel and gaps. Being 3 by 2, it
  // sits in a square viewBox of side 3 with dy = 0.5.
  PixelCanvas picture(3, 2);
  picture.setPixel(0, 0, Pixel::rgb(0xFF0000));
  picture.setPixel(1, 0, Pixel::rgb(0xFF0000));
  picture.setPixel(2, 0, Pixel::rgb(0x00FF00, 128));
  picture.setPixel(1, 1, Pixel::rgb(0x0000FF));
  for (const PixelCanvas& art : {picture, AppIcon::picture(Skin::iron())}) {
    const int side = std::max(art.width(), art.height());
    const double dx = (side - art.width()) / 2.0, dy = (side - art.height()) / 2.0;
    PixelCanvas painted(art.width(), art.height());
    QXmlStreamReader svg(AppIcon::svg(art));
    while (!svg.atEnd()) {
      if (svg.readNext() != QXmlStreamReader::StartElement) continue;
      const QXmlStreamAttributes a = svg.attributes();
      if (svg.name() == u"svg") {
        EXPECT_EQ(a.value("viewBox"), QStringLiteral("0 0 %1 %1").arg(side));
        continue;
      }
      ASSERT_EQ(svg.name(), u"rect");
      const int x = int(a.value("x").toDouble() - dx), y = int(a.value("y").toDouble() - dy);
      const quint32 rgb = a.value("fill").mid(1).toUInt(nullptr, 16);
      // Alpha 128 is about 0.502 as a fraction; rounding brings back 128 where truncation could
      // give 127.
      const int alpha = a.hasAttribute("fill-opacity") ? qRound(a.value("fill-opacity").toDouble() * 255) : 255;
      // Only the width is read, so each rectangle counts as a run on one row; a taller one would
      // leave pixels unpainted and fail the comparison.
      for (int i = 0; i < a.value("width").toInt(); ++i) painted.setPixel(x + i, y, Pixel::rgb(rgb, quint8(alpha)));
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(painted.pixels(), art.pixels());
  }
}

}  // namespace
}  // namespace emberpot
