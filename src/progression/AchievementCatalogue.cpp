// The achievement catalogue. Its order is the order of unlocking and of the Achievements tab;
// its ids are stored in the progress record and name the notifications and badges.
#include <QCoreApplication>

#include "progression/Achievement.h"

namespace emberpot {

namespace {

// 1024 * 1024 * 1024 bytes. Being qint64, it keeps the products below in 64 bits: 100 * kGiB is
// 107374182400, far beyond a 32-bit int. Targets are met with >=, so a total of exactly 1073741824
// bytes reaches gb1 and one byte less does not.
constexpr qint64 kGiB = 1073741824;
// 1024 * kGiB. Progression::unlockAll raises its counters to literals equal to the highest targets
// here, 1099511627776 for bytes and 53687091200 (50 * kGiB) for the biggest item. Raise a target
// here and that literal must follow, or the record would list an achievement its counters do not
// reach.
constexpr qint64 kTiB = 1099511627776;
// These two name the last argument of the factories. The flag plays no part in unlocking: neither
// isReachedBy nor recordTally looks at it.
constexpr bool kSecret = true;
constexpr bool kShown = false;

// The result is optional, so an id that Skin::named does not find still compiles and gives an
// achievement without a reward: its notification then leaves out the skin sentence, and
// unlockedSkins has nothing to match. Check the spelling against the skin list when adding an
// entry.
std::optional<Skin> skin(QStringView id) { return Skin::named(id); }

// Titles and flavour texts are translated when the catalogue is first built, which is after the
// application has loaded its translation; ids stay as they are.
QList<Achievement> makeCatalogue() {
  using A = Achievement;
  // For entries that reward nothing; readers test `reward` before using it.
  const std::optional<Skin> none;
  // Progression::recordTally walks this list once per tally and returns each entry newly reached,
  // so one feeding can unlock several: a single 2 GiB file, not dissolved, fed to an empty record
  // gives first, gb1 and big1gb, in that order. An id already in the record is skipped, so
  // renaming one here would make its achievement unlock and be announced again for players who
  // have it.
  QList<Achievement> all{
      A::count("first", QCoreApplication::translate("emberpot::Achievement", "First Offering"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "Everyone starts somewhere. Usually with a screenshot."),
               1, &Progress::items, none, kShown),
      A::count("items10", QCoreApplication::translate("emberpot::Achievement", "Getting Warm"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "Ten things gone. The acid is starting to enjoy this."),
               10, &Progress::items, skin(u"copper"), kShown),
      A::count("items100", QCoreApplication::translate("emberpot::Achievement", "Regular Customer"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "A hundred sacrifices. The pot knows your name."),
               100, &Progress::items, skin(u"cobalt"), kShown),
      A::count("items1k", QCoreApplication::translate("emberpot::Achievement", "Bottomless"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "A thousand items and it never once asked for more."),
               1000, &Progress::items, skin(u"lava"), kShown),
      A::count("items10k",
               QCoreApplication::translate("emberpot::Achievement", "Ten Thousand Souls"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "Nobody has this many files. You did."),
               10000, &Progress::items, skin(u"gold"), kSecret),
      A::bytes("gb1", QCoreApplication::translate("emberpot::Achievement", "A Gigabyte Gone"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "A whole gigabyte, dissolved into green."),
               kGiB, &Progress::bytes, skin(u"witchfire"), kShown),
      A::bytes("gb100", QCoreApplication::translate("emberpot::Achievement", "Hundred Gigs"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "Enough footage to film a very dull documentary."),
               100 * kGiB, &Progress::bytes, skin(u"obsidian"), kSecret),
      A::bytes("tb1", QCoreApplication::translate("emberpot::Achievement", "Terabyte Tomb"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "A terabyte went in. Nothing came out."),
               kTiB, &Progress::bytes, skin(u"void"), kSecret),
      A::bytes("big1gb", QCoreApplication::translate("emberpot::Achievement", "Big Fish"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "One item over a gigabyte. The pot had to stretch."),
               kGiB, &Progress::biggest, none, kShown),
      A::bytes("big50gb", QCoreApplication::translate("emberpot::Achievement", "Leviathan"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "A single item over fifty gigabytes. What was it?"),
               50 * kGiB, &Progress::biggest, skin(u"abyss"), kSecret),
      A::count("folders10", QCoreApplication::translate("emberpot::Achievement", "Spring Clean"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "Ten whole folders, contents and all."),
               10, &Progress::folders, none, kShown),
      A::count("folders100", QCoreApplication::translate("emberpot::Achievement", "Demolition"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "A hundred folders. Whole wings of a filing cabinet."),
               100, &Progress::folders, skin(u"rust"), kShown),
      A::count("folders1k", QCoreApplication::translate("emberpot::Achievement", "Archivist"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "A thousand folders. Someone kept everything, once."),
               1000, &Progress::folders, skin(u"mahogany"), kSecret),
      A::count("dissolve1", QCoreApplication::translate("emberpot::Achievement", "No Going Back"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "Dissolved something. No Bin, no Put Back."),
               1, &Progress::dissolved, none, kShown),
      A::count("dissolve100", QCoreApplication::translate("emberpot::Achievement", "Necromancer"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "A hundred things that will never be put back."),
               100, &Progress::dissolved, skin(u"bone"), kShown),
      A::days("streak7", QCoreApplication::translate("emberpot::Achievement", "Daily Ritual"),
              QCoreApplication::translate("emberpot::Achievement",
                                          "Seven days in a row. It is a habit now."),
              7, &Progress::streak, skin(u"verdigris"), kShown),
      A::days(
          "streak30", QCoreApplication::translate("emberpot::Achievement", "Devoted"),
          QCoreApplication::translate("emberpot::Achievement", "A month without missing a day."),
          30, &Progress::streak, skin(u"frost"), kShown),
      A::days(
          "streak365", QCoreApplication::translate("emberpot::Achievement", "Eternal Flame"),
          QCoreApplication::translate("emberpot::Achievement", "A full year of daily offerings."),
          365, &Progress::streak, skin(u"starlight"), kSecret),
  };
  // The one entry that measures something other than a single field.
  A omnivore =
      A::count("omnivore", QCoreApplication::translate("emberpot::Achievement", "Omnivore"),
               QCoreApplication::translate("emberpot::Achievement",
                                           "Twenty-five different file types, no complaints."),
               25, &Progress::items, none, kShown);
  // Replaces the measure made from &Progress::items, which only filled the parameter. The set
  // holds lower-cased extensions without repeats, so a.JPG and b.jpg count once and a name without
  // a dot adds nothing; the 25th distinct one unlocks this. unlockAll relies on the same number
  // when it inserts ext0 to ext24.
  omnivore.progress = [](const Progress& p) { return qint64(p.extensions.size()); };
  // Appended last, so it is tested and reported after the streaks.
  all.append(std::move(omnivore));
  return all;
}

}  // namespace

// Callers may take iterators from separate calls, as unlockedSkins does with cbegin() and cend(),
// because each call returns the same list.
const QList<Achievement>& Achievement::all() {
  // Built once, on the first call, even if several threads arrive together. The texts keep the
  // language of that moment, so a call made before the translation is loaded would fix them in the
  // source language until the program ends.
  static const QList<Achievement> catalogue = makeCatalogue();
  return catalogue;
}

}  // namespace emberpot
