/*
 * Checks the achievement icons, which are stored as grids of letters and drawn by looking each
 * letter up in a palette. The grids and the palette are tested first as data, then the rendered
 * canvases pixel by pixel, including unknown identifiers and odd scales.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "pixelart/AchievementArt.h"
#include "pixelart/Skin.h"

namespace emberpot {
namespace {

namespace Art = AchievementArt;

// The order of the keys matters in this comparison: "items10k" comes before "items1k" because '0'
// sorts before 'k'.
TEST(AchievementArt, HasAGridForEveryAchievement) {
  EXPECT_EQ(
      Art::icons().keys(),
      (QStringList{"big1gb", "big50gb", "dissolve1", "dissolve100", "first", "folders10",
                   "folders100", "folders1k", "gb1", "gb100", "items10", "items100", "items10k",
                   "items1k", "omnivore", "streak30", "streak365", "streak7", "tb1"}));
  QList<Grid> grids = Art::icons().values();
  // The padlock is not among the icon keys, so it is added by hand to get the same checks.
  grids.append(Art::locked());
  for (const Grid& grid : grids) {
    ASSERT_EQ(grid.size(), 16);
    for (const QByteArray& row : grid) {
      ASSERT_EQ(row.size(), 16) << row.constData();
      // A dot marks a clear pixel and has no palette entry, so it is accepted separately.
      for (char c : row) EXPECT_TRUE(c == '.' || Art::palette().contains(c)) << c;
    }
  }
}

TEST(AchievementArt, PaletteSharesTheIronColours) {
  const Palette& palette = Art::palette();
  EXPECT_EQ(palette.size(), 37);
  const Skin& iron = Skin::iron();
  const std::pair<char, Pixel> shared[] = {
      {'K', iron.outline},  {'D', iron.shadow}, {'B', iron.bodyColour}, {'H', iron.highlight},
      {'W', iron.specular}, {'G', iron.acid},   {'g', iron.acidDark},   {'L', iron.acidLight}};
  for (const auto& [letter, colour] : shared) EXPECT_EQ(*palette.find(letter), colour) << letter;
  EXPECT_EQ(*palette.find('h'), (Pixel{0x4F, 0xD4, 0x6F, 90}));
  EXPECT_FALSE(palette.contains('.'));
}

TEST(AchievementArt, UnknownIdentifiersGetThePadlock) {
  const PixelCanvas padlock = Art::render(u"locked", 1);
  // "First" shows that the lookup is case-sensitive, since "first" is a real icon.
  for (QStringView id : {u"", u"nope", u"First"}) {
    EXPECT_EQ(Art::render(id, 1).pixels(), padlock.pixels()) << id.toString().toStdString();
  }
  EXPECT_NE(Art::render(u"first", 1).pixels(), padlock.pixels());
  for (int y : {0, 14, 15}) {
    for (int x = 0; x < 16; ++x) EXPECT_EQ(padlock.pixel(x, y), Pixel{}) << x << "," << y;
  }
  EXPECT_EQ(padlock.pixel(6, 1), Pixel::rgb(0x15151B));
}

TEST(AchievementArt, RenderScalesByPlainCopying) {
  const PixelCanvas first = Art::render(u"first", 1);
  EXPECT_EQ(first.pixel(0, 0), Pixel{});
  EXPECT_EQ(first.pixel(5, 0), Pixel::rgb(0x15151B));
  EXPECT_EQ(first.pixel(1, 9), Pixel::rgb(0x7C7C8A));  // H in "KHGLGG…"
  // A scale below 1 is treated as 1, so 0 and -3 give the plain 16 by 16 icon.
  for (int scale : {0, 1, -3}) {
    const PixelCanvas small = Art::render(u"first", scale);
    EXPECT_EQ(std::pair(small.width(), small.height()), std::pair(16, 16));
    EXPECT_EQ(small.pixels(), first.pixels());
  }
  const PixelCanvas big = Art::render(u"tb1", 2);
  const PixelCanvas tb1 = Art::render(u"tb1", 1);
  ASSERT_EQ(std::pair(big.width(), big.height()), std::pair(32, 32));
  // At scale 2 each source pixel fills a 2 by 2 block: pixel (31, 5) must equal source pixel (15,
  // 2).
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(big.pixel(x, y), tb1.pixel(x / 2, y / 2));
  EXPECT_EQ(tb1.pixel(5, 0).a, 90);  // translucent glow
  EXPECT_EQ(Art::render(u"gb1", 3).width(), 48);
}

}  // namespace
}  // namespace emberpot
