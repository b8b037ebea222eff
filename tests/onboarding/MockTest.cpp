/*
 * Renders the onboarding pictures without a screen and checks their geometry, wording and pixels.
 * One test walks three list cards and requires their lines to run downwards inside the content
 * rectangle. The other paints the context menu at two device pixels per point, once for each of
 * two skins, and compares its icon with the cauldron art. The skin is shared state read through
 * `CauldronArt::current()`, so a guard sets it before the card is built and puts the old one back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "onboarding/Mock.h"
#include "pixelart/CauldronArt.h"

namespace emberpot {
namespace {

// The card as the window shows it, over the window's colour, at `ratio` device pixels per point.
QImage shown(QWidget& picture, double ratio) {
  // The image grows by the ratio and then carries it, so painting stays in points: a 100×50 widget
  // at ratio 2 gives 200×100 device pixels.
  QImage image(picture.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage of this kind holds uninitialised memory, so it must be filled before the card is
  // blended over it.
  image.fill(picture.palette().color(QPalette::Window));
  picture.render(&image);
  return image;
}

// Takes `points` in widget coordinates, while QImage::copy counts device pixels; at ratio 2 a
// 17×17 square at (10, 4) becomes 34×34 at (20, 8).
QImage region(const QImage& image, const QRectF& points) {
  const double r = image.devicePixelRatio();
  return image.copy(QRectF(points.topLeft() * r, points.size() * r).toRect());
}

// Restores the current skin when a test is done with it.
struct CurrentSkin {
  // Member initialisers run before the constructor's body, so this reads the old skin before
  // `setCurrent` replaces it.
  Skin before = CauldronArt::current();
  explicit CurrentSkin(const Skin& skin) { CauldronArt::setCurrent(skin); }
  ~CurrentSkin() { CauldronArt::setCurrent(before); }
};

TEST(MockListCard, StacksItsLinesUnderTheHeaderAndFitsThemOnTheCard) {
  for (Mock::ListCard* card :
       {Mock::sessionList(), Mock::contextMenu(), Mock::folderPermissions()}) {
    std::unique_ptr<Mock::ListCard> owned(card);
    SCOPED_TRACE(card->accessibleName().toStdString());
    ASSERT_GE(card->chosen(), 0) << "every picture points at one line";
    // Carries the bottom of the line above, so neighbours may touch but not overlap; after the
    // loop it is the bottom of the last line.
    double top = card->cardContent().top();
    for (int i = 0; i < card->lines().size(); ++i) {
      const QRectF line = card->lineRect(i);
      EXPECT_GE(line.top(), top);
      top = line.bottom();
    }
    EXPECT_LE(top, card->cardContent().bottom());
    EXPECT_EQ(
        card->width() - Mock::Card::kShadowMargins.left() - Mock::Card::kShadowMargins.right(),
        Mock::ListCard::kWidth);
  }
  std::unique_ptr<Mock::ListCard> sessions(Mock::sessionList());
  EXPECT_EQ(sessions->lines()[sessions->chosen()].text, "GNOME on Xorg");
  std::unique_ptr<Mock::ListCard> menu(Mock::contextMenu());
  EXPECT_EQ(menu->lines()[menu->chosen()].text, "Feed to Emberpot");
  std::unique_ptr<Mock::ListCard> folder(Mock::folderPermissions());
  EXPECT_EQ(folder->lines()[folder->chosen()].text + ": " + folder->lines()[folder->chosen()].value,
            "Access: Read and write");
}

TEST(MockListCard, TheMenuShowsTheRestingCauldronOfTheCurrentSkinWithHardEdgesAtTwice) {
  const QRect crop = CauldronArt::kIconRect;
  for (const Skin& skin : {Skin::iron(), Skin::gold()}) {
    CurrentSkin current(skin);
    std::unique_ptr<Mock::ListCard> menu(Mock::contextMenu());
    SCOPED_TRACE(skin.id.toStdString());
    const QImage image = shown(*menu, 2);
    const QRectF line = menu->lineRect(menu->chosen());
    const QRectF icon(line.left() + Mock::ListCard::kLinePadding,
                      line.center().y() - Mock::ListCard::kIconSide / 2.0,
                      Mock::ListCard::kIconSide, Mock::ListCard::kIconSide);
    // At 2× each of the art's pixels is one device pixel: the icon is the art itself, over the
    // line's tint.
    const QImage art = CauldronArt::idle(std::nullopt, 0, skin)
                           .crop(crop.x(), crop.y(), crop.width(), crop.height())
                           .toImage(1)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = region(image, icon);
    ASSERT_EQ(drawn.size(), art.size());
    // Counts the compared pixels, so that art without one opaque pixel cannot pass unnoticed.
    // Translucent pixels are left out because they mix with the tint below.
    int opaque = 0;
    for (int y = 0; y < art.height(); ++y)
      for (int x = 0; x < art.width(); ++x)
        if (qAlpha(art.pixel(x, y)) == 255) {
          ++opaque;
          EXPECT_EQ(drawn.pixel(x, y), art.pixel(x, y)) << x << "," << y;
        }
    EXPECT_GT(opaque, 0);
  }
}

}  // namespace
}  // namespace emberpot
