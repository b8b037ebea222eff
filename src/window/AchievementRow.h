#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "progression/Achievement.h"
#include "progression/Progress.h"

namespace emberpot {

// What one line of the achievements list says about an achievement, given the record: whether
// it is unlocked, how far along it is (never past the target), and the texts of the row.
struct AchievementRow {
  QString id;
  QString title;
  QString flavour;
  bool unlocked = false;
  qint64 current = 0;  // the measured value, capped at the target
  qint64 target = 0;
  QString value;                  // "current / target" in the achievement's unit
  std::optional<QString> reward;  // "Reward: …"; absent when there is nothing to win

  static AchievementRow make(const Achievement& achievement, const Progress& progress,
                             const QLocale& locale = QLocale());

  // The badge to show: the achievement's own once unlocked, the padlock before.
  QString badgeId() const;
  // How far the bar is filled, 0…1.
  double fraction() const;
  // The whole row in one sentence for screen readers.
  QString accessibleText() const;
};

// A measured value or target as the list shows it: a file size for bytes, a whole number with
// the locale's grouping otherwise.
QString formattedAmount(qint64 amount, Achievement::Unit unit, const QLocale& locale = QLocale());

// "N of 19 unlocked", counting only ids the catalogue knows.
QString unlockedSummary(const Progress& progress);

}  // namespace emberpot
