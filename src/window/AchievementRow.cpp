/*
 * Turns an achievement and the user's progress into the finished texts and numbers of a list row,
 * so that painting needs no rules of its own. `make` takes the values over and formats them;
 * `badgeId`, `fraction` and `accessibleText` derive the rest from the row's fields alone. The
 * summary is counted separately, straight from the catalogue and the progress.
 */
#include "window/AchievementRow.h"

#include <QCoreApplication>
#include <algorithm>

#include "common/ByteFormat.h"

namespace emberpot {

QString formattedAmount(qint64 amount, Achievement::Unit unit, const QLocale& locale) {
  if (unit == Achievement::Unit::bytes) return formattedBytes(amount, locale);
  return locale.toString(amount);
}

AchievementRow AchievementRow::make(const Achievement& achievement, const Progress& progress,
                                    const QLocale& locale) {
  AchievementRow row;
  row.id = achievement.id;
  row.title = achievement.title;
  row.flavour = achievement.flavour;
  // Taken from the recorded ids and not from the numbers below, so a full count does not by itself
  // make a row unlocked.
  row.unlocked = progress.unlocked.contains(achievement.id);
  row.target = achievement.target;
  // With a target of 10, a measured 14 is shown as "10 / 10".
  row.current = std::min(achievement.progress(progress), achievement.target);
  row.value = formattedAmount(row.current, achievement.unit, locale) + QStringLiteral(" / ") +
              formattedAmount(row.target, achievement.unit, locale);
  // The reward's name stays hidden while a secret achievement is locked; the line itself still
  // shows that there is one.
  if (achievement.reward) {
    //: %1 is the name of a cauldron skin (“Copper”).
    row.reward =
        achievement.secret && !row.unlocked
            ? QCoreApplication::translate("emberpot::AchievementRow", "Reward: ???")
            : QCoreApplication::translate("emberpot::AchievementRow", "Reward: %1 cauldron")
                  .arg(achievement.reward->name);
  }
  return row;
}

QString AchievementRow::badgeId() const { return unlocked ? id : QStringLiteral("locked"); }

double AchievementRow::fraction() const {
  // Avoids a division by zero; a target of nothing counts as reached.
  if (target <= 0) return 1;
  return std::clamp(double(current) / double(target), 0.0, 1.0);
}

// The three texts go in through a single `arg` call, which replaces all markers in one pass, so a
// "%2" inside a title would be left as it is.
QString AchievementRow::accessibleText() const {
  // "Getting Warm, locked, 3 / 10. Ten things gone. … Reward: Copper cauldron"
  //: What a screen reader says for an achievement: its title, progress (“3 / 10”) and flavour text.
  QString text =
      (unlocked ? QCoreApplication::translate("emberpot::AchievementRow", "%1, unlocked, %2. %3")
                : QCoreApplication::translate("emberpot::AchievementRow", "%1, locked, %2. %3"))
          .arg(title, value, flavour);
  if (reward) text += QLatin1Char(' ') + *reward;
  return text;
}

QString unlockedSummary(const Progress& progress) {
  const QList<Achievement>& all = Achievement::all();
  const auto unlocked = std::count_if(all.cbegin(), all.cend(), [&](const Achievement& a) {
    return progress.unlocked.contains(a.id);
  });
  return QCoreApplication::translate("emberpot::AchievementRow", "%1 of %2 unlocked")
      .arg(qint64(unlocked))
      .arg(qint64(all.size()));
}

}  // namespace emberpot
