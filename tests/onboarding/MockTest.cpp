/*
 * Renders the onboarding pictures off screen and checks them by geometry and by pixel. A widget is
 * drawn into an image at a chosen pixel ratio, a rectangle given in points is cut out of it, and
 * that piece is compared with art drawn directly or with the same piece under another skin. The
 * current skin is state shared by the whole process, so the tests that set it do so through a
 * guard object that puts the old one back.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "onboarding/Mock.h"
#include "pixelart/CauldronArt.h"

namespace emberpot {
namespace {

// The card as the window shows it, over the window's colour, at `ratio` device pixels per point.
QImage shown(QWidget& picture, double ratio) {
  // The image is sized in pixels, while the ratio set next lets the widget keep painting in
  // points: 100 points at ratio 2 become 200 pixels. Without the ratio the picture would fill only
  // the top left quarter.
  QImage image(picture.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(picture.palette().color(QPalette::Window));
  picture.render(&image);
  return image;
}

// Widget rectangles are in points and image pixels are not, so corner and size are both scaled
// first: a left edge of 10 at ratio 2 is cut from pixel 20.
QImage region(const QImage& image, const QRectF& points) {
  const double r = image.devicePixelRatio();
  return image.copy(QRectF(points.topLeft() * r, points.size() * r).toRect());
}

// Restores the current skin when a test is done with it.
struct CurrentSkin {
  // Filled by its initializer before the constructor body runs, so it holds the skin from before
  // the change.
  Skin before = CauldronArt::current();
  explicit CurrentSkin(const Skin& skin) { CauldronArt::setCurrent(skin); }
  ~CurrentSkin() { CauldronArt::setCurrent(before); }
};

TEST(MockDialog, LeavesNoRoomForAMissingDetail) {
  Mock::Dialog plain(
      QStringLiteral("“Emberpot” would like to access files in your Desktop folder."),
      std::nullopt);
  Mock::Dialog detailed(plain.text(), QStringLiteral("A detail."));
  EXPECT_TRUE(plain.detailRect().isEmpty());
  // The buttons follow the text at the same distance the detail would.
  EXPECT_DOUBLE_EQ(plain.denyRect().top() - plain.textRect().bottom(),
                   detailed.detailRect().top() - detailed.textRect().bottom());
  // The whole extra height lies above the buttons; nothing below them may grow.
  EXPECT_DOUBLE_EQ(detailed.height() - plain.height(),
                   detailed.denyRect().top() - plain.denyRect().top());
  EXPECT_GT(detailed.height(), plain.height());
  EXPECT_EQ(plain.width() - Mock::Card::kShadowMargins.left() - Mock::Card::kShadowMargins.right(),
            Mock::Dialog::kWidth);
  EXPECT_DOUBLE_EQ(plain.denyRect().width(), plain.allowRect().width());
}

TEST(MockDialog, ShowsTheRestingCauldronOfTheCurrentSkinWithHardEdges) {
  const QRect crop = CauldronArt::kIconRect;
  for (const Skin& skin : {Skin::iron(), Skin::gold()}) {
    CurrentSkin current(skin);
    Mock::Dialog dialog(QStringLiteral("Text"), std::nullopt);
    for (double ratio : {1.0, 2.0}) {
      SCOPED_TRACE(skin.id.toStdString() + " at " + std::to_string(ratio));
      const QImage image = shown(dialog, ratio);
      const QRectF icon = dialog.iconRect();
      EXPECT_EQ(icon.size(), QSizeF(Mock::Dialog::kIconSide, Mock::Dialog::kIconSide));
      // The card just left of the icon is what lies behind the icon's clear pixels.
      const QColor card =
          image.pixelColor(QPointF((icon.left() - 2) * ratio, (icon.top() + 2) * ratio).toPoint());
      // This image keeps ratio 1, so the painter below works in device pixels and the rectangle is
      // the icon's full pixel size.
      QImage expected(region(image, icon).size(), QImage::Format_ARGB32_Premultiplied);
      expected.fill(card);
      QPainter painter(&expected);
      // Any smoothing would blend neighbouring pixels and break the exact comparison.
      painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
      painter.drawImage(QRect(QPoint(), expected.size()),
                        CauldronArt::idle(std::nullopt, 0, skin)
                            .crop(crop.x(), crop.y(), crop.width(), crop.height())
                            .toImage(Mock::Dialog::kIconScale));
      painter.end();
      EXPECT_EQ(region(image, icon), expected);
    }
  }
}

TEST(MockSettingsList, HighlightsEmberpotSwitchedOnBelowADimmedOtherApp) {
  CurrentSkin current(Skin::iron());
  Mock::SettingsList list(QStringLiteral("Accessibility"));
  ASSERT_NE(list.otherRow(), nullptr);
  ASSERT_NE(list.appRow(), nullptr);
  EXPECT_EQ(list.otherRow()->name(), "Other app");
  EXPECT_FALSE(list.otherRow()->isOn());
  EXPECT_TRUE(list.otherRow()->isDim());
  EXPECT_EQ(list.appRow()->name(), "Emberpot");
  EXPECT_TRUE(list.appRow()->isOn());
  EXPECT_FALSE(list.appRow()->isDim());
  EXPECT_LT(list.otherRow()->y(), list.appRow()->y());

  // The app row's icon is drawn from the skin at paint time.
  const QImage iron = shown(list, 1);
  // The same list object is rendered again, so the skin is the only thing that differs between the
  // two images.
  CauldronArt::setCurrent(Skin::gold());
  const QImage gold = shown(list, 1);
  // The image rectangle is relative to its row, so the row's position is added to find it in the
  // picture of the whole list.
  const QRectF icon = list.appRow()->imageRect().translated(list.appRow()->pos());
  EXPECT_NE(region(iron, icon), region(gold, icon));
  const QRectF other = list.otherRow()->imageRect().translated(list.otherRow()->pos());
  EXPECT_EQ(region(iron, other), region(gold, other));
}

}  // namespace
}  // namespace emberpot
