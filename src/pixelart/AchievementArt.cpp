// Badges of the achievements: a fixed palette, one 16 × 16 grid per achievement and a padlock.
#include "pixelart/AchievementArt.h"

#include <cstring>

namespace emberpot::AchievementArt {

namespace {

// Taking the array by reference lets the compiler deduce N, which is 16 for each table below. The
// rows are wrapped with fromRawData, which does not copy the characters, so the text must outlive
// the Grid: string literals do, a temporary buffer would not. A table with a row missing or cut
// short still compiles and simply gives a smaller Grid, because strlen measures each row by
// itself.
template <std::size_t N>
Grid grid(const char* const (&rows)[N]) {
  Grid out;
  out.reserve(qsizetype(N));
  for (const char* row : rows)
    out.append(QByteArray::fromRawData(row, qsizetype(std::strlen(row))));
  return out;
}

// One string per pixel row, laid out as the pictures they draw.
// clang-format off
const char* const kFirst[] = {
    ".....KKKKK......",
    "....KXXXXxK.....",
    "....KXXXXxxK....",
    "....KXxxxxXK....",
    "....KXXXXXXK....",
    "....KXxxxxXK....",
    "....KXXXXXXK....",
    ".KKKKXxxxXXKKKK.",
    "KHHHHKXXXXXXKHHH",
    "KHGLGGgGgggGGLGH",
    "KDHHHHHHHHHHHHDK",
    "KDBWBBBBBBBBBDDK",
    "KDBWBBBBBBBBBDDK",
    ".KDBBBBBBBBBDDK.",
    "..KDDDDDDDDDDK..",
    "...KKKKKKKKKK...",
};

// Only the top left pixel is left out here; the other 255 are painted, so the badge reads as a
// nearly full square.
const char* const kItems10[] = {
    ".KKKKKKKKKKKKKKK",
    "KOOOOOOKKKKKKKKK",
    "KOxxxKKKKKKKKKKK",
    "KOOOKOOOOOOKKKKK",
    "KOxxKOxxKKKKKKKK",
    "KOOKKKKKXXXXXXKK",
    "KOKXXXXKXxxxxXKK",
    "KOKXxxxKXXXXXXKK",
    "KOKXXXXKXxxxXXKK",
    "KOKXxxxKXXXXXXKK",
    "KKKXXXXKXxxxxXKK",
    "KKKXxxxKXXXXXXKK",
    "KKKXXXXKXxxxXXKK",
    "KKKXxxxKXXXXXXKK",
    "KKKXXXXKKKKKKKKK",
    "KKKKKKKKKKKKKKKK",
};

// The blank last row keeps the table at 16 rows. Without it the drawing would still start at the
// top, but the Grid would hold only 15.
const char* const kItems100[] = {
    "...K....K....K..",
    "..KYK..KYK..KYK.",
    "..KNYKKYNNKKYNK.",
    "..KNNYNNNNYNNNK.",
    "..KNRNNNCNNNRNK.",
    "..KnnnnnnnnnnnK.",
    ".KKKKKKKKKKKKKK.",
    "KHHHHHHHHHHHHHHK",
    "KHGGLGGGGGGGLGHK",
    "KDHHHHHHHHHHHHDK",
    "KDBWBBBBBBBBBDDK",
    "KDBWBBBBBBBBBDDK",
    ".KDBBBBBBBBBDDK.",
    "..KDDDDDDDDDDK..",
    "...KKKKKKKKKK...",
    "................",
};

// The outline widens by one pixel on each side per row, from 6 pixels in row 0 to the full 16 in
// rows 5 to 10, then narrows the same way. A change to one side needs the same change on the other
// three.
const char* const kItems1k[] = {
    ".....KKKKKK.....",
    "....KWWWHHHK....",
    "...KWWDDDDHHK...",
    "..KWDGGGgggDBK..",
    ".KWDLgvGGGggDBK.",
    "KWWggvvvvGvggBDK",
    "KWDgvvgvvGvvgDDK",
    "KWDgvGgKKgvvLDDK",
    "KHDgGGvKKvvvLDDK",
    "KHDgLvvgvvvLGDDK",
    "KHHgGvvvgGGGgDDK",
    ".KHDGLvvvvggDDK.",
    "..KBDLLggggDDK..",
    "...KBBDDDDDDK...",
    "....KDDDDDDK....",
    ".....KKKKKK.....",
};

// Rows 5 to 8 reach both side columns in 'n' instead of 'K': the body is widest there and the
// canvas has no column left for an outline.
const char* const kItems10k[] = {
    "..KKKKKKKKKKKK..",
    ".KYYYYYYYYYYYYK.",
    "KYGGLGGGGGLGGGYK",
    "KNJYYYYYYYYYYYNK",
    "KnNNNNNNNNNNNnnK",
    "nNJNKKKNNKKKNNnn",
    "nNJNKLKNNKLKNNnn",
    "nNNNKKKNNKKKNNnn",
    "nNNNNNNKKNNNNNnn",
    "KnNNNNNNNNNNNnnK",
    "KnNNXKXKXKXNNnnK",
    ".KnnNKKKKKKNnnK.",
    "..KnnnnnnnnnnK..",
    "..KnnKKKKKKnnK..",
    "...KK......KK...",
    "................",
};

// The uprights at columns 3, 6, 9 and 12 repeat above and below the body, so a shift of one set
// has to be made in both.
const char* const kGb1[] = {
    "...K..K..K..K...",
    "..KHKKHKKHKKHK..",
    "..KHKKHKKHKKHK..",
    ".KWHHHHHHHHHHDK.",
    ".KHDDDDDDDDDDBK.",
    ".KHDDLLLDLLDDBK.",
    ".KHDDLDDDLDLDBK.",
    ".KHDDLDLDLLDDBK.",
    ".KHDDLDLDLDLDBK.",
    ".KHDDLLLDLLDDBK.",
    ".KHDDDDDDDDDDBK.",
    ".KBBBBBBBBBBBDK.",
    "..KHKKHKKHKKHK..",
    "..KHKKHKKHKKHK..",
    "...K..K..K..K...",
    "................",
};

// Rows 11 to 14 run into the right edge with no 'K' to close them, so the shape looks cut off by
// the frame.
const char* const kGb100[] = {
    "....KKKKKK......",
    "..KKBBWWBBKK....",
    ".KBBWWWHHHBBK...",
    ".KBWWWvvHHHBK...",
    "KBWWWHvvHHHBDK..",
    "KBWWHHHHHHBBDK..",
    "KWWvvHKKHvvBBK..",
    "KWHvvHKKBvvBBK..",
    "KBHHHHHBBBBBDK..",
    "KBHHHHvvBBBBDK..",
    ".KBHHBvvBBBDKKKK",
    ".KBBBBBBBBDDvvvv",
    "..KKDDBBDDvNvNvN",
    "....KKKKNnNnNnNn",
    ".......KvNvNvNvN",
    "........KKKKKKKK",
};

// This is the one table that uses the translucent 'h', as a rim outside the 'K' outline. The badge
// therefore has partly transparent pixels, and what lies behind it shows through them.
const char* const kTb1[] = {
    ".....hhKKKKKhh..",
    "....hhKHHHHHKhh.",
    "...hhKHWHHHHBKhh",
    "...hKHWHHHHHBDKh",
    "...hKHHHHDHHBDKh",
    "...hKHHHDDDHBDKh",
    "...hKHHHHDHHBDKh",
    "...hKHHHHDHHBDKh",
    "...hKHHHHHHHBDKh",
    ".hhhKHHHHHHHBDKh",
    "hhKKKBBBBBBBBDKh",
    "hKgGgggGGggGgGgK",
    "KgGLGGgGLGGgGLGg",
    ".KKKKKKKKKKKKKKK",
    "................",
    "................",
};

// The drawing is 13 rows high, an odd number, so it cannot be centred in 16: two blank rows stand
// above it and one below.
const char* const kBig1gb[] = {
    "................",
    "................",
    ".....KKKK.......",
    "...KKbbbbKK.....",
    "..KbCCCCCCbK..KK",
    ".KbCCcCCCCCbKKbb",
    "KbCXKCCbCCCCbbCb",
    "KbCKKCCCbCCCCbCb",
    "KCCCCCCbCCCCCCCb",
    "RRCCCCCCbCCCCbCb",
    "KcccccCbCCCCbbCb",
    ".KccccccCCCbKKbb",
    "..KcccccccbK..KK",
    "...KKbbbbKK.....",
    ".....KKKK.......",
    "................",
};

// The letters 'p', 'P' and 'q' occur in this table alone, so changing those palette entries alters
// no other badge.
const char* const kBig50gb[] = {
    "......KK.K.K....",
    "....KKPPKPKPK...",
    "...KPPPPPPPPPK..",
    "..KPPPPGPPPPPpK.",
    ".KXPPPPPPPPPPpK.",
    "KRRRXpPPPPPPPpK.",
    "KXRXRpPPqPPPPpK.",
    ".KPPPPPqqPPPpK..",
    "..KKKKKPqqPPpK..",
    ".KPPpK.KqqPPpK..",
    "KPqqPpKKqqPPpKKK",
    "CPqCPpCCqqPPpCCc",
    "bCCCcCCCCCCCCcCC",
    "bbbCCCbbbCCCbbbb",
    "KKKKKKKKKKKKKKKK",
    "................",
};

// The outline on the left of the diagonal moves one column per row, from column 14 in row 0 to
// column 7 in row 7. Inserting or dropping a row breaks the slope.
const char* const kFolders10[] = {
    "..............KQ",
    ".............KQM",
    "............KQMK",
    "...........KQMK.",
    "..........KQMK..",
    ".........KQMK...",
    "........KnnK....",
    ".......KNNNYK...",
    "KKKK..KNNYNYNK..",
    "bbbbKKNYNNYNNK..",
    "bcccccccYNNNnK..",
    "bCCCCCCCNnNnK...",
    "bCCCCCCCKKKK....",
    "bCCCCCCCK.......",
    "bbbbbbbbK.......",
    "KKKKKKKK........",
};

const char* const kFolders100[] = {
    "...KHK..........",
    "...KDK..........",
    "...KHK...Y......",
    "...KDK...Y....c.",
    "...KHK.YYJYY....",
    "...KKK...Y...C..",
    "..KHHBK..Y......",
    ".KHHBBBK.KKK....",
    "KHHBBBDDKbbbKKK.",
    "KHBBBDDDKbcccccK",
    "KBBBDDDDKbCCCCCK",
    "KBBDDDDDKbCCCCCK",
    ".KDDDDDKKbCCCCCK",
    "..KDDDK.KbbbbbbK",
    "...KKK...KKKKKK.",
    "................",
};

// 'm' appears in no other table; 'M' and 'Q' are shared with the folders10 badge.
const char* const kFolders1k[] = {
    "...KKKKKKK......",
    "..KXXcXXcXKKKK..",
    ".KMMMMMMMMMMMmK.",
    ".KMQQQQQQQQQMmK.",
    ".KMMMMYYYMMMMmK.",
    ".KQQQQQQQQQQMmK.",
    ".KQMMMMMMMMMmK..",
    ".KQMMMXXXMMMmK..",
    ".KQMMMYYYMMMmK..",
    ".KQMMMMMMMMMmK..",
    ".KmmmmmmmmmmmK..",
    ".KQMMMXXXMMMmK..",
    ".KQMMMYYYMMMmK..",
    ".KQMMMMMMMMMmK..",
    ".KmmmmmmmmmmmK..",
    "..KKKKKKKKKKK...",
};

const char* const kDissolve1[] = {
    ".......K........",
    "....K.KLK..K....",
    "...KLKKKK.KLK...",
    "....KKIeIK.K....",
    ".....KIGIK......",
    ".....KIGIK......",
    "....KIIGeIK.....",
    "...KIGGLGGeK....",
    "..KIGGGGGGGeK...",
    ".KIGGLGGGGGGeK..",
    ".KIGGGGGLGGGIK..",
    ".KIgGGGGGGGgIK..",
    "..KIggGGGggIK...",
    "...KIIIIIIIK....",
    "....KKKKKKK.....",
    "................",
};

// Column 0 stays empty, so the drawing is 15 pixels wide and its middle is column 8, half a pixel
// right of the canvas centre.
const char* const kDissolve100[] = {
    ".....KKKKKKK....",
    "...KKXXXXXXXKK..",
    "..KXXXXXXXXXXXK.",
    ".KXXXXXXXXXXXXOK",
    ".KXXXXXXXXXXXXOK",
    ".KXKKKXXXXKKKXOK",
    ".KXKLKXXXXKLKXOK",
    ".KXKKKXXXXKKKOOK",
    ".KOXXXXXKXXXXXOK",
    "..KOXXXKKKXXXOK.",
    "...KOXXXXXXXOOK.",
    "...KXKXKXKXKXxK.",
    "...KxXXXXXXXxxK.",
    "....KxxxxxxxxK..",
    ".....KKKKKKKK...",
    "................",
};

const char* const kStreak7[] = {
    "........K.......",
    ".......KGK......",
    "......KGGK......",
    ".....KgGLGK.....",
    ".....KGLLGgK....",
    "....KgGLLLGK....",
    ".....KgGLGgK....",
    "......KggKK.....",
    ".....KXXKXXK....",
    ".....KXXXXOK....",
    ".....KXOXXOK....",
    ".....KXOXXOK....",
    "....KKXXXXOKK...",
    "...KWHHHHHHHBK..",
    "....KBBBBBBDK...",
    ".....KKKKKKK....",
};

// 's' is used only here, while 'I' and 'e' are shared with the dissolve1 badge.
const char* const kStreak30[] = {
    "................",
    ".....K.......K..",
    "...KKeK.....KYK.",
    "..KeeeK......K..",
    ".KeeeK..........",
    ".KeeeK..........",
    "KeeeIK......K...",
    "KeeIIK.....KYK..",
    "KeIIIIK...KYJYK.",
    "KIIIIIsK...KYK..",
    "KIIIIsssKKKKK...",
    ".KIIsssssssssK..",
    ".KIssssssssssK..",
    "..KsssssssssK...",
    "...KKsssssKK....",
    ".....KKKKK......",
};

// The mirror case of a 15 pixel drawing: column 15 stays empty and the middle is column 7.
const char* const kStreak365[] = {
    "......KgK.K.....",
    ".....KgGKKgK....",
    "....KgGGKgGK....",
    "...KgGGLGGGK....",
    "..KgGGLLGGGgK...",
    ".KgGGLLLLGGgK...",
    ".KgGLLJLLLGgK...",
    ".KgGLJJJLLGgK...",
    ".KKgGLJLLGgKKK..",
    "KYYYYYYYYYYYYYK.",
    "KnNJNNNNNNNNNnK.",
    ".KnNNNNNNNNNnK..",
    "..KKnnNNNnnKK...",
    "....KKnNnKK.....",
    "...KnnnnnnnK....",
    "....KKKKKKK.....",
};

// 'r' is used by this table alone; 'R' also colours parts of three other badges.
const char* const kOmnivore[] = {
    ".K............K.",
    "KXK..........KXK",
    "KXOKKKKKKKKKKOXK",
    ".KXGGGGGGGGGGXK.",
    "KGGXKGGGGGGXKGgK",
    "GGGKKGLLGGGKKGGg",
    "GGXGGGGGGGGGGXGg",
    "GKXXKXKXKXKXXKGg",
    "GKrXrrrrrrrrXrKg",
    "GKrrrrrrrrrrrrKg",
    "GKrrrRRRRRRrrrKg",
    "GKrXRRRRRRRRXrKg",
    "GKXXKXKXKXKXXKGg",
    "KgGGGGGGGGGGGGgK",
    ".KgggggggggggggK",
    "..KKKKKKKKKKKKK.",
};

// This table is not entered in the icon map. It is reached through locked(), which render() falls
// back to for an identifier it does not find.
const char* const kLocked[] = {
    "................",
    "......KKKKK.....",
    ".....KHHHHHK....",
    "....KHDKKKBHK...",
    "....KHK...KBK...",
    "...KKHKKKKKBKK..",
    "..KNNNNNNNNNNNK.",
    "..KNYYYYYYYYYnK.",
    "..KNYYYKKYYYYnK.",
    "..KNYYYKKYYYYnK.",
    "..KNYYYYKYYYYnK.",
    "..KNYYYYKYYYYnK.",
    "..KnNNNNNNNNNnK.",
    "...KKKKKKKKKKK..",
    "................",
    "................",
};

// clang-format on

Palette buildPalette() {
  // Letters are case-sensitive keys, and each group below runs from dark to light: 'g', 'G', 'L'
  // or 'n', 'N', 'Y', 'J'. Lower case does not always mean darker, since 'c' is the lightest of
  // 'b', 'C', 'c'. Every badge shares these entries, so a new value recolours all tables that use
  // the letter.
  Palette palette;
  palette.set('K', Pixel::rgb(0x15151B));
  palette.set('D', Pixel::rgb(0x33333D));
  palette.set('B', Pixel::rgb(0x4C4C58));
  palette.set('H', Pixel::rgb(0x7C7C8A));
  palette.set('W', Pixel::rgb(0xC9C9D6));
  palette.set('v', Pixel::rgb(0x231D2E));
  palette.set('g', Pixel::rgb(0x2A8F48));
  palette.set('G', Pixel::rgb(0x4FD46F));
  palette.set('L', Pixel::rgb(0xB9F7C4));
  // The same colour as 'G' with an alpha of 90, about 35 % of full, and the only entry that is not
  // opaque.
  palette.set('h', Pixel::rgb(0x4FD46F, 90));
  palette.set('n', Pixel::rgb(0x9A6A12));
  palette.set('N', Pixel::rgb(0xD9A21E));
  palette.set('Y', Pixel::rgb(0xF5D04A));
  palette.set('J', Pixel::rgb(0xFFF6C0));
  palette.set('x', Pixel::rgb(0x9B927C));
  palette.set('O', Pixel::rgb(0xC9BEA2));
  palette.set('X', Pixel::rgb(0xF1EAD8));
  palette.set('b', Pixel::rgb(0x2457B8));
  palette.set('C', Pixel::rgb(0x4A8EF0));
  palette.set('c', Pixel::rgb(0xC4E1FF));
  palette.set('r', Pixel::rgb(0x8A1E0A));
  palette.set('R', Pixel::rgb(0xE0461A));
  palette.set('F', Pixel::rgb(0xFF7A1F));
  palette.set('f', Pixel::rgb(0xFFE29A));
  palette.set('p', Pixel::rgb(0x55237F));
  palette.set('P', Pixel::rgb(0x9A4AE0));
  palette.set('q', Pixel::rgb(0xD9A8FF));
  palette.set('s', Pixel::rgb(0x3A5068));
  palette.set('I', Pixel::rgb(0x9EC0DC));
  palette.set('e', Pixel::rgb(0xEAF6FF));
  palette.set('t', Pixel::rgb(0x2B4A3A));
  palette.set('T', Pixel::rgb(0x3F7159));
  palette.set('u', Pixel::rgb(0x6AA882));
  palette.set('m', Pixel::rgb(0x6E3A22));
  palette.set('M', Pixel::rgb(0xA65C33));
  palette.set('Q', Pixel::rgb(0xD98C52));
  palette.set('w', Pixel::rgb(0x3A1A10));
  return palette;
}

// The keys are the identifiers that render() looks up, so they must match the callers' spelling
// exactly; a mistyped key raises no error and shows the padlock. Inserting the same key twice
// would keep only the later grid. QMap sorts by key, so iterating gives "big1gb", "big50gb",
// "dissolve1" and so on, not the order written here.
QMap<QString, Grid> buildIcons() {
  QMap<QString, Grid> icons;
  icons.insert(QStringLiteral("first"), grid(kFirst));
  icons.insert(QStringLiteral("items10"), grid(kItems10));
  icons.insert(QStringLiteral("items100"), grid(kItems100));
  icons.insert(QStringLiteral("items1k"), grid(kItems1k));
  icons.insert(QStringLiteral("items10k"), grid(kItems10k));
  icons.insert(QStringLiteral("gb1"), grid(kGb1));
  icons.insert(QStringLiteral("gb100"), grid(kGb100));
  icons.insert(QStringLiteral("tb1"), grid(kTb1));
  icons.insert(QStringLiteral("big1gb"), grid(kBig1gb));
  icons.insert(QStringLiteral("big50gb"), grid(kBig50gb));
  icons.insert(QStringLiteral("folders10"), grid(kFolders10));
  icons.insert(QStringLiteral("folders100"), grid(kFolders100));
  icons.insert(QStringLiteral("folders1k"), grid(kFolders1k));
  icons.insert(QStringLiteral("dissolve1"), grid(kDissolve1));
  icons.insert(QStringLiteral("dissolve100"), grid(kDissolve100));
  icons.insert(QStringLiteral("streak7"), grid(kStreak7));
  icons.insert(QStringLiteral("streak30"), grid(kStreak30));
  icons.insert(QStringLiteral("streak365"), grid(kStreak365));
  icons.insert(QStringLiteral("omnivore"), grid(kOmnivore));
  return icons;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Construction inside the function also avoids depending on the order in which globals of
// different source files are initialised.
const Palette& palette() {
  static const Palette palette = buildPalette();
  return palette;
}

// The map holds 19 grids and is built once, like the palette. Its rows still point at the literals
// above.
const QMap<QString, Grid>& icons() {
  static const QMap<QString, Grid> icons = buildIcons();
  return icons;
}

// Kept apart from icons() so that code walking the map meets real achievements only.
const Grid& locked() {
  static const Grid padlock = grid(kLocked);
  return padlock;
}

// Paints the badge once at its natural size and enlarges that result, so the palette and the grid
// are handled the same way at every scale.
PixelCanvas render(QStringView id, int scale) {
  const QMap<QString, Grid>& all = icons();
  // The map is keyed by QString, so the view is turned into one for the search.
  const auto it = all.constFind(id.toString());
  // Both branches refer to objects that live in function statics, so the reference binds without
  // copying a grid and cannot dangle.
  const Grid& rows = it != all.cend() ? *it : locked();
  PixelCanvas badge(kBadgeSize, kBadgeSize);
  palette().paint(badge, rows, 0, 0);
  // Scales of 1, 0 and below all return the plain 16 × 16 badge. This also keeps a zero out of the
  // divisions below and a negative size out of the canvas.
  if (scale < 2) return badge;
  PixelCanvas scaled(kBadgeSize * scale, kBadgeSize * scale);
  // Integer division maps each target pixel back to its source. At scale 3 the canvas is 48 × 48,
  // and target (17, 5) reads source (5, 1), so each source pixel fills a 3 × 3 block with its
  // alpha unchanged.
  for (int y = 0; y < scaled.height(); ++y) {
    for (int x = 0; x < scaled.width(); ++x)
      scaled.setPixel(x, y, badge.pixel(x / scale, y / scale));
  }
  return scaled;
}

}  // namespace emberpot::AchievementArt
