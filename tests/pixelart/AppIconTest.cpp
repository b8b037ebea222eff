// The theme icons drawn from the still cauldron: whole-pixel scales, centred, and an SVG that
// is the same picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>

#include "pixelart/AppIcon.h"
#include "pixelart/CauldronArt.h"

namespace emberpot {
namespace {

QColor straight(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST(AppIcon, ThePictureIsTheOpaquePartOfTheIconSquare) {
  const PixelCanvas picture = AppIcon::picture(Skin::iron());
  const QRect square = CauldronArt::kIconRect;
  const PixelCanvas whole =
      CauldronArt::idle(std::nullopt, 0, Skin::iron()).crop(square.x(), square.y(), 34, 34);
  const QRect opaque = AppIcon::opaqueBounds(whole);
  ASSERT_FALSE(opaque.isEmpty());
  EXPECT_EQ(QSize(picture.width(), picture.height()), opaque.size());
  EXPECT_EQ(AppIcon::opaqueBounds(picture), QRect(0, 0, picture.width(), picture.height()));
  EXPECT_EQ(picture.pixel(0, opaque.height() - 1), whole.pixel(opaque.x(), opaque.bottom()));
  EXPECT_TRUE(AppIcon::opaqueBounds(PixelCanvas(5, 5)).isEmpty());
}

TEST(AppIcon, EachSizeHoldsThePictureAtTheLargestWholeScaleCentred) {
  const PixelCanvas picture = AppIcon::picture(Skin::iron());
  const int side = std::max(picture.width(), picture.height());
  for (const int size : AppIcon::kThemeSizes) {
    SCOPED_TRACE(size);
    const QImage icon = AppIcon::image(picture, size);
    if (size >= side) {
      ASSERT_EQ(icon.size(), QSize(size, size));
    }
    const QRect drawn = [&] {
      QRect r;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          if (qAlpha(icon.pixel(x, y)) != 0) r |= QRect(x, y, 1, 1);
      return r;
    }();
    const int scale = size / side;
    if (scale >= 1) {
      EXPECT_EQ(drawn.size(), QSize(picture.width(), picture.height()) * scale);
      // Every art pixel a hard block of its own colour.
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          const Pixel p = picture.pixel(x, y);
          const QColor c = straight(icon, drawn.x() + x * scale + scale - 1, drawn.y() + y * scale);
          ASSERT_EQ(QColor(p.r, p.g, p.b, p.a).rgba(), c.rgba()) << x << "," << y;
        }
      }
    } else {
      // Never resampled: a square too small for the picture gets none.
      EXPECT_TRUE(icon.isNull());
      continue;
    }
    // Centred: the margins differ by at most one pixel.
    EXPECT_LE(std::abs(drawn.left() - (size - 1 - drawn.right())), 1);
    EXPECT_LE(std::abs(drawn.top() - (size - 1 - drawn.bottom())), 1);
  }
  EXPECT_TRUE(AppIcon::image(picture, 0).isNull());
  EXPECT_TRUE(AppIcon::image(PixelCanvas(), 32).isNull());
}

// Each letter a colour: K is the outline.
PixelCanvas canvasOf(const QList<QByteArray>& rows) {
  PixelCanvas out(int(rows.first().size()), int(rows.size()));
  const QMap<char, Pixel> colours{{'K', Pixel::rgb(0x101010)},
                                  {'B', Pixel::rgb(0x606060)},
                                  {'H', Pixel::rgb(0xC0C0C0)},
                                  {'S', Pixel::rgb(0x000000, 179)}};
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      if (colours.contains(rows[y][x])) out.setPixel(x, y, colours[rows[y][x]]);
  return out;
}

TEST(AppIcon, HalvingKeepsTheOutlineAndTheCommonestColourAndAddsNone) {
  // Blocks, left to right: outline wins; one opaque pixel is dropped; commonest colour; a tie
  // goes to the darker; an odd last column pairs with transparency.
  const PixelCanvas big = canvasOf({"KB.HHBHBB", "BB..HHBHB"});
  const PixelCanvas expected = canvasOf({"K.HBB"});
  const PixelCanvas half = AppIcon::halved(big, Pixel::rgb(0x101010));
  ASSERT_EQ(QSize(half.width(), half.height()), QSize(expected.width(), expected.height()));
  for (int x = 0; x < expected.width(); ++x) EXPECT_EQ(half.pixel(x, 0), expected.pixel(x, 0)) << x;
}

// The icons as installed: every size fills most of its square with the art at a whole scale
// (so it holds only the skin's colours; resampling would blend new ones), centred.
TEST(AppIcon, TheThemeIconsAreCrispCentredAndFilled) {
  const Skin& skin = Skin::iron();
  const Palette palette = skin.palette();
  QSet<QRgb> allowed{0};
  for (const char letter : palette.letters()) {
    const Pixel p = *palette.find(letter);
    allowed.insert(qRgba(p.r, p.g, p.b, p.a));
  }
  for (const int size : AppIcon::kThemeSizes) {
    SCOPED_TRACE(size);
    const QString path =
        QStringLiteral(EMBERPOT_ICON_DIR "/%1x%1/apps/org.emberpot.Emberpot.png").arg(size);
    QImage icon(path);
    ASSERT_FALSE(icon.isNull()) << path.toStdString();
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(size, size));
    QRect drawn;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb c = qAlpha(icon.pixel(x, y)) == 0 ? 0 : icon.pixel(x, y);
        ASSERT_TRUE(allowed.contains(c)) << x << "," << y << " #" << std::hex << c;
        if (c != 0) drawn |= QRect(x, y, 1, 1);
      }
    }
    EXPECT_GE(3 * std::max(drawn.width(), drawn.height()), 2 * size);
    EXPECT_LE(std::abs(drawn.left() - (size - 1 - drawn.right())), 1);
    EXPECT_LE(std::abs(drawn.top() - (size - 1 - drawn.bottom())), 1);
    EXPECT_EQ(icon, AppIcon::themeIcon(skin, size).convertToFormat(QImage::Format_ARGB32));
  }
}

// Paints the SVG's rectangles on a grid of its viewBox and compares with the picture.
TEST(AppIcon, TheScalableIconIsTheSamePicture) {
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
      const int alpha =
          a.hasAttribute("fill-opacity") ? qRound(a.value("fill-opacity").toDouble() * 255) : 255;
      for (int i = 0; i < a.value("width").toInt(); ++i)
        painted.setPixel(x + i, y, Pixel::rgb(rgb, quint8(alpha)));
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(painted.pixels(), art.pixels());
  }
}

}  // namespace
}  // namespace emberpot
