/*
 * Turns a progress record into compact JSON text and back. Reading is all or nothing: the text is
 * parsed, its object checked member by member, and the first bad one gives no record at all
 * instead of one with gaps. Progression's constructor then falls back to defaults or the ledger's
 * totals, so a stricter check here can cost a user their history.
 */
#include "progression/Progress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

#include "records/JsonInteger.h"

namespace emberpot {

namespace {

// Both directions share these keys. Renaming one makes stored records lack a required member, and
// decode refuses them; only lastDay may be missing.
const QString kItems = QStringLiteral("items");
const QString kBytes = QStringLiteral("bytes");
const QString kBiggest = QStringLiteral("biggest");
const QString kFolders = QStringLiteral("folders");
const QString kDissolved = QStringLiteral("dissolved");
const QString kStreak = QStringLiteral("streak");
const QString kBestStreak = QStringLiteral("bestStreak");
const QString kLastDay = QStringLiteral("lastDay");
const QString kExtensions = QStringLiteral("extensions");
const QString kUnlocked = QStringLiteral("unlocked");
const QString kSkin = QStringLiteral("skin");

// One element that is not a string spoils the whole array; an empty array is fine and differs from
// nothing.
std::optional<QStringList> stringArray(const QJsonValue& value) {
  if (!value.isArray()) return std::nullopt;
  QStringList out;
  for (const QJsonValue& element : value.toArray()) {
    if (!element.isString()) return std::nullopt;
    out.append(element.toString());
  }
  return out;
}

}  // namespace

QJsonObject Progress::toJson() const {
  QJsonObject o;
  o.insert(kItems, items);
  o.insert(kBytes, bytes);
  o.insert(kBiggest, biggest);
  o.insert(kFolders, folders);
  o.insert(kDissolved, dissolved);
  o.insert(kStreak, streak);
  o.insert(kBestStreak, bestStreak);
  if (lastDay) o.insert(kLastDay, *lastDay);
  QStringList sorted(extensions.begin(), extensions.end());
  // A QSet has no fixed order of its own; unlocked, whose order means something, is written as it
  // stands.
  std::sort(sorted.begin(), sorted.end());
  o.insert(kExtensions, QJsonArray::fromStringList(sorted));
  o.insert(kUnlocked, QJsonArray::fromStringList(unlocked));
  o.insert(kSkin, skin);
  return o;
}

std::optional<Progress> Progress::fromJson(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject o = value.toObject();
  Progress p;
  // Pairs each key with the field it fills, so a new counter needs a line here as well as in
  // toJson.
  const std::pair<const QString&, qint64*> counters[] = {
      {kItems, &p.items},           {kBytes, &p.bytes},         {kBiggest, &p.biggest},
      {kFolders, &p.folders},       {kDissolved, &p.dissolved}, {kStreak, &p.streak},
      {kBestStreak, &p.bestStreak},
  };
  for (const auto& [key, field] : counters) {
    const std::optional<qint64> n = JsonInteger::read(o.value(key));
    if (!n) return std::nullopt;
    *field = *n;
  }

  const QJsonValue lastDay = o.value(kLastDay);
  if (!lastDay.isUndefined() && !lastDay.isNull()) {
    // Absent is allowed, but a wrong type is still refused: a date given as text fails the record.
    if (!lastDay.isDouble() || !std::isfinite(lastDay.toDouble())) return std::nullopt;
    p.lastDay = lastDay.toDouble();
  }

  const std::optional<QStringList> extensions = stringArray(o.value(kExtensions));
  const std::optional<QStringList> unlocked = stringArray(o.value(kUnlocked));
  const QJsonValue skin = o.value(kSkin);
  if (!extensions || !unlocked || !skin.isString()) return std::nullopt;
  p.extensions = QSet<QString>(extensions->begin(), extensions->end());
  p.unlocked.clear();
  for (const QString& id : *unlocked) {
    if (!p.unlocked.contains(id)) p.unlocked.append(id);
  }
  // Any string passes here; Progression's constructor swaps an unknown skin for iron.
  p.skin = skin.toString();
  return p;
}

QByteArray Progress::encode() const {
  return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<Progress> Progress::decode(const QByteArray& data) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return fromJson(document.object());
}

}  // namespace emberpot
