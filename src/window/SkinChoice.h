#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "pixelart/Skin.h"

namespace emberpot {

class Progression;

// The name of the achievement that unlocks `skin` (the first in catalogue order rewarding it),
// or "a very hard achievement" when that one is secret; absent for a skin nothing rewards.
std::optional<QString> unlockHint(const Skin& skin);

// One skin of the gallery as the progression sees it.
struct SkinChoice {
  Skin skin;
  bool unlocked = false;
  bool selected = false;

  // Every skin of the catalogue in its order; the chosen one is the stored skin, or iron when
  // the catalogue does not know it.
  static QList<SkinChoice> all(const Progression& progression);

  // The blurb once unlocked; before, what unlocks it.
  QString toolTip() const;
  // "Gold, locked", "Iron, selected", "Copper".
  QString accessibleName() const;

  friend bool operator==(const SkinChoice&, const SkinChoice&) = default;
};

}  // namespace emberpot
