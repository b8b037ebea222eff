#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>
#include <QTest>

#include "pixelart/AppIcon.h"
#include "window/AboutBox.h"

namespace emberpot {
namespace {

// The cauldron is the art at a whole scale: only the art's own colours and transparency, no
// blend of two neighbours from smooth scaling.
TEST(AboutBox, ShowsTheCauldronCrispOverTheTexts) {
  AboutBox box(QStringLiteral("Emberpot"), QStringLiteral("Version 1.2.3"));
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_EQ(box.windowTitle(), "About Emberpot");
  EXPECT_EQ(box.text(), "Version 1.2.3");

  const QImage shown = box.picture()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.width(), qRound(AboutBox::kPictureSide * box.devicePixelRatioF()));
  const QImage art =
      AppIcon::picture(Skin::iron()).toImage(1).convertToFormat(QImage::Format_ARGB32);
  QSet<QRgb> palette;
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width(); ++x)
      if (qAlpha(art.pixel(x, y)) > 0) palette.insert(art.pixel(x, y));
  int coloured = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb p = shown.pixel(x, y);
      if (qAlpha(p) == 0) continue;
      ++coloured;
      EXPECT_TRUE(palette.contains(p)) << x << "," << y;
      if (!palette.contains(p)) return;
    }
  }
  EXPECT_GT(coloured, 0);
}

}  // namespace
}  // namespace emberpot
