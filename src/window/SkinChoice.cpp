/*
 * Joins the skin catalogue with the player's progress to give each skin of the gallery its state
 * and wording.
 */
#include "window/SkinChoice.h"

#include <algorithm>

#include "progression/Achievement.h"
#include "progression/Progression.h"

namespace emberpot {

std::optional<QString> unlockHint(const Skin& skin) {
  const QList<Achievement>& all = Achievement::all();
  const auto found = std::find_if(all.cbegin(), all.cend(), [&](const Achievement& a) {
    // An achievement may have no reward, so that is tested before the ids are compared.
    return a.reward && a.reward->id == skin.id;
  });
  if (found == all.cend()) return std::nullopt;
  return found->secret ? QStringLiteral("a very hard achievement") : found->title;
}

QList<SkinChoice> SkinChoice::all(const Progression& progression) {
  // An unknown stored skin is replaced by iron for this list only; the progression is not changed.
  const QString current = Skin::named(progression.progress().skin).value_or(Skin::iron()).id;
  const QList<Skin> unlocked = progression.unlockedSkins();
  QList<SkinChoice> out;
  for (const Skin& skin : Skin::all())
    out.append({skin, unlocked.contains(skin), skin.id == current});
  return out;
}

QString SkinChoice::toolTip() const {
  if (unlocked) return skin.blurb;
  return QStringLiteral("Locked: ") +
         unlockHint(skin).value_or(QStringLiteral("keep feeding the cauldron"));
}

QString SkinChoice::accessibleName() const {
  // Locked is tested first, so a skin that is both locked and selected is read out as locked.
  if (!unlocked) return skin.name + QStringLiteral(", locked");
  if (selected) return skin.name + QStringLiteral(", selected");
  return skin.name;
}

}  // namespace emberpot
