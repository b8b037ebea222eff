/*
 * Checks that records put into RestorableRecords come back equal and in order, and that some
 * records are not taken at all. A small builder makes binned records, the tests then change single
 * fields of them, and the results are read back through size(), toList() and isEmpty().
 */
#include <gtest/gtest.h>

#include "common/FileUrl.h"
#include "records/RestorableRecords.h"

using namespace emberpot;

namespace {

// Ends in a slash, so a file name can be appended directly.
const QByteArray kBin = "/home/u/.local/share/Trash/files/";

// The 12 and the 7e8 are fixed, so records differ only by paths, bin entry and what a test changes
// afterwards. Passing std::nullopt makes a record without a bin entry.
Sacrifice trashed(const QByteArray& original, const QByteArray& inBin,
                  std::optional<BinEntry> entry = BinEntry{2049, 77, "2024-05-06T07:08:09"}) {
  return Sacrifice::make(FileUrl::fromPath(original), 12, DisposeMode::bin, 7e8,
                         FileUrl::fromPath(inBin), std::move(entry));
}

}  // namespace

// What comes out is what went in, whichever of the shortcuts a record takes.
TEST(RestorableRecords, GivesBackEveryRecordItTookInOrder) {
  Sacrifice renamed = trashed("/home/u/notes.txt", kBin + "notes.2.txt");
  Sacrifice ownName = trashed("/home/u/a.txt", kBin + "a.txt");
  ownName.name = QStringLiteral("shown otherwise");
  Sacrifice emptyName = trashed("/home/u/b.txt", kBin + "b.txt");
  emptyName.name.clear();
  Sacrifice noEntry = trashed("/home/u/old.txt", kBin + "old.txt", std::nullopt);
  Sacrifice laterSecond =
      trashed("/home/u/c.txt", kBin + "c.txt", BinEntry{2049, 78, "2024-05-06T07:08:10"});
  const QByteArray longName(300, 'n');  // a name over 127 bytes takes a longer length
  const QList<Sacrifice> records = {
      trashed("/home/u/a.txt", kBin + "a.txt"),
      renamed,
      ownName,
      emptyName,
      noEntry,
      laterSecond,
      trashed("/home/u/lat\xe9n\n.txt", kBin + "lat\xe9n\n.txt"),  // not UTF-8, a newline
      trashed("/top.txt", kBin + "top.txt"),                       // straight below the root
      trashed("/home/u/" + longName, kBin + longName.left(250) + ".2"),
      trashed("/media/usb/x", "/media/usb/.Trash-1000/files/x",
              BinEntry{2065, 5, "2024-05-06T07:08:11"}),
  };
  RestorableRecords kept;
  for (const Sacrifice& r : records) kept.append(r);
  // Squeezing comes before reading back, so the comparison also covers what it does to the stored
  // records.
  kept.squeeze();
  // Stops at a wrong count, since the loop below uses one index for both lists.
  ASSERT_EQ(kept.size(), records.size());
  const QList<Sacrifice> back = kept.toList();
  for (qsizetype i = 0; i < records.size(); ++i) {
    EXPECT_EQ(back[i], records[i]) << "record " << i << ": " << records[i].name.toStdString();
  }
}

// Each append must leave the store empty: the first record is already put back, the second lost
// its location in the bin, the third was dissolved and has none.
TEST(RestorableRecords, TakesOnlyWhatPutBackCanActOn) {
  Sacrifice restored = trashed("/home/u/a.txt", kBin + "a.txt");
  restored.restored = 7.1e8;
  Sacrifice noLocation = trashed("/home/u/b.txt", kBin + "b.txt");
  noLocation.trashed.reset();
  RestorableRecords kept;
  kept.append(restored);
  kept.append(noLocation);
  kept.append(Sacrifice::make(FileUrl::fromPath("/home/u/c.txt"), 1, DisposeMode::dissolve, 7e8,
                              std::nullopt));
  EXPECT_TRUE(kept.isEmpty());
}
