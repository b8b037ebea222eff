#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Date.h"

namespace emberpot {

// Lifetime counters of the feeding game, the achievements unlocked so far and the chosen
// skin. A plain value.
struct Progress {
  qint64 items = 0;
  qint64 bytes = 0;
  qint64 biggest = 0;
  qint64 folders = 0;
  qint64 dissolved = 0;
  qint64 streak = 0;
  qint64 bestStreak = 0;
  std::optional<Date> lastDay;  // local midnight of the last day something was fed
  QSet<QString> extensions;     // lower case
  QStringList unlocked;         // achievement ids in unlock order, no duplicates
  QString skin = QStringLiteral("iron");

  bool operator==(const Progress&) const = default;

  // The JSON object; "lastDay" is left out when absent, "extensions" is sorted so that equal
  // records give equal text.
  QJsonObject toJson() const;
  // Fails when a required member is missing or of the wrong type (counters must be 64-bit
  // integers). Unknown members are ignored; a missing or null "lastDay" is absent. Repeated
  // ids in "unlocked" are kept once, at their first place.
  static std::optional<Progress> fromJson(const QJsonValue& value);

  // Compact UTF-8 JSON text, the stored form.
  QByteArray encode() const;
  static std::optional<Progress> decode(const QByteArray& data);
};

}  // namespace emberpot
