/*
 * Builds the skin tiles once, in the constructor, and afterwards only updates them. A press goes
 * from the tile's clicked signal to pick, which does no more than tell the Progression; tiles and
 * blurb change when progressChanged leads to refresh. Tiles and choices are matched by position,
 * so SkinChoice::all must keep giving the same skins in the same order.
 */
#include "window/SkinsPage.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "progression/Progression.h"
#include "window/AdaptiveGridLayout.h"
#include "window/SkinChoice.h"
#include "window/SkinTile.h"
#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

SkinsPage::SkinsPage(Progression& progression, QWidget* parent)
    : QWidget(parent), m_progression(progression) {
  setAccessibleName(tr("Skins"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kSpaceBelow);
  column->setSpacing(0);

  auto* gallery = new QWidget;
  gallery->setAccessibleName(tr("Cauldron skins"));
  m_grid = new AdaptiveGridLayout(kMinimumColumn, kColumnSpacing, kRowSpacing, gallery);
  m_grid->setContentsMargins(0, kGridPadding, 0, kGridPadding);
  for (const SkinChoice& choice : SkinChoice::all(m_progression)) {
    auto* tile = new SkinTile(choice);
    m_grid->addWidget(tile);
    m_tiles.append(tile);
    // The page sees a tile's keys before the tile's own handler does.
    tile->installEventFilter(this);
    connect(tile, &QAbstractButton::clicked, this, [this, tile] { pick(tile); });
  }
  column->addWidget(gallery);

  m_blurb = new ToneLabel(Colours::Tone::secondary);
  m_blurb->setFont(Typography::caption(font()));
  m_blurb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_blurb->setWordWrap(true);
  column->addWidget(m_blurb);
  column->addStretch(1);

  connect(&m_progression, &Progression::progressChanged, this, &SkinsPage::refresh);
  refresh();
}

SkinsPage::~SkinsPage() = default;

void SkinsPage::pick(const SkinTile* tile) {
  // A locked tile never gets here by the mouse or the keyboard; this covers every other way.
  if (!tile->isUnlocked()) return;
  m_progression.select(tile->choice().skin);
}

void SkinsPage::refresh() {
  const QList<SkinChoice> choices = SkinChoice::all(m_progression);
  for (qsizetype i = 0; i < choices.size(); ++i) {
    m_tiles[i]->setChoice(choices[i]);
    if (choices[i].selected) m_blurb->setText(choices[i].skin.blurb);
  }
}

bool SkinsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  // The cast pointer is only compared, not followed, so another watched object simply gives -1.
  const qsizetype at = m_tiles.indexOf(static_cast<SkinTile*>(watched));
  if (at < 0) return QWidget::eventFilter(watched, event);
  const int columns = m_grid->columns();
  qsizetype to = at;
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
      to = at - 1;
      break;
    case Qt::Key_Right:
      to = at + 1;
      break;
    case Qt::Key_Up:
      // With 3 columns, Up from tile 4 goes to 1 and Down to 7; Up from tile 1 gives -2, which is
      // caught below.
      to = at - columns;
      break;
    case Qt::Key_Down:
      to = at + columns;
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = m_tiles.size() - 1;
      break;
    default:
      return QWidget::eventFilter(watched, event);
  }
  // A move past either end is swallowed and the focus stays put, so the key does not reach the
  // tile or a scroll area around it.
  if (to < 0 || to >= m_tiles.size()) return true;
  m_tiles[to]->setFocus(Qt::OtherFocusReason);
  // The page does not know its surroundings: it climbs to the nearest scroll area, and without one
  // nothing scrolls.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
      scroll->ensureWidgetVisible(m_tiles[to], 0, kColumnSpacing);
      break;
    }
  }
  return true;
}

void SkinsPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) m_blurb->setFont(Typography::caption(font()));
  QWidget::changeEvent(event);
}

}  // namespace emberpot
