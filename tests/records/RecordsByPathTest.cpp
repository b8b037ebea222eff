// Which records putting back by path acts on: the newest restorable one of the path itself and,
// for a folder, of each item from inside it; names compared as bytes.
#include <gtest/gtest.h>

#include "common/FileUrl.h"
#include "records/RecordsByPath.h"

using namespace emberpot;

namespace {

Sacrifice record(const QByteArray& path, Date date, bool restored = false) {
  Sacrifice s = Sacrifice::make(FileUrl::fromPath(path), 1, DisposeMode::bin, date,
                                FileUrl::fromPath("/home/me/.local/share/Trash/files/x"));
  if (restored) s.restored = date + 1;
  return s;
}

TEST(RecordsByPath, ChoosesTheNewestRestorableRecordOfEachPath) {
  const QList<Sacrifice> records =
      {
          record("/w/a", 10),       record("/w/a", 30),
          record("/w/a", 40, true),  // the put-back one is skipped
          record("/w/ab", 50),      record("/w/d/x", 20),
          record("/w/d/y/z", 25),   record("/w/\xE9\n", 5),
      };
  const struct {
    const char* what;
    QList<QByteArray> paths;
    QList<Date> dates;  // of the chosen records, newest first
    QList<QByteArray> unmatched;
  } cases[] = {
      {"a file: its newest restorable record", {"/w/a"}, {30}, {}},
      {"not a prefix of a longer name", {"/w/a/"}, {30}, {}},
      {"a folder: each item inside it", {"/w/d"}, {25, 20}, {}},
      {"a folder and an item of it, each once", {"/w/d/x", "/w/d"}, {25, 20}, {}},
      {"bytes that are not UTF-8", {"/w/\xE9\n"}, {5}, {}},
      {"nothing of it", {"/w/none", "/w/a"}, {30}, {"/w/none"}},
      {"the whole folder, with its slash", {"/w/"}, {50, 30, 25, 20, 5}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordsByPath::Selection chosen = RecordsByPath::select(records, c.paths);
    QList<Date> dates;
    for (const Sacrifice& s : chosen.records) dates.append(s.date);
    EXPECT_EQ(dates, c.dates);
    EXPECT_EQ(chosen.unmatched, c.unmatched);
  }
  const QList<Sacrifice> onlyBack = {record("/w/a", 40, true)};
  EXPECT_EQ(RecordsByPath::select(onlyBack, {"/w/a"}).unmatched, QList<QByteArray>{"/w/a"});
}

}  // namespace
