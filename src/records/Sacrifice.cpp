/*
 * Creates records of disposed items and converts them to and from JSON. A record comes in through
 * `make` for a new disposal or `fromJson` for a stored one, and goes out through `toJson`. Reading
 * is all or nothing: the small parsers each return nullopt for a value they reject, and one such
 * result drops the whole record. Both ways in rebuild locations with `FileUrl::fromPath`.
 */
#include "records/Sacrifice.h"

#include "common/FileUrl.h"
#include "records/JsonInteger.h"

namespace emberpot {
namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kBytes = QStringLiteral("bytes");
const QString kMode = QStringLiteral("mode");
const QString kDate = QStringLiteral("date");
const QString kOriginal = QStringLiteral("original");
const QString kTrashed = QStringLiteral("trashed");
const QString kBinEntry = QStringLiteral("binEntry");
const QString kDevice = QStringLiteral("device");
const QString kInode = QStringLiteral("inode");
const QString kDeletionDate = QStringLiteral("deletionDate");
const QString kRestored = QStringLiteral("restored");
const QString kLost = QStringLiteral("lost");
const QString kDeleted = QStringLiteral("deleted");

// The canonical 8-4-4-4-12 form in either case, nothing else (no braces, no other lengths).
std::optional<QUuid> parseUuid(const QString& text) {
  // The shape is checked before Qt parses, because QUuid::fromString also takes braces and answers
  // bad text with a null id instead of an error. 32 digits and 4 hyphens make 36.
  if (text.size() != 36) return std::nullopt;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // A hyphen follows each of the first four groups: at 8, then 8+1+4 = 13, 18 and 23, which
    // leaves 24 to 35 for the last 12 digits.
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    const bool hex =
        (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (hyphen ? c != u'-' : !hex) return std::nullopt;
  }
  return QUuid::fromString(text);
}

QString locationText(const QUrl& url) {
  const QByteArray path = FileUrl::path(url);
  const QString text = QString::fromUtf8(path);
  // Decoding turns invalid UTF-8 into U+FFFD, so the text is encoded again and compared. A lone
  // byte E9 comes back as EF BF BD, differs, and sends the path to the percent-encoded form below.
  if (text.toUtf8() == path) return text;
  return QString::fromLatin1(FileUrl::fromPath(path).toEncoded());
}

std::optional<QUrl> parseLocation(const QString& text) {
  // A leading slash means the text is the path itself, so no percent decoding happens here.
  if (text.startsWith(QLatin1Char('/'))) return FileUrl::fromPath(text.toUtf8());
  if (text.startsWith(QLatin1String("file:"))) {
    const QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    const QByteArray path = FileUrl::path(url);
    // Rebuilding from the path makes the URL form yield the same value as the plain form of that
    // path.
    if (url.isValid() && path.startsWith('/')) return FileUrl::fromPath(path);
  }
  return std::nullopt;
}

// Reads an optional member: missing or null is absent (nullopt inside), a value of the wrong
// kind fails the record (outer nullopt).
template <typename T, typename Parse>
std::optional<std::optional<T>> optionalMember(const QJsonObject& object, const QString& key,
                                               Parse parse) {
  const QJsonValue value = object.value(key);
  // The outer optional is engaged and the inner one empty. Returning std::nullopt here would
  // instead report a failure and reject every record that lacks the member.
  if (value.isUndefined() || value.isNull()) return std::optional<T>();
  std::optional<T> parsed = parse(value);
  if (!parsed) return std::nullopt;
  return parsed;
}

std::optional<Date> parseDate(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  return value.toDouble();
}

std::optional<QUrl> parseLocationValue(const QJsonValue& value) {
  if (!value.isString()) return std::nullopt;
  return parseLocation(value.toString());
}

std::optional<BinEntry> parseBinEntry(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject o = value.toObject();
  const auto device = JsonInteger::read(o.value(kDevice));
  const auto inode = JsonInteger::read(o.value(kInode));
  const QJsonValue date = o.value(kDeletionDate);
  // An entry is taken whole or not at all. An empty deletion date counts as missing, but its
  // format is not checked.
  if (!device || !inode || !date.isString() || date.toString().isEmpty()) return std::nullopt;
  return BinEntry{*device, *inode, date.toString().toUtf8()};
}

QJsonObject binEntryJson(const BinEntry& entry) {
  return {{kDevice, entry.device},
          {kInode, entry.inode},
          {kDeletionDate, QString::fromUtf8(entry.deletionDate)}};
}

std::optional<bool> parseBool(const QJsonValue& value) {
  if (!value.isBool()) return std::nullopt;
  return value.toBool();
}

}  // namespace

Sacrifice Sacrifice::make(const QUrl& url, qint64 bytes, DisposeMode mode, Date date,
                          const std::optional<QUrl>& binLocation,
                          const std::optional<BinEntry>& binEntry) {
  Sacrifice s;
  s.id = QUuid::createUuid();
  s.name = FileUrl::displayName(url);
  s.bytes = bytes;
  s.mode = mode;
  s.date = date;
  // Without a Bin location a passed `binEntry` is dropped too, and `canRestore` stays false for
  // the record.
  if (binLocation) {
    // Rebuilt from the raw path so equal paths give equal URLs, before and after JSON.
    s.original = FileUrl::fromPath(FileUrl::path(url));
    s.trashed = FileUrl::fromPath(FileUrl::path(*binLocation));
    s.binEntry = binEntry;
  }
  return s;
}

bool Sacrifice::canRestore() const {
  // `lost` is an optional bool: absent and false both differ from true, so only a recorded true
  // blocks. `restored` and `deleted` are dates, where presence alone blocks, even with the value
  // 0.
  return mode == DisposeMode::bin && original && trashed && !restored && lost != true && !deleted;
}

QJsonObject Sacrifice::toJson() const {
  QJsonObject o;
  // The braces must go: with them the text has 38 characters and `parseUuid` would refuse it on
  // reading.
  o.insert(kId, id.toString(QUuid::WithoutBraces).toUpper());
  o.insert(kName, name);
  o.insert(kBytes, bytes);
  o.insert(kMode, rawValue(mode));
  o.insert(kDate, date);
  if (original) o.insert(kOriginal, locationText(*original));
  if (trashed) o.insert(kTrashed, locationText(*trashed));
  if (binEntry) o.insert(kBinEntry, binEntryJson(*binEntry));
  if (restored) o.insert(kRestored, *restored);
  // Tests presence, not value, so a recorded false is written and stays distinct from an absent
  // member.
  if (lost) o.insert(kLost, *lost);
  if (deleted) o.insert(kDeleted, *deleted);
  return o;
}

std::optional<Sacrifice> Sacrifice::fromJson(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject o = value.toObject();

  const QJsonValue idValue = o.value(kId);
  const QJsonValue nameValue = o.value(kName);
  const QJsonValue modeValue = o.value(kMode);
  // The types are tested first because toString() gives an empty string for a non-string, which
  // would then pass as a name.
  if (!idValue.isString() || !nameValue.isString() || !modeValue.isString()) return std::nullopt;
  const auto id = parseUuid(idValue.toString());
  const auto bytes = JsonInteger::read(o.value(kBytes));
  const auto mode = disposeModeFromRaw(modeValue.toString());
  const auto date = parseDate(o.value(kDate));
  if (!id || !bytes || !mode || !date) return std::nullopt;

  const auto original = optionalMember<QUrl>(o, kOriginal, parseLocationValue);
  const auto trashed = optionalMember<QUrl>(o, kTrashed, parseLocationValue);
  const auto binEntry = optionalMember<BinEntry>(o, kBinEntry, parseBinEntry);
  const auto restored = optionalMember<Date>(o, kRestored, parseDate);
  const auto lost = optionalMember<bool>(o, kLost, parseBool);
  const auto deleted = optionalMember<Date>(o, kDeleted, parseDate);
  // These look at the outer optional only, so an absent member passes. The assignments below strip
  // that layer and store the inner optional, empty or not.
  if (!original || !trashed || !binEntry || !restored || !lost || !deleted) return std::nullopt;

  Sacrifice s;
  s.id = *id;
  s.name = nameValue.toString();
  s.bytes = *bytes;
  s.mode = *mode;
  s.date = *date;
  s.original = *original;
  s.trashed = *trashed;
  s.binEntry = *binEntry;
  s.restored = *restored;
  s.lost = *lost;
  s.deleted = *deleted;
  return s;
}

}  // namespace emberpot
