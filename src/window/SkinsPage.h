#pragma once

#include <QList>
#include <QWidget>

namespace emberpot {

class AdaptiveGridLayout;
class Progression;
class SkinTile;
class ToneLabel;

// The Skins page of the main window: every cauldron skin as a tile in a grid of as many
// columns as fit, the chosen one highlighted, the locked ones greyed; under the grid the
// chosen skin's blurb. Pressing an unlocked tile makes its skin the one everything is drawn in.
// Arrow keys move between the tiles.
class SkinsPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinimumColumn = 96;
  static constexpr int kColumnSpacing = 12;
  static constexpr int kRowSpacing = 8;
  static constexpr int kGridPadding = 4;
  static constexpr int kSpaceBelow = 12;

  // `progression` must outlive the page.
  explicit SkinsPage(Progression& progression, QWidget* parent = nullptr);
  ~SkinsPage() override;

  const QList<SkinTile*>& tiles() const { return m_tiles; }
  ToneLabel* blurb() const { return m_blurb; }
  AdaptiveGridLayout* grid() const { return m_grid; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void pick(const SkinTile* tile);

  Progression& m_progression;
  AdaptiveGridLayout* m_grid = nullptr;
  QList<SkinTile*> m_tiles;
  ToneLabel* m_blurb = nullptr;
};

}  // namespace emberpot
