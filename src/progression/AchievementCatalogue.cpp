// The achievement catalogue. Its order is the order of unlocking and of the Achievements tab;
// its ids are stored in the progress record and name the notifications and badges.
#include "progression/Achievement.h"

namespace emberpot {

namespace {

// Powers of 1024: 1024 times kGiB is kTiB. As 64-bit values, products such as 50 * kGiB
// (53687091200) do not overflow.
constexpr qint64 kGiB = 1073741824;
constexpr qint64 kTiB = 1099511627776;
// Names for the last argument of the factories, where a bare true or false would say little.
constexpr bool kSecret = true;
constexpr bool kShown = false;

// An id Skin::named does not know gives an empty result, so a misspelt one compiles and leaves the
// achievement without a reward.
std::optional<Skin> skin(QStringView id) { return Skin::named(id); }

// Progression::recordTally walks this list in order and can unlock several entries at once: a
// first offering of one 2 GiB file reaches first, gb1 and big1gb, reported in that order. Ids are
// compared with those already stored, so a changed id would count as a new achievement and could
// unlock again.
QList<Achievement> makeCatalogue() {
  using A = Achievement;
  // An empty reward, for entries that unlock no skin; Progression::notificationFor then adds no
  // sentence about a cauldron.
  const std::optional<Skin> none;
  QList<Achievement> all{
      A::count("first", "First Offering", "Everyone starts somewhere. Usually with a screenshot.",
               1, &Progress::items, none, kShown),
      A::count("items10", "Getting Warm", "Ten things gone. The acid is starting to enjoy this.",
               10, &Progress::items, skin(u"copper"), kShown),
      A::count("items100", "Regular Customer", "A hundred sacrifices. The pot knows your name.",
               100, &Progress::items, skin(u"cobalt"), kShown),
      A::count("items1k", "Bottomless", "A thousand items and it never once asked for more.", 1000,
               &Progress::items, skin(u"lava"), kShown),
      A::count("items10k", "Ten Thousand Souls", "Nobody has this many files. You did.", 10000,
               &Progress::items, skin(u"gold"), kSecret),
      A::bytes("gb1", "A Gigabyte Gone", "A whole gigabyte, dissolved into green.", kGiB,
               &Progress::bytes, skin(u"witchfire"), kShown),
      A::bytes("gb100", "Hundred Gigs", "Enough footage to film a very dull documentary.",
               100 * kGiB, &Progress::bytes, skin(u"obsidian"), kSecret),
      A::bytes("tb1", "Terabyte Tomb", "A terabyte went in. Nothing came out.", kTiB,
               &Progress::bytes, skin(u"void"), kSecret),
      A::bytes("big1gb", "Big Fish", "One item over a gigabyte. The pot had to stretch.", kGiB,
               &Progress::biggest, none, kShown),
      A::bytes("big50gb", "Leviathan", "A single item over fifty gigabytes. What was it?",
               50 * kGiB, &Progress::biggest, skin(u"abyss"), kSecret),
      A::count("folders10", "Spring Clean", "Ten whole folders, contents and all.", 10,
               &Progress::folders, none, kShown),
      A::count("folders100", "Demolition", "A hundred folders. Whole wings of a filing cabinet.",
               100, &Progress::folders, skin(u"rust"), kShown),
      A::count("folders1k", "Archivist", "A thousand folders. Someone kept everything, once.", 1000,
               &Progress::folders, skin(u"mahogany"), kSecret),
      A::count("dissolve1", "No Going Back", "Dissolved something. No Bin, no Put Back.", 1,
               &Progress::dissolved, none, kShown),
      A::count("dissolve100", "Necromancer", "A hundred things that will never be put back.", 100,
               &Progress::dissolved, skin(u"bone"), kShown),
      A::days("streak7", "Daily Ritual", "Seven days in a row. It is a habit now.", 7,
              &Progress::streak, skin(u"verdigris"), kShown),
      A::days("streak30", "Devoted", "A month without missing a day.", 30, &Progress::streak,
              skin(u"frost"), kShown),
      A::days("streak365", "Eternal Flame", "A full year of daily offerings.", 365,
              &Progress::streak, skin(u"starlight"), kSecret),
  };
  // The one entry that measures something other than a single field.
  A omnivore = A::count("omnivore", "Omnivore", "Twenty-five different file types, no complaints.",
                        25, &Progress::items, none, kShown);
  // Replaces the item counter that count was given to fill its parameter. The set holds each
  // lower-cased extension once, so a.JPG and b.jpg add one; Progression::unlockAll tops it up to
  // at least 25, matching this target.
  omnivore.progress = [](const Progress& p) { return qint64(p.extensions.size()); };
  all.append(std::move(omnivore));
  return all;
}

}  // namespace

const QList<Achievement>& Achievement::all() {
  // Built on the first call and kept until the program ends, so callers may hold the reference; a
  // plain global might be built before the skins it looks up.
  static const QList<Achievement> catalogue = makeCatalogue();
  return catalogue;
}

}  // namespace emberpot
