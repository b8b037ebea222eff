/*
 * Checks how one record of a discarded file, and the tally of one day, turn into JSON and back.
 * Tests start from a minimal valid JSON text or a record built in code, change something, then
 * decode it and look at the fields or encode it and look at the members. Decoding refuses a record
 * when a member it knows has the wrong form, but ignores unknown members and takes null for an
 * optional one as absent. The last tests cover whole lists of days and records, where a bad record
 * is skipped and the others are kept.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <limits>

#include "common/FileUrl.h"
#include "records/DayTally.h"
#include "records/LedgerFormat.h"
#include "records/Sacrifice.h"

using namespace emberpot;

namespace {

// Upper case, with hyphens and without braces, is the form toJson writes. Tests that alter the id
// by text replacement rely on this spelling.
const char* kId = "0F8C9B2A-1D3E-4F50-8A6B-7C8D9E0F1A2B";

// The error check tells a slip in a test's own JSON from a record that is refused. Without it,
// broken text would become an empty object, and a test expecting refusal would pass for the wrong
// reason.
QJsonObject parse(const QByteArray& text) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text.constData();
  return doc.object();
}

// Through the compact text and back, as the ledger stores records.
std::optional<Sacrifice> throughText(const Sacrifice& s) {
  // Going through text is what exposes lost digits; passing the QJsonObject straight on would hide
  // them.
  const QByteArray text = QJsonDocument(s.toJson()).toJson(QJsonDocument::Compact);
  return Sacrifice::fromJson(QJsonDocument::fromJson(text).object());
}

// extra goes in before the closing brace, so it must bring its own leading comma. The 12 and the
// date each occur once, which lets tests swap them by plain replacement.
QByteArray required(const QByteArray& extra = {}) {
  return R"({"id":")" + QByteArray(kId) +
         R"(","name":"a.txt","bytes":12,"mode":"bin","date":700000000)" + extra + "}";
}

// Each call gives a new id, while the other fields are the same.
Sacrifice binRecord() {
  return Sacrifice::make(FileUrl::fromPath("/home/u/a.txt"), 12, DisposeMode::bin, 7e8,
                         FileUrl::fromPath("/home/u/.local/share/Trash/files/a.txt"),
                         BinEntry{2049, 1234567, "2024-05-06T07:08:09"});
}

}  // namespace

TEST(Sacrifice, RequiredMembersOnly) {
  const auto s = Sacrifice::fromJson(parse(required()));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->id, QUuid::fromString(QLatin1String(kId)));
  EXPECT_EQ(s->name, "a.txt");
  EXPECT_EQ(s->bytes, 12);
  EXPECT_EQ(s->mode, DisposeMode::bin);
  EXPECT_EQ(s->date, 700000000.0);
  EXPECT_FALSE(s->original || s->trashed || s->restored || s->lost || s->deleted);
  EXPECT_FALSE(s->canRestore());
}

TEST(Sacrifice, CanRestore) {
  const QByteArray where = R"(,"original":"/a","trashed":"/t/a")";
  // For restored and deleted, presence is what counts: a time of 0 is a value and rules restoring
  // out, while null equals absence. For lost the value itself counts, so false changes nothing.
  struct Case {
    const char* what;
    QByteArray json;
    bool restorable;
  } cases[] = {
      {"in the Bin", required(where), true},
      {"lost false", required(where + R"(,"lost":false)"), true},
      {"lost true", required(where + R"(,"lost":true)"), false},
      {"restored at 0", required(where + R"(,"restored":0)"), false},
      {"deleted at 0", required(where + R"(,"deleted":0)"), false},
      {"null outcomes", required(where + R"(,"restored":null,"lost":null,"deleted":null)"), true},
      {"no trashed", required(R"(,"original":"/a")"), false},
      {"trashed null", required(R"(,"original":"/a","trashed":null)"), false},
      {"no original", required(R"(,"trashed":"/t/a")"), false},
  };
  for (const Case& c : cases) {
    const auto s = Sacrifice::fromJson(parse(c.json));
    ASSERT_TRUE(s) << c.what;
    EXPECT_EQ(s->canRestore(), c.restorable) << c.what;
  }
  QByteArray dissolved = required(where);
  // Both locations are present here, so the refusal comes from the mode alone.
  dissolved.replace(R"("mode":"bin")", R"("mode":"dissolve")");
  const auto s = Sacrifice::fromJson(parse(dissolved));
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->canRestore());
}

TEST(Sacrifice, WritesExactlyThePresentMembers) {
  const Sacrifice bin = binRecord();
  // QJsonObject keeps its keys sorted, so the expected lists are alphabetical, not in the order of
  // writing.
  EXPECT_EQ(bin.toJson().keys(), QStringList({"binEntry", "bytes", "date", "id", "mode", "name",
                                              "original", "trashed"}));
  EXPECT_EQ(bin.toJson().value("binEntry").toObject(),
            parse(R"({"device":2049,"inode":1234567,"deletionDate":"2024-05-06T07:08:09"})"));
  // make is given the original path, yet the record writes none: without a location in the Bin the
  // original is not kept either.
  const Sacrifice dissolved =
      Sacrifice::make(FileUrl::fromPath("/home/u/a.txt"), 12, DisposeMode::dissolve, 7e8, {});
  EXPECT_EQ(dissolved.toJson().keys(), QStringList({"bytes", "date", "id", "mode", "name"}));
  EXPECT_EQ(dissolved.toJson().value("mode").toString(), "dissolve");

  Sacrifice done = bin;
  done.restored = 1.0;
  done.lost = true;
  done.deleted = 2.0;
  const QJsonObject o = done.toJson();
  EXPECT_EQ(o.size(), 11);
  EXPECT_EQ(o.value("lost"), QJsonValue(true));
  EXPECT_EQ(o.value("original").toString(), "/home/u/a.txt");
  EXPECT_EQ(o.value("trashed").toString(), "/home/u/.local/share/Trash/files/a.txt");
}

TEST(Sacrifice, MakeForTheRecordsSlot) {
  const Sacrifice a = binRecord();
  EXPECT_EQ(a.name, "a.txt");
  EXPECT_EQ(a.original, FileUrl::fromPath("/home/u/a.txt"));
  EXPECT_TRUE(a.canRestore());
  EXPECT_FALSE(a.id.isNull());
  EXPECT_NE(a.id, binRecord().id);

  EXPECT_EQ(a.binEntry, (BinEntry{2049, 1234567, "2024-05-06T07:08:09"}));

  // Moved to the Bin, but the platform did not say where: not restorable.
  const Sacrifice unknown =
      Sacrifice::make(FileUrl::fromPath("/home/u/dir/"), 4096, DisposeMode::bin, 7e8, {},
                      BinEntry{1, 2, "2024-05-06T07:08:09"});
  // The name is taken from the path before make drops the location, and the trailing slash does
  // not leave it empty. The bin entry is dropped too, although it was passed in.
  EXPECT_EQ(unknown.name, "dir");
  EXPECT_FALSE(unknown.original || unknown.trashed || unknown.binEntry);
  EXPECT_FALSE(unknown.canRestore());
}

TEST(Sacrifice, BinEntrySurvivesExactlyAndOlderRecordsLoadWithout) {
  // Device and inode numbers use all 64 bits; an inode above 2^63 is kept as its bit pattern.
  const BinEntry entries[] = {
      {0, 0, "2024-05-06T07:08:09"},
      {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), "20040831T22:32:08"},
      {(qint64(1) << 53) + 1, -1, "1999-12-31T23:59:59"}};
  for (const BinEntry& e : entries) {
    Sacrifice s = binRecord();
    s.binEntry = e;
    const auto back = throughText(s);
    ASSERT_TRUE(back) << e.deletionDate.constData();
    EXPECT_EQ(back->binEntry, e);
  }
  // Written by an older version: still restorable, with nothing to compare the entry against.
  const auto old =
      Sacrifice::fromJson(parse(required(R"(,"original":"/a","trashed":"/t/files/a")")));
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->binEntry.has_value());
  EXPECT_TRUE(old->canRestore());
  // Members a later version may add inside it are ignored.
  const auto later = Sacrifice::fromJson(parse(required(
      R"(,"binEntry":{"device":1,"inode":2,"deletionDate":"2024-05-06T07:08:09","more":true})")));
  ASSERT_TRUE(later);
  EXPECT_EQ(later->binEntry, (BinEntry{1, 2, "2024-05-06T07:08:09"}));
}

TEST(Sacrifice, IdAcceptedInEitherCaseWrittenUpperCase) {
  QByteArray lower = required();
  lower.replace(kId, QByteArray(kId).toLower());
  const auto s = Sacrifice::fromJson(parse(lower));
  ASSERT_TRUE(s);
  // The comparison is on text, because as QUuid values the two spellings are equal and the change
  // of case would not show.
  EXPECT_EQ(s->toJson().value("id").toString(), QLatin1String(kId));
}

TEST(Sacrifice, NumbersSurviveExactly) {
  // Negative, tiny and fractional dates, and the thirds made below, can need 17 significant
  // digits. Printing fewer would give back a neighbouring double and fail the exact comparison.
  const Date dates[] = {700000000.123456789, 0.1, -1.5, 1e-7, 1234.5e6, 0};
  for (const Date d : dates) {
    Sacrifice s = binRecord();
    s.date = d;
    s.restored = d + 0.25;
    s.deleted = d / 3;
    const auto back = throughText(s);
    ASSERT_TRUE(back) << d;
    EXPECT_EQ(*back, s) << d;
  }
  const qint64 sizes[] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                          (qint64(1) << 53) + 1, 0};
  for (const qint64 n : sizes) {
    Sacrifice s = binRecord();
    s.bytes = n;
    const auto back = throughText(s);
    ASSERT_TRUE(back) << n;
    EXPECT_EQ(back->bytes, n);
  }
  // The only 12 in the text is the byte size. Its replacement is 2^63 - 1, which a double would
  // round up to 2^63, one more than fits.
  const auto big = Sacrifice::fromJson(parse(required().replace("12", "9223372036854775807")));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->bytes, std::numeric_limits<qint64>::max());
}

TEST(Sacrifice, LocationsKeepRawBytes) {
  // A path in valid UTF-8 is written as it is, even with a line break or a literal %41, which must
  // not turn into A. Bytes such as E9 or FF here are not valid UTF-8 and a JSON string cannot hold
  // them, so those paths become file URLs. A path starts with a slash and a URL with its scheme,
  // so file:odd inside a path is not mistaken for one.
  struct Case {
    QByteArray path;
    bool writtenAsPath;
  } cases[] = {
      {"/home/u/plain.txt", true},     {"/home/u/we ird %41.txt", true},
      {"/home/u/new\nline", true},     {"/home/u/caf\xc3\xa9 \xf0\x9f\x94\xa5", true},
      {"/home/u/lat\xe9n.txt", false}, {"/home/u/\xff\xfe/x", false},
      {"/home/u/file:odd", true},
  };
  for (const Case& c : cases) {
    Sacrifice s = binRecord();
    s.original = FileUrl::fromPath(c.path);
    const QString written = s.toJson().value("original").toString();
    if (c.writtenAsPath) {
      EXPECT_EQ(written.toUtf8(), c.path);
    } else {
      EXPECT_TRUE(written.startsWith("file:///")) << written.toStdString();
    }
    const auto back = throughText(s);
    ASSERT_TRUE(back) << c.path.constData();
    EXPECT_EQ(FileUrl::path(*back->original), c.path);
    EXPECT_EQ(*back, s);
  }
  // A file URL written by hand reads as the same location.
  const auto s = Sacrifice::fromJson(parse(required(R"(,"original":"file:///a/b%20c")")));
  ASSERT_TRUE(s);
  // In a URL the escape is decoded, so %20 is a space, unlike %41 in a plain path.
  EXPECT_EQ(FileUrl::path(*s->original), "/a/b c");
}

TEST(Sacrifice, UnknownAndNullMembers) {
  const auto s = Sacrifice::fromJson(
      parse(required(R"(,"colour":"red","extra":{"x":[1,2]},"original":null,"lost":null)")));
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->original || s->lost);
  // Unknown members are not carried along, so reading a record and writing it again loses them.
  EXPECT_EQ(s->toJson().keys(), QStringList({"bytes", "date", "id", "mode", "name"}));
}

TEST(Sacrifice, RejectsInvalidRecords) {
  // Each case replaces from by to in the minimal record. Where to begins with 700000000, the date
  // stays and one more member follows it: a wrong value in an optional member must refuse the
  // whole record, not just leave that member out. 9223372036854775808 is 2^63, the first size that
  // no longer fits.
  struct Case {
    const char* what;
    QByteArray from;
    QByteArray to;
  } cases[] = {
      {"id missing", R"("id":")" + QByteArray(kId) + R"(",)", ""},
      {"name missing", R"("name":"a.txt",)", ""},
      {"bytes missing", R"("bytes":12,)", ""},
      {"mode missing", R"("mode":"bin",)", ""},
      {"date missing", R"(,"date":700000000)", ""},
      {"id null", QByteArray(R"(")") + kId + R"(")", "null"},
      {"id with braces", kId, "{" + QByteArray(kId) + "}"},
      {"id without hyphens", kId, QByteArray(kId).replace("-", "")},
      {"id not hexadecimal", "0F8C9B2A", "0F8C9B2G"},
      {"id a number", QByteArray(R"(")") + kId + R"(")", "7"},
      {"name a number", R"("a.txt")", "5"},
      {"mode capitalised", R"("bin")", R"("Bin")"},
      {"mode unknown", R"("bin")", R"("burn")"},
      {"bytes fractional", R"("bytes":12)", R"("bytes":12.5)"},
      {"bytes beyond 64 bits", R"("bytes":12)", R"("bytes":9223372036854775808)"},
      {"bytes far beyond", R"("bytes":12)", R"("bytes":1e30)"},
      {"bytes a string", R"("bytes":12)", R"("bytes":"12")"},
      {"date a string", "700000000", R"("2023-03-08T00:00:00Z")"},
      {"date null", "700000000", "null"},
      {"lost not a boolean", "700000000", R"(700000000,"lost":1)"},
      {"restored a string", "700000000", R"(700000000,"restored":"now")"},
      {"deleted a boolean", "700000000", R"(700000000,"deleted":true)"},
      {"original a number", "700000000", R"(700000000,"original":5)"},
      {"original relative", "700000000", R"(700000000,"original":"a/b")"},
      {"trashed not a file URL", "700000000", R"(700000000,"trashed":"http://x/a")"},
      {"binEntry not an object", "700000000", R"(700000000,"binEntry":[1,2])"},
      {"binEntry without device", "700000000",
       R"(700000000,"binEntry":{"inode":2,"deletionDate":"d"})"},
      {"binEntry without inode", "700000000",
       R"(700000000,"binEntry":{"device":1,"deletionDate":"d"})"},
      {"binEntry without date", "700000000", R"(700000000,"binEntry":{"device":1,"inode":2})"},
      {"binEntry empty date", "700000000",
       R"(700000000,"binEntry":{"device":1,"inode":2,"deletionDate":""})"},
      {"binEntry inode fractional", "700000000",
       R"(700000000,"binEntry":{"device":1,"inode":2.5,"deletionDate":"d"})"},
      {"binEntry device a string", "700000000",
       R"(700000000,"binEntry":{"device":"1","inode":2,"deletionDate":"d"})"},
  };
  for (const Case& c : cases) {
    QByteArray json = required();
    // replace does nothing when from is missing, so this check points at a mistake in the table
    // instead of at the decoder.
    ASSERT_TRUE(json.contains(c.from)) << c.what;
    json.replace(c.from, c.to);
    EXPECT_FALSE(Sacrifice::fromJson(parse(json))) << c.what << ": " << json.constData();
  }
  // Values that are not objects are refused too, so list elements can be handed over without
  // checking their type first.
  EXPECT_FALSE(Sacrifice::fromJson(QJsonValue(QJsonArray())));
  EXPECT_FALSE(Sacrifice::fromJson(QJsonValue(QStringLiteral("x"))));
}

TEST(DayTally, JsonForm) {
  const DayTally t{3, std::numeric_limits<qint64>::max()};
  EXPECT_EQ(t.toJson().keys(), QStringList({"bytes", "count"}));
  const QByteArray text = QJsonDocument(QJsonArray{t.toJson()}).toJson(QJsonDocument::Compact);
  EXPECT_EQ(DayTally::fromJson(QJsonDocument::fromJson(text).array().at(0)), t);

  // Both numbers are required, must be whole and must fit in 64 bits; 1e19 is above the limit of
  // about 9.22e18.
  const char* bad[] = {R"({"count":1})",
                       R"({"bytes":1})",
                       R"({"count":1.5,"bytes":1})",
                       R"({"count":1,"bytes":"1"})",
                       R"({"count":null,"bytes":1})",
                       R"({"count":1,"bytes":1e19})"};
  for (const char* json : bad) EXPECT_FALSE(DayTally::fromJson(parse(json))) << json;
  EXPECT_FALSE(DayTally::fromJson(QJsonValue(3)));
  EXPECT_EQ(DayTally::fromJson(parse(R"({"count":2,"bytes":5,"more":1})")), (DayTally{2, 5}));
}

TEST(LedgerFormat, DaysAsFlatPairs) {
  const DayMap days{{700000000.0, {1, 2}}, {699913600.5, {3, std::numeric_limits<qint64>::max()}}};
  const QByteArray text = LedgerFormat::encodeDays(days);
  EXPECT_FALSE(text.contains('\n'));
  const QJsonArray array = QJsonDocument::fromJson(text).array();
  // Two days give four elements: key, tally, key, tally. Keys of a JSON object can only be
  // strings, so the flat array lets day keys stay numbers.
  ASSERT_EQ(array.size(), 4);
  EXPECT_TRUE(array.at(0).isDouble());
  EXPECT_TRUE(array.at(1).isObject());
  EXPECT_EQ(LedgerFormat::decodeDays(text), days);

  // Any order; the later of two equal keys wins.
  const auto read = LedgerFormat::decodeDays(
      R"([5,{"count":1,"bytes":1},-3.5,{"count":2,"bytes":2},5,{"count":9,"bytes":9}])");
  ASSERT_TRUE(read);
  // The second tally for 5 replaces the first and is not added to it. A key may be negative and
  // fractional, as -3.5 shows.
  EXPECT_EQ(*read, (DayMap{{-3.5, {2, 2}}, {5, {9, 9}}}));
  EXPECT_EQ(LedgerFormat::decodeDays("[]"), DayMap());

  const char* bad[] = {"", "garbage", R"({"5":{"count":1,"bytes":1}})",
                       R"([5,{"count":1,"bytes":1}],)"};
  for (const char* json : bad) EXPECT_FALSE(LedgerFormat::decodeDays(json)) << json;
}

TEST(LedgerFormat, RecentSkipsABadRecord) {
  const QList<Sacrifice> list{binRecord(), binRecord()};
  const QByteArray text = LedgerFormat::encodeRecent(list);
  EXPECT_EQ(LedgerFormat::decodeRecent(text), list);
  QByteArray oneBad = text;
  const QByteArray mode = R"("mode":"bin")";
  // The last match lies in the second record, so the first is the one that remains.
  oneBad.replace(oneBad.lastIndexOf(mode), mode.size(), R"("mode":"burn")");
  EXPECT_EQ(LedgerFormat::decodeRecent(oneBad), list.mid(0, 1));
  // Text that is not an array gives no value, whereas an array gives a list even when it is empty
  // or has no usable entry.
  EXPECT_FALSE(LedgerFormat::decodeRecent("{}"));
  EXPECT_EQ(LedgerFormat::decodeRecent("[1]"), QList<Sacrifice>());
  EXPECT_EQ(LedgerFormat::decodeRecent("[]"), QList<Sacrifice>());
}
