/*
 * Builds achievements whose progress is read out of a Progress record, and finds one by id. The
 * three factories differ in unit and in the function they store. That function keeps only a
 * pointer to a member, so the same achievement can measure whichever record it is handed later.
 */
#include "progression/Achievement.h"

#include <algorithm>

namespace emberpot {

namespace {

// The values are matched to Achievement's members by position, so both must keep the same order.
Achievement make(QString id, QString title, QString flavour, qint64 target,
                 std::function<qint64(const Progress&)> progress, std::optional<Skin> reward,
                 bool secret, Achievement::Unit unit) {
  return Achievement{std::move(id),
                     std::move(title),
                     std::move(flavour),
                     target,
                     std::move(progress),
                     std::move(reward),
                     secret,
                     unit};
}

}  // namespace

Achievement Achievement::count(QString id, QString title, QString flavour, qint64 target,
                               qint64 Progress::*field, std::optional<Skin> reward, bool secret) {
  return make(
      std::move(id), std::move(title), std::move(flavour), target,
      [field](const Progress& p) { return p.*field; }, std::move(reward), secret, Unit::count);
}

Achievement Achievement::bytes(QString id, QString title, QString flavour, qint64 target,
                               qint64 Progress::*field, std::optional<Skin> reward, bool secret) {
  return make(
      std::move(id), std::move(title), std::move(flavour), target,
      [field](const Progress& p) { return p.*field; }, std::move(reward), secret, Unit::bytes);
}

Achievement Achievement::days(QString id, QString title, QString flavour, qint64 target,
                              qint64 Progress::*field, std::optional<Skin> reward, bool secret) {
  // With a present streak of 3 and a best of 7 this measures 7, so a target of 7 stays met after
  // the run breaks.
  return make(
      std::move(id), std::move(title), std::move(flavour), target,
      [field](const Progress& p) { return std::max(p.*field, p.bestStreak); }, std::move(reward),
      secret, Unit::days);
}

std::optional<Achievement> Achievement::withId(QStringView id) {
  for (const Achievement& a : all()) {
    if (a.id == id) return a;
  }
  return std::nullopt;
}

}  // namespace emberpot
