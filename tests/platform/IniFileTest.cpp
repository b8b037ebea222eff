// The settings file must stay readable by QSettings and read what QSettings wrote, value for
// value; QSettings itself is the reference here.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/linux/IniFile.h"
#include "platform/linux/SettingsDefaults.h"

using namespace emberpot;

namespace {

// Byte literals with NULs in them.
template <size_t N>
QByteArray bytes(const char (&s)[N]) {
  // N includes the literal's closing NUL, so N - 1 drops it, while the explicit length keeps NULs
  // inside: bytes("a\0b") has N = 4 and gives 3 bytes.
  return QByteArray(s, N - 1);
}

template <size_t N>
QString text(const char16_t (&s)[N]) {
  // The length is in UTF-16 code units, so a character outside the basic plane counts as two.
  return QString::fromUtf16(s, N - 1);
}

QByteArray allBytes() {
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes += char(i);
  return bytes;
}

// Starts at 1 because NUL has cases of its own, and ends at U+00FF, which makes 255 characters.
QString allLatin1() {
  QString s;
  for (char16_t c = 1; c < 256; ++c) s += QChar(c);
  return s;
}

// One entry to write and read back. The type held in value decides which setter and getter of
// SettingsDefaults are used, so a new entry must hold one of the four types listed there.
struct Value {
  const char* what;
  QString key;
  QVariant value;  // QString, QByteArray, qlonglong or bool
};

// The keys must stay unique, since a test compares the length of this list with the number of keys
// in the file. Some literals are split in two so that an escape can't swallow the digits after it:
// "\0" joined to "12f" would be read as \012, a newline, followed by "f". The integer "beyond a
// double" is 2^53 + 1, which a double would round to its neighbour, so a detour through floating
// point would show.
QList<Value> awkwardValues() {
  using namespace Qt::StringLiterals;
  return {
      {"empty string", "s.empty", QString()},
      {"plain", "s.plain", u"dissolve"_s},
      {"newline", "s.newline", u"one\ntwo"_s},
      {"CR and CRLF", "s.cr", u"a\rb\r\nc"_s},
      {"tab", "s.tab", u"\tx\ty\t"_s},
      {"quotes", "s.quotes", u"say \"hi\" \""_s},
      {"backslashes", "s.backslash", u"C:\\dir\\ \\x41 \\"_s},
      {"commas", "s.comma", u"a, b,c"_s},
      {"lone comma", "s.lonecomma", u","_s},
      {"semicolons", "s.semicolon", u"a;b ;c"_s},
      {"equals", "s.equals", u"a=b=="_s},
      {"leading and trailing spaces", "s.spaces", u"  both  "_s},
      {"only spaces", "s.onlyspaces", u"   "_s},
      {"leading @", "s.at", u"@foo"_s},
      {"leading @@", "s.atat", u"@@foo"_s},
      {"looks like bytes", "s.fakebytes", u"@ByteArray(abc)"_s},
      {"looks like a variant", "s.fakevariant", u"@Variant(\\0\\0)"_s},
      {"looks like invalid", "s.fakeinvalid", u"@Invalid()"_s},
      {"NUL inside, then digits", "s.nul",
       text(u"a\0"
            "12f")},
      {"only NUL", "s.onlynul", QString(QChar(0))},
      {"control characters then hex digits", "s.control",
       text(u"\x01"
            "a\x1f"
            "9\x7f"
            "F")},
      {"every Latin-1 character", "s.latin1", allLatin1()},
      {"non-ASCII", "s.unicode", u"äöü € 漢字 🔥 \u200b"_s},
      {"brackets", "s.bracket", u"[General]"_s},
      {"text true", "s.true", u"true"_s},
      {"empty bytes", "d.empty", QByteArray()},
      {"every byte", "d.all", allBytes()},
      {"every byte, backwards", "d.reverse",
       [] {
         QByteArray b = allBytes();
         std::reverse(b.begin(), b.end());
         return b;
       }()},
      {"bytes then hex digits", "d.hexafter",
       bytes("\x01"
             "a\x80"
             "f\0"
             "7")},
      {"ledger-like JSON", "ledger.recent", bytes("[{\"a\":\"b=c\\n\", \"d\": [1,2]}]; x\0\xff")},
      {"bytes with a closing parenthesis", "d.paren", QByteArray(") ( ))")},
      {"bytes with spaces at the ends", "d.spaces", QByteArray("  x  ")},
      {"zero", "i.zero", qlonglong(0)},
      {"negative", "i.negative", qlonglong(-1)},
      {"qint64 min", "i.min", qlonglong(std::numeric_limits<qint64>::min())},
      {"qint64 max", "i.max", qlonglong(std::numeric_limits<qint64>::max())},
      {"beyond a double", "i.big", qlonglong(9007199254740993LL)},
      {"true", "b.true", true},
      {"false", "b.false", false},
      // Keys as awkward as the values.
      {"key with spaces", "key with spaces", u"v"_s},
      {"key with non-ASCII", "schlüssel €🔥", u"v"_s},
      {"key with ; = % # [ ]", "k;=%#[]", u"v"_s},
      {"key with a backslash", "back\\slash", u"v"_s},
      {"key in a group", "group/inner", u"v"_s},
      {"key in nested groups", "a/b/c", u"v"_s},
      {"key in a group named General", "General/x", u"v"_s},
      {"key with uppercase", "UPPER.lower", u"v"_s},
  };
}

// QSettings reads every INI value as text, bytes or a list.
QVariant asQSettingsReadsIt(const QVariant& v) {
  // The file has no marker for numbers or truth values, so -1 is expected back as the text "-1"
  // and true as "true". Text and bytes keep their type.
  if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool) return v.toString();
  return v;
}

// Only the type of like matters here, not its value: it picks the getter. A key that is missing or
// can't be read as that type gives nullopt, which equals no QVariant, so the caller's comparison
// fails instead of passing on a default.
std::optional<QVariant> readThrough(const SettingsDefaults& d, const QVariant& like,
                                    const QString& key) {
  switch (like.typeId()) {
    case QMetaType::QString:
      if (auto s = d.string(key)) return *s;
      break;
    case QMetaType::QByteArray:
      if (auto b = d.data(key)) return *b;
      break;
    case QMetaType::LongLong:
      if (auto i = d.integer(key)) return qlonglong(*i);
      break;
    case QMetaType::Bool:
      if (auto b = d.boolean(key)) return *b;
      break;
  }
  return std::nullopt;
}

// The counterpart of readThrough, choosing the setter by the same types. A type without a case
// would write nothing, and a failed ASSERT leaves only this helper, so the caller goes on with the
// next value.
void write(SettingsDefaults& d, const Value& v) {
  switch (v.value.typeId()) {
    case QMetaType::QString:
      ASSERT_TRUE(d.setString(v.key, v.value.toString()));
      break;
    case QMetaType::QByteArray:
      ASSERT_TRUE(d.setData(v.key, v.value.toByteArray()));
      break;
    case QMetaType::LongLong:
      ASSERT_TRUE(d.setInteger(v.key, v.value.toLongLong()));
      break;
    case QMetaType::Bool:
      ASSERT_TRUE(d.setBoolean(v.key, v.value.toBool()));
      break;
  }
}

}  // namespace

TEST(IniFileCompatibility, QSettingsReadsWhatWeWrite) {
  QTemporaryDir dir;
  const QString file = dir.filePath("ours.conf");
  {
    // The inner scope ends both objects before QSettings opens the file. The batch is declared
    // after d, so it is destroyed first, while d still exists.
    SettingsDefaults d(file);
    DefaultsBatch batch(d);
    for (const Value& v : awkwardValues()) write(d, v);
  }
  QSettings theirs(file, QSettings::IniFormat);
  ASSERT_EQ(theirs.status(), QSettings::NoError);
  // A fresh object has to take its values from the file, so this also checks our own round trip
  // and not just what the writer held in memory.
  SettingsDefaults reopened(file);
  for (const Value& v : awkwardValues()) {
    SCOPED_TRACE(v.what);
    const QVariant read = theirs.value(v.key);
    EXPECT_EQ(read.typeId(), asQSettingsReadsIt(v.value).typeId());
    EXPECT_EQ(read, asQSettingsReadsIt(v.value));
    // "s.empty" holds a null QString. Qt treats null and empty strings as equal, so either one
    // passes.
    EXPECT_EQ(readThrough(reopened, v.value, v.key), v.value);
  }
  // Catches stray keys, for example a value whose line break was not escaped and whose second half
  // became an entry of its own.
  EXPECT_EQ(theirs.allKeys().size(), awkwardValues().size());
}

TEST(IniFileCompatibility, WeReadWhatQSettingsWrites) {
  QTemporaryDir dir;
  const QString file = dir.filePath("theirs.conf");
  {
    QSettings theirs(file, QSettings::IniFormat);
    for (const Value& v : awkwardValues()) theirs.setValue(v.key, v.value);
    // setValue only changes memory. Syncing forces the write, so that the status checked next also
    // covers errors in writing the file.
    theirs.sync();
    ASSERT_EQ(theirs.status(), QSettings::NoError);
  }
  SettingsDefaults ours(file);
  for (const Value& v : awkwardValues()) {
    SCOPED_TRACE(v.what);
    EXPECT_TRUE(ours.contains(v.key));
    EXPECT_EQ(readThrough(ours, v.value, v.key), v.value);
  }
}

// Random mixes of the characters that need care, where the fixed cases above might miss a pair
// that only goes wrong next to each other (a digit after an escape, a space before a quote).
TEST(IniFileCompatibility, RandomAwkwardValuesRoundTripBothWays) {
  // The last character but one takes two code units, a high and a low surrogate, and each can be
  // drawn by its own index. The leading NUL survives because text() passes the length along.
  const QString alphabet = text(
      u"\0\x01\x1f\x7f 09afAFx\t\n\r\"\\;,=@()[]%\u00e9\u20ac"
      u"\U0001F525\u00ff");
  const QByteArray byteAlphabet = bytes("\0\x01\x1f\x7f\x80\xff 09afAFx\t\n\r\"\\;,=@()");
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  QRandomGenerator random(20240501);
  QList<Value> values;
  for (int i = 0; i < 300; ++i) {
    QString s;
    QByteArray b;
    // bounded(12) gives 0 to 11, so empty values turn up as well.
    for (int n = int(random.bounded(12)); n > 0; --n) {
      const qsizetype at = random.bounded(alphabet.size());
      // Keep surrogate pairs whole.
      if (alphabet[at].isLowSurrogate())
        s += alphabet.mid(at - 1, 2);
      else if (alphabet[at].isHighSurrogate())
        s += alphabet.mid(at, 2);
      else
        s += alphabet[at];
      // One byte is added per pass, while the string grows by two code units when a surrogate pair
      // is drawn, so the two may differ in length.
      b += byteAlphabet[random.bounded(byteAlphabet.size())];
    }
    // The index makes each key unique, as in "s.0" and "d.0"; a repeated key would overwrite an
    // earlier value and fail its comparison.
    values += {"random string", QStringLiteral("s.%1").arg(i), s};
    values += {"random bytes", QStringLiteral("d.%1").arg(i), b};
  }
  QTemporaryDir dir;
  const QString ours = dir.filePath("ours.conf");
  const QString theirs = dir.filePath("theirs.conf");
  {
    // Both writers go out of scope before the files are read. QSettings saves pending changes in
    // its destructor, so no sync is needed here.
    SettingsDefaults d(ours);
    DefaultsBatch batch(d);
    for (const Value& v : values) write(d, v);
    QSettings q(theirs, QSettings::IniFormat);
    for (const Value& v : values) q.setValue(v.key, v.value);
  }
  // The readers are crossed: each side reads the file that the other one wrote. Strings and bytes
  // keep their type in the file, so no conversion is needed before comparing.
  QSettings readByThem(ours, QSettings::IniFormat);
  const SettingsDefaults readByUs(theirs);
  for (const Value& v : values) {
    EXPECT_EQ(readByThem.value(v.key), v.value) << v.key.toStdString();
    EXPECT_EQ(readThrough(readByUs, v.value, v.key), v.value) << v.key.toStdString();
  }
}

// What QSettings leaves in a file besides our keys (other groups, lists, @Rect, @Variant and
// @DateTime values) survives our writes, line for line.
TEST(IniFileCompatibility, OtherKeysAndGroupsSurviveOurWrites) {
  QTemporaryDir dir;
  const QString file = dir.filePath("mixed.conf");
  const QList<std::pair<QString, QVariant>> foreign = {
      {"otherTool.option", QStringLiteral("on, off")},
      {"otherTool.list", QStringList{"a", "b c", "@d"}},
      {"Window/geometry", QRect(1, 2, 300, 400)},
      {"Window/state", QVariantMap{{"x", 1}}},
      {"Window/opened", QDateTime(QDate(2024, 5, 1), QTime(9, 30), Qt::UTC)},
      {"Other Tool/path", QStringLiteral("/home/someone/a b")},
      {"Other Tool/nested/deep", 42},
  };
  {
    QSettings theirs(file, QSettings::IniFormat);
    // One key of ours to change and one to remove, set along with the foreign keys. Having no
    // slash, both land in the General section, next to the otherTool entries that must not move.
    theirs.setValue("ledger.count", 3);
    for (const auto& [key, value] : foreign) theirs.setValue(key, value);
    theirs.setValue("settings.mode", "bin");
  }
  const QByteArray before = [&] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // An unreadable file also gives an empty array, so this stops the test before it compares
  // nothing with nothing.
  ASSERT_FALSE(before.isEmpty());
  {
    SettingsDefaults ours(file);
    EXPECT_TRUE(ours.setInteger("ledger.count", 4));
    EXPECT_TRUE(ours.setString("progression", "{}"));
    EXPECT_TRUE(ours.remove("settings.mode"));
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray after = f.readAll();
  // Every line but the ones we changed is still there, in the same order.
  QList<QByteArray> expected;
  // Blank lines between sections and the empty piece after the last newline take part too, so a
  // change in spacing also fails.
  for (const QByteArray& line : before.split('\n'))
    if (!line.startsWith("ledger.count=") && !line.startsWith("settings.mode=")) expected += line;
  QList<QByteArray> kept;
  // settings.mode is deliberately not filtered out here: if its line were still in the file, it
  // would appear in kept but not in expected. The filter skips progression instead, as that line
  // is new.
  for (const QByteArray& line : after.split('\n'))
    if (!line.startsWith("ledger.count=") && !line.startsWith("progression=")) kept += line;
  EXPECT_EQ(kept, expected) << after.toStdString();

  // A fresh path: QSettings caches what it read of a file by its name.
  const QString copy = dir.filePath("copy.conf");
  ASSERT_TRUE(QFile::copy(file, copy));
  QSettings theirs(copy, QSettings::IniFormat);
  for (const auto& [key, value] : foreign) {
    SCOPED_TRACE(key.toStdString());
    const QVariant read = theirs.value(key);
    // The number 42 is stored as bare text and comes back as a string, so it is compared as text.
    // The other types carry enough in the file to return as themselves.
    if (value.typeId() == QMetaType::Int)
      EXPECT_EQ(read.toString(), value.toString());
    else
      EXPECT_EQ(read, value);
  }
  EXPECT_EQ(theirs.value("ledger.count").toString(), "4");
  EXPECT_EQ(theirs.value("progression").toString(), "{}");
  EXPECT_FALSE(theirs.contains("settings.mode"));
}

// Files edited by hand: whatever QSettings makes of them, we make of them too, and after we add
// a key QSettings still reads the same values, plus ours.
TEST(IniFileCompatibility, HandEditedFilesReadAsQSettingsReadsThem) {
  // Each text is built from a plain literal and would stop at a raw NUL, which is why the @Variant
  // case spells its zeros as a backslash and a digit. No case may use the key "added", because the
  // test adds it later and expects exactly one key more.
  const struct {
    const char* what;
    QByteArray text;
  } cases[] = {
      {"comments", "; about\n[General]\nk=v ; trailing comment\n;k2=no\nk3=\"a;b\"\n"},
      {"spaces around", "  [ General ]  \n  k  =  v  \n"},
      {"lowercase general", "[general]\nk=1\n[GENERAL]\nj=2\n"},
      {"keys before any section", "k=1\n[Other]\nk=2\n"},
      {"a section given twice", "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n"},
      {"a key given twice", "k=1\nk=2\n[G]\nk=3\nk=4\n"},
      {"byte order mark", "\xef\xbb\xbf[General]\nk=v\n"},
      {"CRLF", "[General]\r\nk=v\r\nj=\"x\"\r\n"},
      {"CR only", "[General]\rk=v\rj=w\r"},
      {"quotes across lines", "k=\"one\ntwo\"\nj=3\n"},
      {"backslash continues a line", "k=one\\\ntwo\nj=3\n"},
      {"open quote at the end", "j=1\nk=\"abc, def"},
      {"open quote and newline at the end", "j=1\nk=\"abc\n"},
      {"lone backslash at the end", "j=1\nk=abc  \\"},
      {"backslash before the last newline", "j=1\nk=abc \\\n"},
      {"backslash before the last CR", "j=1\nk=abc \\\r"},
      {"backslash and CRLF at the end", "j=1\nk=abc\\\r\n"},
      {"open quote, backslash at the end", "j=1\nk=\"abc\\"},
      {"quoted backslash pair, CR at the end", "j=1\nk=\"abc\\\\\r"},
      {"hex escape at the end", "j=1\nk=\\x4"},
      {"octal escape then text", "k=\\101\\0x\\7"},
      {"unknown escapes", "k=\\q\\x\\zz"},
      {"list and quoted list items", "k=a, \"b, c\" ,d\nj=\"x\",\n"},
      {"empty values", "k=\nj=\"\"\nl= \n"},
      {"no equals sign", "[General]\njunk line\nk=v\n\xff\xfe garbage\n"},
      {"equals inside quotes in the key", "\"a=b\"=v\n"},
      {"escaped key", "%E9%U20AC\\sub=v\nk%2=x\nk%=y\n"},
      {"section without closing bracket", "[Broken\nk=v\n"},
      {"%General section", "[%General]\nk=v\n[%general]\nj=w\n"},
      {"value types",
       "r=@Rect(1 2 3 4)\ns=@Size(5 6)\np=@Point(7 8)\nbad=@Rect(1 2)\n"
       "i=@Invalid()\nv=@Variant(\\0\\0\\0\\x7f\\0\\0)\nat=@@x\nb=@ByteArray(\\xe9\xc3\xa9)\n"},
      {"trailing key backslash", "k\\ =v\nj=w\n"},
  };
  QTemporaryDir dir;
  // Goes up twice per case: the first uses hand0.conf and hand1.conf, the second hand2.conf and
  // hand3.conf. No name is used twice, so QSettings can't answer from what it cached for another
  // file.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = dir.filePath(QStringLiteral("hand%1.conf").arg(n++));
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.text);
    }
    // Opened only after the scope above has closed the file, since the written bytes may sit in a
    // buffer until then. It stays the reference for both our parser and the rewritten file.
    QSettings before(file, QSettings::IniFormat);
    IniFile ini = IniFile::parse(c.text);
    QStringList theirKeys = before.allKeys();
    QStringList ourKeys = ini.keys();
    // Sorted because only the set of keys is compared here, not the order in which either side
    // lists them.
    std::sort(theirKeys.begin(), theirKeys.end());
    std::sort(ourKeys.begin(), ourKeys.end());
    EXPECT_EQ(ourKeys, theirKeys);
    for (const QString& key : theirKeys)
      EXPECT_EQ(ini.value(key), before.value(key)) << key.toStdString();

    // Hardest for texts that end in an open quote or a backslash: written carelessly, the new
    // entry would be swallowed by the value before it.
    ini.setValue("added", QStringLiteral("ours"));
    const QString rewritten = dir.filePath(QStringLiteral("hand%1.conf").arg(n++));
    {
      QFile f(rewritten);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(ini.serialize());
    }
    QSettings after(rewritten, QSettings::IniFormat);
    for (const QString& key : theirKeys)
      EXPECT_EQ(after.value(key), before.value(key)) << key.toStdString() << "\n"
                                                     << ini.serialize().toStdString();
    EXPECT_EQ(after.value("added").toString(), "ours");
    // Exactly one key more: nothing was lost, doubled or split in two by the rewrite.
    EXPECT_EQ(after.allKeys().size(), theirKeys.size() + 1) << ini.serialize().toStdString();
  }
}

TEST(IniFile, RemovingAKeyRemovesTheKeysBelowIt) {
  // "%2F" in a section name decodes to a slash, so [a%2Fc] with d is the key "a/c/d". Removing "a"
  // takes "a", "a/b" and "a/c/d", but not "ab", which merely starts with the same letter.
  IniFile ini = IniFile::parse("a=1\nab=2\n[a]\nb=3\n[a%2Fc]\nd=4\n[b%2Fc]\ne=5\n");
  ASSERT_TRUE(ini.contains("a/c/d"));
  EXPECT_TRUE(ini.remove("a"));
  EXPECT_EQ(ini.keys(), (QStringList{"ab", "b/c/e"}));
  // Nothing at or below "a" is left, so a second removal reports false.
  EXPECT_FALSE(ini.remove("a"));
  // Sections left without keys lose their header too, and the slash in a remaining section's name
  // is written as a backslash.
  EXPECT_EQ(ini.serialize(), "[General]\nab=2\n\n[b\\c]\ne=5\n");
}

TEST(IniFile, LimitsOthersInFileOrderAndKeepsExemptKeys) {
  // Each "x.N=vvvv" entry costs its text and a line break: 9 bytes.
  IniFile ini = IniFile::parse(
      "x.1=vvvv\nown.a=1\nx.2=vvvv\nx.3=vvvvvvvvvvvvvvvvvvvv\nx.4=vvvv\n"
      "[G]\nx.5=vvvv\n");
  const auto own = [](const QString& key) { return key.startsWith("own."); };
  // The budget is inclusive: x.1, x.2 and x.4 cost 9 bytes each and fill the 27 exactly. The
  // exempt own.a costs nothing, and the result is the number of entries dropped, here x.3 and x.5.
  EXPECT_EQ(ini.limitOthers(own, 27), 2);
  // x.3 does not fit after x.1 and x.2; x.4 still does; x.5 no longer does.
  EXPECT_EQ(ini.keys(), (QStringList{"x.1", "own.a", "x.2", "x.4"}));
  // With no budget the three remaining others go, while the exempt key stays.
  EXPECT_EQ(ini.limitOthers(own, 0), 3);
  EXPECT_EQ(ini.keys(), QStringList{"own.a"});
  EXPECT_EQ(ini.serialize(), "[General]\nown.a=1\n");
}

// The file as another program left it, with what is ours from memory: theirs byte for byte and
// in their order, ours where they stand in it (else after their section's others), and ours that
// memory no longer has taken out.
TEST(IniFile, AdoptsOthersFromANewerFileAndKeepsOurOwn) {
  IniFile ini = IniFile::parse("own.a=1\nx.1=old\nown.gone=2\n[own]\nb=3\n[own%20new]\nc=4\n");
  // Gone from memory but still present in the newer file, so adopting must not bring it back.
  ASSERT_TRUE(ini.removeOne("own.gone"));
  ini.setValue("own.d", "5");
  // There is no dot in the prefix, so it also covers keys in groups: "own/b" and "own new/c" count
  // as ours.
  const auto own = [](const QString& key) { return key.startsWith("own"); };
  ini.adoptOthers(
      IniFile::parse("x.0 = \"a, b\"\nown.gone=on disk\nx.1=new\nown.a=9\n[Tool]\nk=v\n[own]\nb=7\n"
                     "own.elsewhere=8\n"),
      own);
  // x.1 takes the newer value, while own.a and b keep 1 and 3 from memory instead of the 9 and 7
  // on disk. own.elsewhere is ours by its prefix but unknown to memory, so it is dropped. The
  // quoted text of x.0 stays as it was written, and [own%20new], which the newer file lacks, goes
  // at the end.
  EXPECT_EQ(ini.serialize(),
            "[General]\nx.0= \"a, "
            "b\"\nx.1=new\nown.a=1\nown.d=5\n\n[Tool]\nk=v\n\n[own]\nb=3\n\n[own%20new]\nc=4\n");
}
