#include "window/SkinChoice.h"

#include <QCoreApplication>
#include <algorithm>

#include "progression/Achievement.h"
#include "progression/Progression.h"

namespace emberpot {

std::optional<QString> unlockHint(const Skin& skin) {
  const QList<Achievement>& all = Achievement::all();
  const auto found = std::find_if(all.cbegin(), all.cend(), [&](const Achievement& a) {
    return a.reward && a.reward->id == skin.id;
  });
  if (found == all.cend()) return std::nullopt;
  return found->secret
             ?
             //: Stands in for the title of a secret achievement: “Locked: a very hard achievement”.
             QCoreApplication::translate("emberpot::SkinChoice", "a very hard achievement")
             : found->title;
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
  //: A locked skin's tip; %1 is the title of the achievement that unlocks it.
  return QCoreApplication::translate("emberpot::SkinChoice", "Locked: %1")
      .arg(unlockHint(skin).value_or(
          QCoreApplication::translate("emberpot::SkinChoice", "keep feeding the cauldron")));
}

QString SkinChoice::accessibleName() const {
  //: A screen reader's name of a skin tile; %1 is the skin's name.
  if (!unlocked)
    return QCoreApplication::translate("emberpot::SkinChoice", "%1, locked").arg(skin.name);
  if (selected)
    return QCoreApplication::translate("emberpot::SkinChoice", "%1, selected").arg(skin.name);
  return skin.name;
}

}  // namespace emberpot
