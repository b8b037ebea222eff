// The skin catalogue: texts, colours, body grids and decorations of the fifteen skins.
#include <QCoreApplication>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "pixelart/Skin.h"

namespace emberpot {

namespace {

// One string per pixel row, laid out as the pictures they draw.
// clang-format off
const char* const kStandardBody[] = {
    "........KKKKKKKKKKKKKKKK........",
    "......KKHHHHHHHHHHHHHHHHKK......",
    ".....KHHDDDDDDDDDDDDDDDDHHK.....",
    "....KHHDggGGGGGGGGGGGGggDHHK....",
    "...KHHDgGGGLLGGGGGGGGGGGgDHHK...",
    "...KHHDgGGGGGGGGGGGGGGGGgDHHK...",
    "...KHHDDggGGGGGGGGGGGGggDDHHK...",
    "...KBHHHDDggggggggggggDDHHHBK...",
    "...KBBBHHHHHHHHHHHHHHHHHHBBBK...",
    "..KDBBBBBBBBBBBBBBBBBBBBBBBBDK..",
    "..KDDBBBBBBBBBBBBBBBBBBBBBBDDK..",
    ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.",
    ".KDBBBWWBBBBBBBBBBBBBBBBBBBBBDK.",
    ".KDBBWWWBBBBBBBBBBBBBBBBBBBBBDK.",
    ".KDBBBWWBBBBBBBBBBBBBBBBBBBBBDK.",
    ".KDBBBBHBBBBBBBBBBBBBBBBBBBBDDK.",
    ".KDBBBBHBBBBBBBBBBBBBBBBBBBBDDK.",
    ".KDBBBBBBBBBBBBBBBBBBBBBBBBDDDK.",
    ".KDBBBBBBBBBBBBBBBBBBBBBBBBDDDK.",
    ".KDBBBBBBBBBBBBBBBBBBBBBBBDDDDK.",
    ".KDBBBBBBBBBBBBBBBBBBBBBBBDDDDK.",
    ".KDDBBBBBBBBBBBBBBBBBBBBBDDDDDK.",
    ".KDDBBBBBBBBBBBBBBBBBBBBBDDDDDK.",
    "..KDDBBBBBBBBBBBBBBBBBBBDDDDDK..",
    "..KDDDBBBBBBBBBBBBBBBBDDDDDDDK..",
    "...KDDDDBBBBBBBBBBBBDDDDDDDDK...",
    "....KDDDDDDDDDDDDDDDDDDDDDDK....",
    ".....KKDDDDDDDDDDDDDDDDDDKK.....",
    "......KKKKKKKKKKKKKKKKKKKK......",
    ".....KDDK..............KDDK.....",
    "....SKKKKSSSSSSSSSSSSSSKKKKS....",
};

// Five columns by four rows, drawn with X and x. Those letters have fixed palette entries, so the
// skin using this grid needs no extra colours. The dots at the corners have no entry and paint
// nothing, leaving whatever lies underneath visible.
const char* const kBoneDecoration[] = {
    ".XXX.",
    "XxXxX",
    "XXXXX",
    ".XxX.",
};

// A 34 × 34 grid for an offset of −1, −3, which puts its top-left pixel at canvas (0, 20). The rim
// begins at row 3, column 9, so it lands at canvas (9, 23), exactly where row 0, column 8 of the
// standard body lands. Rows 0 to 2 rise above that line. V is not a fixed letter and must be
// supplied as an extra. The g, G and L pixels running down the front take the acid colours, so
// changing the acid recolours them too.
const char* const kObsidianBody[] = {
    "..........KK....KK....KK..........",
    ".........KVDK..KVDK..KVDK.........",
    "...K....KVHDK.KVHDDK.KVHDK....K...",
    "..KVK....KKKKKKKKKKKKKKKK....KVK..",
    "..KVDK.KKHHHHHHHHHHHHHHHHKK.KDVK..",
    "..KVDDKHHDDDDDDDDDDDDDDDDHHKDDVK..",
    "...KDKHHDggGGGGGGGGGGGGggDHHKDK...",
    "....KHHDgGGGLLGGGGGGGGGGGgDHHK....",
    "....KHHDgGGGGGGGGGGGGGGGGgDHHK....",
    "....KHHDDggGGGGGGGGGGGGggDDHHK....",
    "....KBHHHDDggggggggggggDDHHHBK....",
    "....KBBBHHHHHHHHHHHHHHHHHHBBBK....",
    "..KKVVBBBBBBBBBBBBBBBBBBBBBBHHKK..",
    ".KVVBBBBBBBBBBBBBBBBBBBBBBBBBBHHK.",
    "KHHHVVVVVVBBBBBBBBBBBBBBHHHHHHDDDK",
    ".KHWWHHHVBVVVVVVgHHHHHHHDDDDDDDDK.",
    ".KHWWHHHVBBBBBBgLGBBBBBBBDDDDDDDK.",
    "..KHWWHHVBBBBBBBGgBBBBBBBDDDDDDK..",
    "..KHHWHHHVBBBBBBGBBBBBBBBDDDDDDK..",
    "...KHHHHHVBBBBBBgLBBBBBBDDDDDDK...",
    "....KHHHHHBBBBBBBGBBBBBBDDDDDK....",
    "....KHHHHHBBBBBBGgBgBBBBDDDDDK....",
    ".....KHHHHHBBBBBGBBBGBBDDDDDK.....",
    "......KHHHHBBBBBBGBBBBBDDDDK......",
    "......KHHHHBBBBBBgGBBBBDDDDK......",
    ".......KHHHHBBBBBBGBBBBDDDK.......",
    "........KHHHBBBBBBgBBBBDDK........",
    "........KHHHBBBBBBBBBBDDDK........",
    ".........KKKKKKKKKKKKKKKK.........",
    ".........KVDK.KVHBDK.KVDK.........",
    "........KVDK..KVHDDK..KVDK........",
    ".......KVDK....KVDK....KVDK.......",
    ".......KK.......KK.......KK.......",
    "......SSSSSSSSSSSSSSSSSSSSSS......",
};

// Also 34 × 34 for an offset of −1, −3. P, T, t and U draw the band that loops over the right rim
// and across the front, and all four need extra colours. The band is part of the body grid instead
// of a separate decoration, so it replaces metal pixels directly. It stays clear of the liquid in
// rows 6 to 10, which therefore sits where the standard liquid does. X and x come from the fixed
// entries.
const char* const kAbyssBody[] = {
    "..........................KKKKK...",
    "........................KKPPPPTK..",
    ".....................KKKPPTTTTTtK.",
    ".........KKKKKKKKKKKKTPPUUTtKPTtK.",
    ".......KKHHHHHHHHHHHHKKKKKKKKPUtK.",
    "......KHHDDDDDDDDDDDDDDDDHHKKPUtK.",
    ".....KHHDggGGGGGGGGGGGGggDHHKPTtK.",
    "....KHHDgGGGLLGGGGGGGGGGGgDHKPUtK.",
    "....KHHDgGGGGGGGGGGGGGGGGgDHKPUtK.",
    "....KHHDDggGGGGGGGGGGGGggDDHKPTtK.",
    "....KBHHHDDggggggggggggDDHHKPTTtK.",
    "....KBBBHHHHHHHHHHHHHHHHHHBKPUTtK.",
    "...KDBBBBBBBBBBBBBBBBBBBBBKPTUtK..",
    "...KDDBBBBBBBBBBBBBBBBBBBKPTTttK..",
    "..KDDDDDDDDDDDDDDDDDDDDDDKPTTttK..",
    "..KDBBBWWBBBBBBBBBBBBBBBKPUUtttK..",
    "..KDBBWWWBBBBBBBBBBBBBBKPTTttKKK..",
    "..KDBBBWWBBBBBBBBBBBBKKPTTttKBDK..",
    "..KDBBBBHBBBBBBBBBBKKPPUTTttKDDK..",
    "..KDBBBBHBBBBBBKKKKPPTTUTttKBDDK..",
    "..KDBBBKKKKKKKKPPPPUUTTTttKBDDDK..",
    "..KDBKKPPPPPPPPUUTTTTTtttKBBDDDK..",
    "..KKKPPUUTTUUTTTTTTTttttKBBDDDDK..",
    "..KPPTTTTTTTTTTTttttttKKBBBDDDDK..",
    "..KPTTTTTTttttttttttKKBBKKKDDDDK..",
    ".KPTTTTTttttttttKKKKBBBKXKxKDDDK..",
    "KPTTTTTtttKKKKKKBBBKKBKXXxxxKDK...",
    "KPTTTTttKKBBBBBBBBKXxKBKKKKKDDK...",
    "KPTTTttKDBBBBBBBBBBKKDDDDDDDDK....",
    "KPTTTttKDDDDDDDDDDDDDDDDDDDDK.....",
    "KPTTTttKDDDDDDDDDDDDDDDDDDKK......",
    "KPtttttKKKKKKKKKKKKKKKKKKKK.......",
    "KPttttKDDK..............KDDK......",
    ".KKKKKKKKKSSSSSSSSSSSSSSKKKKS.....",
};

// Two columns wider than the standard body but with the same 31 rows, so it is shifted only
// sideways: −1, 0 puts the first rim pixel, at column 9, on canvas column 9, and keeps the last
// row on the standard ground line. M, N, n and Y are extras. Letters are compared exactly, so N
// and n are separate entries and swapping their case changes the shading.
const char* const kMahoganyBody[] = {
    ".........KKKKKKKKKKKKKKKK.........",
    ".......KKMMMMMMMMMMMMMNNNKK.......",
    "......KMNDDDDDDDDDDDDDDDDNnK......",
    ".....KMNDggGGGGGGGGGGGGggDNnK.....",
    "....KMNDgGGGLLGGGGGGGGGGGgDNnK....",
    "....KMNDgGGGGGGGGGGGGGGGGgDNnK....",
    "....KMNDDggGGGGGGGGGGGGggDDNnK....",
    "....KMMMMDDggggggggggggDDMNNnK....",
    "....KMYYNNNNNNNNNNNNNNNNNNNnnK....",
    "....KDBKnnnnnnnnnnnnnnnnnKDDDK....",
    "..KMMYBBKDDDKDDDDDDDDKDDDKDDNNNK..",
    "..KnnnMMMMDDKDDDDDDDDKDDMMNNnnnK..",
    "...KBHnnnnMYMMMMMMMMMMYMnnnnDDK...",
    "...KBHHHKBnnnnnnnnnnnnnnBKBBDDK...",
    "...KBHHHKBBBMMMMMMMMMNBBBKBBDDK...",
    "..KBHWWHKBBBMXXXXXXXXnBBBKBBDDDK..",
    "..KBWWWHKBBBMXXxxxxXXnBBBKBBDDDK..",
    "..KBHWWHKBBBNNNNNNNNNnBBBKBBDDDK..",
    "..KBHHHHKBBBKBNKKKKnBKBBBKBBDDDK..",
    "..KBHHHHKBBBKBBMNnnBBKBBBKBBDDDK..",
    ".KMMYHHHKBBBKBBBBBBBBKBBBKBBDNNNK.",
    ".KnnnMMMMBBBKBBBBBBBBKBBBMMNNnnnK.",
    "..KBHnnnnMYMMMMMMMMMMMMYMnnnnDDK..",
    "...KBHHHKnnnnnnnnnnnnnnnnKBBDDK...",
    "...KDBBBKDDDKDDDDDDDDKDDDKDDDDK...",
    "....KDBBKDDDKDDDDDDDDKDDDKDDDK....",
    ".....KKDKDDDKDDDDDDDDKDDDKDKK.....",
    ".......KKKKKKKKKKKKKKKKKKKK.......",
    "......KMMNNnK........KMMNNnK......",
    "......KMKMKnK........KMKMKnK......",
    ".....SSKKKKKSSSSSSSSSSKKKKKSS.....",
};

// The standard 32 × 31 size, but in two parts. Rows 0 to 25 are the pot, row 26 is blank, and rows
// 27 to 30 are the piece below it. The skin's hoverRows value of 26 counts the first part, so
// adding or removing a row above the gap means changing that number as well. The dark centre is
// drawn with K, an opaque colour, and is not a hole showing the background.
const char* const kVoidBody[] = {
    "........KKKKKKKKKKKKKKKK........",
    "......KKHHHHHHHHHHHHHHHHKK......",
    ".....KHHDDDDDDDDDDDDDDDDHHK.....",
    "....KHHDggGGGGGGGGGGGGggDHHK....",
    "...KHHDgGGGLLGGGGGGGGGGGgDHHK...",
    "...KHHDgGGGGGGGGGGGGGGGGgDHHK...",
    "...KHHDDggGGGGGGGGGGGGggDDHHK...",
    "...KBHHHDDggggggggggggDDHHHBK...",
    "...KBBBHHHHHHHHHHHHHHHHHHBBBK...",
    "..KDBBBBBBBBBBBBBBBBBBBBBBBBDK..",
    "..KDDBBBBBBBBBBBBBBBBBBBBBBDDK..",
    ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.",
    ".KDBBBWWBBBBBBLLGGBBBBBBBBBBBDK.",
    ".KDBBWWWBBBBLLKKKKGGBBBBBBBBBDK.",
    ".KDBBBWWBBBBLKKKKKKGBBBBBBBBBDK.",
    ".KDBBBBHBBBLKKKKKKKKGBBBBBBBDDK.",
    ".KDBBBBHBBBGKKKKKKKKGBBBBBBBDDK.",
    ".KDBBBBBBBBGKKKKKKKKGBBBBBBDDDK.",
    ".KDBBBBBBBBGKKKKKKKKGBBBBBDDDDK.",
    ".KDDBBBBBBBBGKKKKKKGBBBBBDDDDDK.",
    "..KDDBBBBBBBGGKKKKGGBBBBDDDDDK..",
    "..KGDDBBBBBBBBGGGGBBBBDDDDDDGK..",
    "...KGDDDBBBBBBBBBBBBDDDDDDDGK...",
    "....KGGDDDDDDDDDDDDDDDDDDGGK....",
    ".....KKGGGGGGGGGGGGGGGGGGKK.....",
    "......KKKKKKKKKKKKKKKKKKKK......",
    "................................",
    "....KKLLLLLLLLLLLLLLLLLLLLKK....",
    "..KKLLKKKKKKKKKKKKKKKKKKKKLLKK..",
    "..KGLKKKKKKKKKKKKKKKKKKKKKKLGK..",
    "...KKGGGGGGGGGGGGGGGGGGGGGGKK...",
};

// Uses the 34 × 34 layout with the rim at row 3, leaving rows 0 to 2 for the stars above it. Y and
// y are extras, while the W pixels use the specular colour. The g and L band around the pot
// follows the acid colours. There is no S in this grid, so it paints no ground shadow.
const char* const kStarlightBody[] = {
    ".....W..........Y...........W.....",
    "....WYW....................WYW....",
    ".....W................W.....W.....",
    ".........KKKKKKKKKKKKKKKK.........",
    ".......KKHHHHHHHHHHHHHHHHKK.......",
    "......KHHDDDDDDDDDDDDDDDDHHK......",
    ".....KHHDggGGGGGGGGGGGGggDHHK.....",
    "....KHHDgGGGLLGGGGGGGGGGGgDHHK....",
    "....KHHDgGGGGGGGGGGGGGGGGgDHHK....",
    "....KHHDDggGGGGGGGGGGGGggDDHHK....",
    "....KBHHHDDggggggggggggDDHHHBK....",
    "....KBBBHHHHHHHHHHHHHHHHHHBBBK....",
    "...KDBBBBBBBBBBBBBBBBBBBBBBBBDK...",
    "...KDDBBBBBBBBBBBBBBBBBBBBBBDDK...",
    "..KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK..",
    "..KDBBBWWYBBBBBBBBBBBBBBWBBBBBDK..",
    "..KDBBWWWBBBBBBBBBBBBBBWYWBBBBDK..",
    "..KDBBBWWBBBBBBBBBBBBBBBWBBBBBDK..",
    ".gKDBBBBHBBBBBBBBBBBBBBBBBBBBDDKg.",
    "g.KDBBWBHBBBBBBBBBBBBBBBBBBBBDDK.g",
    "..KDBBBBBBBBBBBBBBBBBBBBBBBBDDDK..",
    "g.KDBBBBBBBBBBBBBBBBBBBBBBBBDDDK.g",
    ".gLLBBBBBBBBBBBBBBBBBBBBBBBDDDLLg.",
    "..KDgggggBBBBBBBBBBBBBBBBggYggDK..",
    "..KDDBBBBgggggLLLLLLgggggBDDDDDK..",
    "..KDDBBBBWBBBBBBBBBBBBBBBBDDDDDK..",
    "...KDDBBWYWBBBBBBBBBBBBBBDDDDDK...",
    "...KDDDBBWBBBBBBBBBBBBBDDDDDDDK...",
    "....KDDDDBBBBBBBBBBBBDDDDDDDDK....",
    ".....KDDDDDDDDDDDDDDDDDDDDDDK.....",
    "......KKDDDDDDDDDDDDDDDDDDKK......",
    ".......KKKKKKKKKKKKKKKKKKKK.......",
    "....KyYK................KYyK......",
    ".....KyYYYYYYYYYYYYYYYYYYyK.......",
};

// Uses the 34 × 34 layout, but here the ornament in rows 0 to 3 covers the row where the rim's top
// outline would be. The rim's next row is row 4, which lands on canvas row 24 like row 1 of the
// standard body. P, R and r are extras, with R and r as distinct entries.
const char* const kGoldBody[] = {
    "...............KKKK...............",
    ".........KK...KPRRrK...KK.........",
    "........KPRK..KRRrrK..KPRK........",
    "........KRrKKKKHHBDKKKKRrK........",
    ".......KKHHHHHHHHHHHHHHHHKK.......",
    "......KHHDDDDDDDDDDDDDDDDHHK......",
    ".....KHHDggGGGGGGGGGGGGggDHHK.....",
    "....KHHDgGGGLLGGGGGGGGGGGgDHHK....",
    "....KHHDgGGGGGGGGGGGGGGGGgDHHK....",
    "....KHHDDggGGGGGGGGGGGGggDDHHK....",
    "....KBHHHDDggggggggggggDDHHHBK....",
    "....KBBBHHHHHHHHHHHHHHHHHHBBBK....",
    ".....KKDDBBBBBBBBBBBBBBBBDDKK.....",
    ".......KDDDDDDDDDDDDDDDDDDK.......",
    "...KKHHHKDDDDDDDDDDDDDDDDKBDDKK...",
    "..KDBBHHHHHHHHHHHHHHHHHHBBBDDDDK..",
    ".KKDBBBBBBBBBBBBBBBBBBBBBBBBDDDKK.",
    ".KHKKPRKDDDDDDDDDDDDDDDDDDKPRKKDK.",
    ".KBKKRrKHKPRKHHKPRKHHKPRKHKRrKKDK.",
    ".KBBKDDDDKRrKBBKRrKBBKRrKDDDDKDDK.",
    ".KDBBKKDDDDDDDDDDDDDDDDDDDKKDDDDK.",
    ".KDBWWBBBBBBBBBBBBBBBBBBBBBBDDDDK.",
    "..KDBWWBBBBBBBBBBBBBBBBBBBBDDDDK..",
    "..KDBBHBBBBBBBBBBBBBBBBBBBBDDDDK..",
    "...KDDDDDDDDDDDDDDDDDDDDDDDDDDK...",
    "....KDHHHHHHHHHHHHHHHHBBBDDDDK....",
    "......KKKDDDBBBBBBBDDDDDDKKK......",
    ".........KKKKHBBBBBDDKKKK.........",
    "............KHHBBBBDDK............",
    ".............KHHBBDDK.............",
    "...........KKHHHBBDDDKK...........",
    "........KKKHHHHBBBBDDDDKKK........",
    "......KKHHHHHBBBBBBBBDDDDDKK......",
    "....SSKKKKKKKKKKKKKKKKKKKKKKSS....",
};

// clang-format on

struct Colours {
  // The catalogue fills these by position, so the order here decides which number becomes which
  // colour: letters K, D, B, H, W, G, g and L in turn, then the spark, which has no letter.
  // Reordering the fields would silently recolour each skin. A value left off the end would become
  // 0, which make() turns into opaque black.
  quint32 outline, shadow, bodyColour, highlight, specular, acid, acidDark, acidLight, spark;
};

// A text to translate with the comment that tells translators what it is.
struct Text {
  // QT_TRANSLATE_NOOP3 expands to a braced pair in this order, source then comment, which is what
  // initialises this struct.
  const char* source;
  // Passed to translate() as the disambiguation, so it is part of the lookup and not just a note.
  // Rewording it in the catalogue detaches the name from translations stored under the old
  // wording.
  const char* comment;
};

// Names and blurbs are translated when the catalogue is built, after the application has loaded
// its translation; the id stays as it is.
Skin make(const char* id, Text name, const char* blurb, const Colours& c, Skin::Body body,
          QList<Skin::Detail> details = {},
          std::initializer_list<std::pair<char, quint32>> extras = {}) {
  // Starts from default values, so details and extraColours stay empty for a skin that passes
  // neither.
  Skin skin;
  // Skins compare equal by id alone, so each catalogue entry needs its own. Changing one also
  // breaks the link to ids already stored by the progression.
  skin.id = QString::fromUtf8(id);
  // The context must be the same string as in the QT_TRANSLATE_NOOP macros below, because the
  // extracted texts are filed under it. When no translation is found, translate() returns the
  // source text, so the English name appears instead of an empty one.
  skin.name = QCoreApplication::translate("emberpot::Skin", name.source, name.comment);
  // Looked up without a disambiguation, matching the plain QT_TRANSLATE_NOOP that marks the
  // blurbs.
  skin.blurb = QCoreApplication::translate("emberpot::Skin", blurb);
  // Pixel::rgb supplies alpha 255 here and for the colours below, so the catalogue's numbers are
  // always opaque. For example, 0x4FD46F becomes r 79, g 212, b 111, a 255, and 0x000000 becomes
  // solid black, not transparency.
  skin.outline = Pixel::rgb(c.outline);
  skin.shadow = Pixel::rgb(c.shadow);
  skin.bodyColour = Pixel::rgb(c.bodyColour);
  skin.highlight = Pixel::rgb(c.highlight);
  skin.specular = Pixel::rgb(c.specular);
  skin.acid = Pixel::rgb(c.acid);
  skin.acidDark = Pixel::rgb(c.acidDark);
  skin.acidLight = Pixel::rgb(c.acidLight);
  skin.spark = Pixel::rgb(c.spark);
  // Both parameters were taken by value and are not used again, so they can be moved into the
  // skin.
  skin.details = std::move(details);
  skin.body = std::move(body);
  // Inserting a letter twice keeps the later colour. Since extras win over the fixed letters, an
  // extra such as 'B' would replace bodyColour in the grids while leaving the field itself
  // unchanged, so new grid letters should avoid the fixed set unless that is intended.
  for (const auto& [letter, colour] : extras) skin.extraColours.insert(letter, Pixel::rgb(colour));
  return skin;
}

// The order of the appends is a contract: the accessors at the end of the file pick skins by
// index, and the gallery shows them in the same order. A skin inserted in the middle shifts the
// index of each one after it, so those accessors must be changed together with it.
QList<Skin> buildCatalogue() {
  QList<Skin> skins;
  // The last brace is a Skin::Body: grid, dx, dy, hoverRows. makeGrid does not copy the rows. Its
  // byte arrays point into the string literals, which live as long as the program, so the skins
  // can be copied and kept freely. A grid built from temporary buffers would not have that
  // guarantee.
  skins.append(make(
      "iron",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Iron",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "The one you started with."),
      {0x15151B, 0x33333D, 0x4C4C58, 0x7C7C8A, 0xC9C9D6, 0x4FD46F, 0x2A8F48, 0xB9F7C4, 0x8FF0A4},
      {makeGrid(kStandardBody), 0, 0, 0}));
  // Only the five metal colours and the texts differ from iron. The acid, flame and spark values
  // are repeated, so a change to iron's acid does not carry over to this skin.
  skins.append(make(
      "copper",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Copper",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Warm metal, same old acid."),
      {0x2A1510, 0x6E3A22, 0xA65C33, 0xD98C52, 0xF7C893, 0x4FD46F, 0x2A8F48, 0xB9F7C4, 0x8FF0A4},
      {makeGrid(kStandardBody), 0, 0, 0}));
  // The reverse of copper: the metal colours equal iron's, and only the last four values, liquid
  // and spark, are its own.
  skins.append(make(
      "cobalt",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Cobalt",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Blue flame. Burns colder, or so it claims."),
      {0x15151B, 0x33333D, 0x4C4C58, 0x7C7C8A, 0xC9C9D6, 0x4A8EF0, 0x2457B8, 0xC4E1FF, 0x9CCBFF},
      {makeGrid(kStandardBody), 0, 0, 0}));
  // Replaces both the metal and the acid colours while keeping the standard grid, so no offset or
  // extra letter is needed.
  skins.append(make(
      "witchfire",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Witchfire",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Violet acid in a dark pot."),
      {0x120D18, 0x2D2338, 0x443553, 0x6E5A86, 0xC7B3E0, 0xB257F0, 0x7A2AB8, 0xECCBFF, 0xD99CFF},
      {makeGrid(kStandardBody), 0, 0, 0}));
  skins.append(make(
      "verdigris",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Verdigris",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Weathered bronze with a mossy patina."),
      {0x0F1A16, 0x2B4A3A, 0x3F7159, 0x6AA882, 0xBFE8CD, 0x3CD6A2, 0x1F8F6C, 0xC6F7E6, 0x9AF0CF},
      {makeGrid(kStandardBody), 0, 0, 0}));
  skins.append(make(
      "rust",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Rust",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "It has seen things. Folders, mostly."),
      {0x1D0F08, 0x4B2515, 0x7D3F1F, 0xB3673A, 0xE0A070, 0xD6A033, 0x8F5A1A, 0xFBE7A4, 0xF0CF6C},
      {makeGrid(kStandardBody), 0, 0, 0}));
  skins.append(make(
      "lava",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Lava",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Basalt pot, magma inside."),
      {0x0D0A0A, 0x2A2222, 0x3F3434, 0x6B5555, 0xC9A8A8, 0xFF7A1F, 0xC23A0F, 0xFFE29A, 0xFFB347},
      {makeGrid(kStandardBody), 0, 0, 0}));
  // The decoration's offset is in the same coordinates as an unshifted body: 18, 3 puts its
  // top-left pixel at canvas (19, 26), over column 18, row 3 of the standard grid. It covers
  // columns 18 to 22 and rows 3 to 6, all of them liquid. The decoration would not follow if this
  // body were given a shift.
  skins.append(make(
      "bone",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Bone",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Bleached pot, something grinning in the broth."),
      {0x2A2620, 0x8A8068, 0xC4B89C, 0xE8DEC4, 0xFDF8EC, 0x7AD04A, 0x3F8A2A, 0xE3FFC6, 0xC2F58E},
      {makeGrid(kStandardBody), 0, 0, 0}, {{makeGrid(kBoneDecoration), 18, 3}}));
  skins.append(make(
      "frost",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Frost",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Rime on the iron. The flame does not melt it."),
      {0x1A2430, 0x3A5068, 0x5A7A9A, 0x9EC0DC, 0xEAF6FF, 0x7FD8EE, 0x3A9AB8, 0xF0FCFF, 0xD0F4FF},
      {makeGrid(kStandardBody), 0, 0, 0}));
  // The empty braces after the body stand for no decorations. They are needed because the extra
  // colours are the parameter after that one.
  skins.append(make(
      "obsidian",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Obsidian",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Volcanic glass. Reflects nothing good."),
      {0x000000, 0x0E0E14, 0x1C1C26, 0x3C3C52, 0x9A9AD0, 0x4FD46F, 0x2A8F48, 0xB9F7C4, 0x8FF0A4},
      {makeGrid(kObsidianBody), -1, -3, 0}, {}, {{'V', 0x5E5E88}}));
  // The offset of −1, −3 belongs to the 34 × 34 grid and must change with it. With 0, 0 the pot
  // would sit one pixel too far right and three too low.
  skins.append(make(
      "abyss",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Abyss",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Pulled from somewhere very deep."),
      {0x04101A, 0x0D2C40, 0x154560, 0x2A7A9A, 0x7FD8EE, 0x2EE0D0, 0x0E8A8A, 0xD6FFFB, 0x9FFFF0},
      {makeGrid(kAbyssBody), -1, -3, 0}, {},
      {{'P', 0xC46E98}, {'T', 0x8C3F72}, {'t', 0x4C1F48}, {'U', 0xF4CADB}}));
  // dy stays 0 because this grid has no rows above the rim. Using −3, as the taller grids do,
  // would lift the base off the ground line.
  skins.append(make(
      "mahogany",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Mahogany",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Carved from a thousand empty folders."),
      {0x1A0A06, 0x4A1E12, 0x6F3220, 0xA0523A, 0xD9956F, 0x4FD46F, 0x2A8F48, 0xB9F7C4, 0x8FF0A4},
      {makeGrid(kMahoganyBody), -1, 0, 0}, {},
      {{'Y', 0xFFF4C8}, {'M', 0xF0C040}, {'N', 0xC08A1C}, {'n', 0x7A4E10}}));
  // The 26 is hoverRows: grid rows 0 to 25 float, and the rest from row 26 on does not. It is the
  // only skin here with a value other than 0.
  skins.append(make(
      "void",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Void",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "A terabyte went in. Nothing came out."),
      {0x000000, 0x08060E, 0x120E1C, 0x2A2240, 0x6A5AA0, 0x7A6AD0, 0x3A2A7A, 0xFFFFFF, 0xE8E0FF},
      {makeGrid(kVoidBody), 0, 0, 26}));
  // Specular and light acid are both 0xFFFFFF, so W and L pixels look identical in this skin even
  // though they are separate letters.
  skins.append(make(
      "starlight",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Starlight",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "A year of daily offerings. The pot glows on its own."),
      {0x2A2A3A, 0x7A7A9A, 0xB8B8D4, 0xE4E4F4, 0xFFFFFF, 0xA8C4FF, 0x6A7AD8, 0xFFFFFF, 0xE6F0FF},
      {makeGrid(kStarlightBody), -1, -3, 0}, {}, {{'Y', 0xFFE9A0}, {'y', 0xD9B55A}}));
  // The extras cover the letters R, r and P of the body grid. Without an entry a letter paints
  // nothing, so a missing one would show up as gaps in the picture and not as an error.
  skins.append(make(
      "gold",
      QT_TRANSLATE_NOOP3("emberpot::Skin", "Gold",
                         "the name of a cauldron skin, after its material or look"),
      QT_TRANSLATE_NOOP("emberpot::Skin", "Ten thousand souls buy a lot of gilding."),
      {0x3A2608, 0x9A6A12, 0xD9A21E, 0xF5D04A, 0xFFF6C0, 0x4FD46F, 0x2A8F48, 0xB9F7C4, 0x8FF0A4},
      {makeGrid(kGoldBody), -1, -3, 0}, {}, {{'R', 0xC4223C}, {'r', 0x6E0E20}, {'P', 0xFF8F9C}}));
  return skins;
}

}  // namespace

// Every accessor below goes through this list, so the first call to any of them builds the whole
// catalogue.
const QList<Skin>& Skin::all() {
  // Built once, on the first call, and C++ guarantees that concurrent first calls wait for it. The
  // translated texts are fixed at that moment: a call made before the translator is installed
  // would keep the source texts for the rest of the run, and a later language change does not
  // update them. buildCatalogue() must not call all() or a named accessor, since re-entering this
  // initialisation is undefined behaviour.
  static const QList<Skin> skins = buildCatalogue();
  return skins;
}

// The indices here and below mirror the append order in buildCatalogue(), and nothing checks that
// they agree. The references point into the static list, which is const and never resized, so
// callers may hold on to them while the program runs.
const Skin& Skin::iron() { return all()[0]; }
const Skin& Skin::copper() { return all()[1]; }
const Skin& Skin::cobalt() { return all()[2]; }
const Skin& Skin::witchfire() { return all()[3]; }
const Skin& Skin::verdigris() { return all()[4]; }
const Skin& Skin::rust() { return all()[5]; }
const Skin& Skin::lava() { return all()[6]; }
const Skin& Skin::bone() { return all()[7]; }
const Skin& Skin::frost() { return all()[8]; }
const Skin& Skin::obsidian() { return all()[9]; }
const Skin& Skin::abyss() { return all()[10]; }
const Skin& Skin::mahogany() { return all()[11]; }
// Index 12 is the entry whose id is "void". The method name and the id differ, so a lookup by id
// has to use the id.
const Skin& Skin::voidSkin() { return all()[12]; }
const Skin& Skin::starlight() { return all()[13]; }
// The last of the fifteen entries. A skin appended after it leaves the existing indices valid and
// needs only a new accessor with index 15.
const Skin& Skin::gold() { return all()[14]; }

}  // namespace emberpot
