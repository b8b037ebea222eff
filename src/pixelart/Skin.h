#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <optional>

#include "pixelart/Palette.h"
#include "pixelart/Pixel.h"

namespace emberpot {

// One look of the cauldron: metal, acid and flame colours, the body grid, decorations, and the
// name and blurb shown in the gallery. Skins are identified by `id` alone.
struct Skin {
  // A decoration painted over the body with its top-left pixel at canvas (x + 1, y + 23),
  // whatever the body's own shift.
  struct Detail {
    Grid rows;
    int x = 0;
    int y = 0;
    friend bool operator==(const Detail&, const Detail&) = default;
  };

  // The body grid, top-left pixel at canvas (dx + 1, dy + 23). The standard body is 32 × 31;
  // taller and wider ones use dx = −1, dy = −3 so that rim, acid and base line up. The first
  // `hoverRows` rows float above the rest (0 = none).
  struct Body {
    Grid rows;
    int dx = 0;
    int dy = 0;
    int hoverRows = 0;
    friend bool operator==(const Body&, const Body&) = default;
  };

  QString id;  // stable, stored by the progression; case-sensitive
  QString name;
  QString blurb;
  Pixel outline;     // K
  Pixel shadow;      // D
  Pixel bodyColour;  // B
  Pixel highlight;   // H
  Pixel specular;    // W
  Pixel acid;        // G: the liquid and the middle of the flame
  Pixel acidDark;    // g: dark liquid, flame edge
  Pixel acidLight;   // L: bright liquid, flame core
  Pixel spark;       // sparks and bursting bubbles (no grid letter)
  QList<Detail> details;
  Body body;
  QMap<char, Pixel> extraColours;  // further grid letters; they win over the fixed ones

  // The grid letters: K D B H W G g L from the fields above, S (ground shadow #000000/70),
  // X and x (bone white and shade), then extraColours.
  Palette palette() const;

  friend bool operator==(const Skin& a, const Skin& b) { return a.id == b.id; }

  // The fifteen skins, iron first, in gallery order.
  static const QList<Skin>& all();
  // The skin with this id, or nothing (callers fall back to iron).
  static std::optional<Skin> named(QStringView id);

  static const Skin& iron();
  static const Skin& copper();
  static const Skin& cobalt();
  static const Skin& witchfire();
  static const Skin& verdigris();
  static const Skin& rust();
  static const Skin& lava();
  static const Skin& bone();
  static const Skin& frost();
  static const Skin& obsidian();
  static const Skin& abyss();
  static const Skin& mahogany();
  static const Skin& voidSkin();  // id "void"; `void` itself is a C++ keyword
  static const Skin& starlight();
  static const Skin& gold();
};

}  // namespace emberpot
