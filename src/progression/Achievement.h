#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "pixelart/Skin.h"
#include "progression/Progress.h"

namespace emberpot {

// One goal of the feeding game: a number measured from the progress record, the target at
// which it unlocks, and the skin it may reward. Identified by `id`, which is stored and must
// never change.
struct Achievement {
  // How `progress` and `target` are read and shown.
  enum class Unit { count, bytes, days };

  QString id;
  QString title;
  QString flavour;
  qint64 target = 0;
  std::function<qint64(const Progress&)> progress;
  std::optional<Skin> reward;
  bool secret = false;
  Unit unit = Unit::count;

  friend bool operator==(const Achievement& a, const Achievement& b) { return a.id == b.id; }

  bool isReachedBy(const Progress& p) const { return progress(p) >= target; }

  // The nineteen achievements, in the order they are tested, reported and listed.
  static const QList<Achievement>& all();
  // The catalogue entry with this id, or nothing.
  static std::optional<Achievement> withId(QStringView id);

  // Measures a counter of the record.
  static Achievement count(QString id, QString title, QString flavour, qint64 target,
                           qint64 Progress::*field, std::optional<Skin> reward, bool secret);
  // Measures a size in bytes.
  static Achievement bytes(QString id, QString title, QString flavour, qint64 target,
                           qint64 Progress::*field, std::optional<Skin> reward, bool secret);
  // Measures days; a run counts at its best, so the larger of the field and `bestStreak`.
  static Achievement days(QString id, QString title, QString flavour, qint64 target,
                          qint64 Progress::*field, std::optional<Skin> reward, bool secret);
};

}  // namespace emberpot
