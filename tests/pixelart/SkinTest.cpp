/*
 * Checks the skin catalogue, the palettes and the body grids, and how the pot is drawn from them.
 * A skin is looked up by identifier, its palette() maps letters to colours, and drawPot turns grid
 * letters into pixels on a 34 × 54 canvas. The selected skin is state shared by the whole process,
 * so the last test puts iron back.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "pixelart/CauldronArt.h"
#include "pixelart/Skin.h"

namespace emberpot {
namespace {

TEST(Skin, CatalogueOrderAndLookup) {
  QStringList ids;
  for (const Skin& skin : Skin::all()) ids.append(skin.id);
  EXPECT_EQ(ids, (QStringList{"iron", "copper", "cobalt", "witchfire", "verdigris", "rust", "lava",
                              "bone", "frost", "obsidian", "abyss", "mahogany", "void", "starlight",
                              "gold"}));
  ASSERT_TRUE(Skin::named(u"gold").has_value());
  EXPECT_EQ(Skin::named(u"gold")->name, "Gold");
  EXPECT_EQ(Skin::named(u"gold")->blurb, "Ten thousand souls buy a lot of gilding.");
  EXPECT_FALSE(Skin::named(u"Gold").has_value());
  EXPECT_FALSE(Skin::named(u"").has_value());

  const Skin* constants[] = {
      &Skin::iron(),  &Skin::copper(),   &Skin::cobalt(),   &Skin::witchfire(), &Skin::verdigris(),
      &Skin::rust(),  &Skin::lava(),     &Skin::bone(),     &Skin::frost(),     &Skin::obsidian(),
      &Skin::abyss(), &Skin::mahogany(), &Skin::voidSkin(), &Skin::starlight(), &Skin::gold()};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(constants[i]->id, ids[i]);
}

TEST(Skin, EqualityIsByIdentifierOnly) {
  Skin recoloured = Skin::iron();
  recoloured.acid = Pixel::rgb(0xFF0000);
  recoloured.name = "Something else";
  EXPECT_EQ(recoloured, Skin::iron());
  EXPECT_FALSE(Skin::copper() == Skin::iron());
}

TEST(Skin, PaletteHasTheFixedLettersAndExtraColoursWin) {
  // The eleven letters looked up below are fixed, so a larger size counts a skin's extra letters:
  // gold has 14 - 11 = 3. Bone stays at 11, since its skull is drawn with the fixed X and x.
  const struct {
    const char* id;
    int size;
  } cases[] = {{"iron", 11},     {"bone", 11}, {"obsidian", 12},  {"abyss", 15},
               {"mahogany", 15}, {"void", 11}, {"starlight", 13}, {"gold", 14}};
  for (const auto& c : cases) {
    const Palette palette = Skin::named(QString::fromLatin1(c.id))->palette();
    EXPECT_EQ(palette.size(), c.size) << c.id;
    // Wrapping the literal in a QByteArray leaves out the terminating zero, which a loop over the
    // literal itself would visit.
    for (char letter : QByteArray("KDBHWGgLSXx")) EXPECT_TRUE(palette.contains(letter)) << letter;
  }
  const Palette iron = Skin::iron().palette();
  EXPECT_EQ(*iron.find('S'), Pixel::rgb(0x000000, 70));
  EXPECT_EQ(*iron.find('X'), Pixel::rgb(0xF1EAD8));
  EXPECT_EQ(*iron.find('g'), Skin::iron().acidDark);
  EXPECT_FALSE(iron.contains('.'));
  EXPECT_FALSE(iron.contains('k'));  // letters are case-sensitive

  Skin custom = Skin::iron();
  // K is one of the fixed letters, so this entry overrides its colour rather than adding a twelfth
  // letter.
  custom.extraColours.insert('K', Pixel::rgb(0x123456));
  EXPECT_EQ(*custom.palette().find('K'), Pixel::rgb(0x123456));
  EXPECT_EQ(*Skin::gold().palette().find('P'), Pixel::rgb(0xFF8F9C));
}

// The body grids as drawn: sizes, letters, and placement on the 34 × 54 frame.
TEST(Skin, EveryGridHasItsSizeAndOnlyPaletteLetters) {
  const struct {
    const char* id;
    int columns;
    int rows;
    int firstCanvasRow;
  } cases[] = {
      {"iron", 32, 31, 23},      {"copper", 32, 31, 23},    {"cobalt", 32, 31, 23},
      {"witchfire", 32, 31, 23}, {"verdigris", 32, 31, 23}, {"rust", 32, 31, 23},
      {"lava", 32, 31, 23},      {"bone", 32, 31, 23},      {"frost", 32, 31, 23},
      {"obsidian", 34, 34, 20},  {"abyss", 34, 34, 20},     {"mahogany", 34, 31, 23},
      {"void", 32, 31, 23},      {"starlight", 34, 34, 20}, {"gold", 34, 34, 20},
  };
  // A skin added to the catalogue without a row in the table fails here instead of going
  // unchecked.
  ASSERT_EQ(std::size(cases), std::size_t(Skin::all().size()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const Skin skin = *Skin::named(QString::fromLatin1(c.id));
    const Palette palette = skin.palette();
    const auto checkLetters = [&](const Grid& grid) {
      for (const QByteArray& row : grid) {
        for (char ch : row)
          EXPECT_TRUE(ch == '.' || palette.contains(ch)) << "'" << ch << "' in " << row.constData();
      }
    };
    ASSERT_EQ(skin.body.rows.size(), c.rows);
    for (const QByteArray& row : skin.body.rows)
      EXPECT_EQ(row.size(), c.columns) << row.constData();
    checkLetters(skin.body.rows);
    for (const Skin::Detail& detail : skin.details) checkLetters(detail.rows);
    // dx and dy are offsets from canvas (1, 23). A 31-row body has dy = 0 and fills rows 23 to 53;
    // a 34-row body needs dy = -3, giving 20 + 34 - 1 = 53. With 34 columns dx is -1, so the body
    // fills the frame from column 0 to 33.
    EXPECT_EQ(skin.body.dy + 23, c.firstCanvasRow);
    EXPECT_EQ(skin.body.dy + 23 + c.rows - 1, 53);  // every body stands on the last row
    EXPECT_EQ(skin.body.dx + 1 + c.columns, c.columns == 32 ? 33 : 34);  // within the frame
    EXPECT_LE(skin.body.hoverRows, c.rows);

    PixelCanvas canvas(34, 54);
    CauldronArt::drawPot(canvas, nullptr, skin, 0);
    EXPECT_EQ(test::paintedRows(canvas), std::pair(c.firstCanvasRow, 53));
  }
}

TEST(Skin, StandardSkinsShareThePotAndOnlyBoneIsDecorated) {
  for (const char* id :
       {"iron", "copper", "cobalt", "witchfire", "verdigris", "rust", "lava", "bone", "frost"}) {
    EXPECT_EQ(Skin::named(QString::fromLatin1(id))->body.rows, CauldronArt::pot()) << id;
  }
  for (const Skin& skin : Skin::all()) {
    EXPECT_EQ(skin.details.isEmpty(), skin.id != "bone") << skin.id.toStdString();
    EXPECT_EQ(skin.body.hoverRows, skin.id == "void" ? 26 : 0) << skin.id.toStdString();
  }
  const Skin::Detail& skull = Skin::bone().details.at(0);
  EXPECT_EQ(skull.rows, (Grid{".XXX.", "XxXxX", "XXXXX", ".XxX."}));
  EXPECT_EQ(skull.x, 18);
  EXPECT_EQ(skull.y, 3);
  // The top-left of the standard body lands at canvas (1, 23).
  EXPECT_EQ(CauldronArt::pot().at(0), "........KKKKKKKKKKKKKKKK........");
  PixelCanvas canvas(34, 54);
  CauldronArt::drawPot(canvas, nullptr, Skin::iron(), 0);
  // The top row starts with eight dots, so its first K is at index 8 and lands in column 8 + 1 =
  // 9; column 8 still belongs to a dot and stays transparent.
  EXPECT_EQ(canvas.pixel(9, 23), Skin::iron().outline);
  EXPECT_EQ(canvas.pixel(8, 23), Pixel{});
  EXPECT_EQ(canvas.pixel(5, 53), Pixel::rgb(0x000000, 70));  // ground shadow
}

TEST(CauldronArtCurrent, StartsAsIronAndFollowsTheSelection) {
  // Holds as long as no earlier test in the process has left another skin selected, which is why
  // iron is selected again at the end.
  EXPECT_EQ(CauldronArt::current(), Skin::iron());
  CauldronArt::setCurrent(Skin::gold());
  EXPECT_EQ(CauldronArt::current(), Skin::gold());
  // Skins compare equal by identifier alone, so a colour is compared as well to show that the
  // skin's contents came along.
  EXPECT_EQ(CauldronArt::current().acid, Skin::gold().acid);
  CauldronArt::setCurrent(Skin::iron());
  EXPECT_EQ(CauldronArt::current(), Skin::iron());
}

}  // namespace
}  // namespace emberpot
