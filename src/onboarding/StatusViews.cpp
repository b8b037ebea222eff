/*
 * Draws the status parts of the onboarding pages: symbols, a tick line, a row of folder tiles and
 * page dots. The painted widgets store new state in their setters, schedule a repaint and look
 * palette colours up only while painting. TickLine drives a SymbolMark and two labels, and
 * FolderRow spreads a map of folder states over its tiles and reports clicks on its link as a
 * signal. Icons and folders take their sizes from font line heights.
 */
#include "onboarding/StatusViews.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "window/Accessibility.h"
#include "window/Colours.h"
#include "window/Symbols.h"
#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

namespace {

// Rounds up so that a fractional height still fits: 16.3 becomes 17.
int lineHeight(const QFont& font) { return int(std::ceil(QFontMetricsF(font).height())); }

// The folder drawn as big as a title line, its badge as big as a caption line.
int folderSide() { return lineHeight(Typography::title()) + 4; }
int badgeSide() { return lineHeight(Typography::caption()); }
constexpr int kLabelGap = 2;

}  // namespace

// ---- SymbolMark ----

SymbolMark::SymbolMark(QString symbol, int side, QWidget* parent)
    : QWidget(parent), m_symbol(std::move(symbol)) {
  Accessibility::setRole("emberpot::SymbolMark", QAccessible::Graphic);
  setFixedSize(side, side);
}

// Setting what is already there costs no repaint, which matters because the onboarding view may
// set the same status again on a refresh.
void SymbolMark::set(const QString& symbol, const QColor& colour) {
  if (symbol == m_symbol && colour == m_colour) return;
  m_symbol = symbol;
  m_colour = colour;
  update();
}

void SymbolMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor colour =
      m_colour.isValid() ? m_colour : Colours::tone(palette(), Colours::Tone::secondary);
  Symbols::paint(painter, QRectF(rect()), m_symbol, colour);
}

// ---- TickLine ----

TickLine::TickLine(QWidget* parent) : QWidget(parent) {
  const int side = lineHeight(Typography::body());
  m_icon = new SymbolMark(QStringLiteral("circle"), side);
  m_text = new QLabel;
  m_note = new ToneLabel(Colours::Tone::tertiary);
  m_note->setFont(Typography::caption());
  m_note->setAlignment(Qt::AlignCenter);
  m_note->setWordWrap(true);

  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(kIconGap);
  line->addStretch(1);
  line->addWidget(m_icon);
  line->addWidget(m_text);
  line->addStretch(1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addLayout(line);
  column->addWidget(m_note);
}

void TickLine::set(const Onboarding::Tick& tick) {
  if (tick.ok) {
    m_icon->set(QStringLiteral("checkmark.circle.fill"), Colours::green());
    //: What a screen reader says for the tick before a status line.
    m_icon->setAccessibleName(tr("Done"));
  } else {
    // No colour is passed, which replaces the green of an earlier check with the secondary tone.
    m_icon->set(QStringLiteral("circle"));
    m_icon->setAccessibleName(tr("Not done"));
  }
  m_text->setText(tick.text());
  const QString note = tick.shownNote();
  m_note->setText(note);
  m_note->setVisible(!note.isEmpty());
}

// ---- FolderTile ----

FolderTile::FolderTile(FolderAccess::Folder folder, QWidget* parent)
    : QWidget(parent), m_folder(folder) {
  Accessibility::setRole("emberpot::FolderTile", QAccessible::Graphic);
  // m_state already starts as missing; the call is there for the accessible name, which would
  // otherwise stay empty until the first change.
  setState(Onboarding::FolderState::missing);
}

void FolderTile::setState(Onboarding::FolderState state) {
  m_state = state;
  //: A folder row's name for screen readers: the folder, then its state (“Documents: can be read”).
  setAccessibleName(
      tr("%1: %2").arg(FolderAccess::displayName(m_folder), Onboarding::folderStateText(state)));
  update();
}

QSize FolderTile::sizeHint() const {
  // The badge reaches a quarter of its side past the folder, and as the folder is centred both
  // sides need that room, hence half a badge. With a 24 pixel folder and a 14 pixel badge the tile
  // is at least 24 + 7 = 31 wide; a 60 pixel name makes it 60.
  const QFontMetrics caption(Typography::caption());
  const int width = std::max(caption.horizontalAdvance(FolderAccess::displayName(m_folder)),
                             folderSide() + badgeSide() / 2);
  // Room for a second line, "none", under a missing folder's name; every tile keeps it so the
  // row does not shift when a folder appears.
  return {width, folderSide() + kLabelGap + 2 * caption.height()};
}

void FolderTile::paintEvent(QPaintEvent*) {
  using Onboarding::FolderState;
  QPainter painter(this);
  const int side = folderSide();
  const QRectF folder((width() - side) / 2.0, 0, side, side);
  const QColor colour =
      m_state == FolderState::readable
          ? Colours::accent(palette())
          : Colours::tone(palette(), m_state == FolderState::missing ? Colours::Tone::quaternary
                                                                     : Colours::Tone::secondary);
  Symbols::paint(painter, folder, u"folder.fill", colour);

  // The badge sits on the folder's bottom-right corner, on a disc of the window colour so it
  // stays apart from the folder. A folder that is not there has nothing to mark.
  if (m_state != FolderState::missing) {
    const double badge = badgeSide();
    // For a folder spanning 0 to 24 and a badge of 14, the badge starts at 24 - 10.5 = 13.5 and
    // ends at 27.5, level with the folder's bottom edge.
    const QRectF corner(folder.right() - badge * 0.75, folder.bottom() - badge, badge, badge);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawEllipse(corner.adjusted(-1, -1, 1, 1));
    Symbols::paint(
        painter, corner,
        m_state == FolderState::readable ? u"checkmark.circle.fill" : u"xmark.circle.fill", {});
  }

  painter.setFont(Typography::caption());
  // The label gets all the height under the folder, which by sizeHint() is two caption lines; only
  // a missing folder uses the second.
  const QRectF label(0, side + kLabelGap, width(), height() - side - kLabelGap);
  painter.setPen(Colours::tone(palette(), m_state == FolderState::missing
                                              ? Colours::Tone::secondary
                                              : Colours::Tone::primary));
  QString text = FolderAccess::displayName(m_folder);
  if (m_state == FolderState::missing)
    text += QLatin1Char('\n') + Onboarding::folderStateText(m_state);
  painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, text);
}

// ---- FolderRow ----

FolderRow::FolderRow(QWidget* parent) : QWidget(parent) {
  auto* tiles = new QHBoxLayout;
  tiles->setContentsMargins(0, 0, 0, 0);
  tiles->setSpacing(kSpacing);
  tiles->addStretch(1);
  for (FolderAccess::Folder folder : FolderAccess::kFolders) {
    auto* tile = new FolderTile(folder);
    m_tiles.append(tile);
    tiles->addWidget(tile);
  }
  tiles->addStretch(1);

  // The link text belongs to another translation context, so tr(), which looks under FolderRow,
  // would not find it.
  m_link =
      new QPushButton(QCoreApplication::translate("emberpot::Onboarding", Onboarding::kFolderLink));
  m_link->setAutoDefault(false);
  m_link->setCursor(Qt::PointingHandCursor);
  m_link->setFont(Typography::callout());
  m_link->setStyleSheet(
      QStringLiteral("QPushButton { border: none; padding: 0; background: transparent;"
                     " color: palette(link); text-decoration: underline; }"));
  connect(m_link, &QPushButton::clicked, this, &FolderRow::linkActivated);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addLayout(tiles);
  column->addWidget(m_link, 0, Qt::AlignHCenter);
}

// A folder with no entry in the map counts as missing, so an empty map greys the whole row.
void FolderRow::set(const Onboarding::Folders& folders) {
  for (FolderTile* tile : m_tiles)
    tile->setState(folders.value(tile->folder(), Onboarding::FolderState::missing));
  m_link->setVisible(Onboarding::showsFolderLink(folders));
}

// Gives null for a folder that is not in kFolders.
FolderTile* FolderRow::tile(FolderAccess::Folder folder) const {
  for (FolderTile* tile : m_tiles)
    if (tile->folder() == folder) return tile;
  return nullptr;
}

// ---- PageDots ----

PageDots::PageDots(int count, QWidget* parent) : QWidget(parent), m_count(count) {
  Accessibility::setRole("emberpot::PageDots", QAccessible::Graphic);
  setFixedSize(sizeHint());
  setCurrent(0);
}

// The index counts from 0 and the spoken name from 1: index 2 of 5 reads as “Page 3 of 5”.
void PageDots::setCurrent(int index) {
  m_current = index;
  setAccessibleName(tr("Page %1 of %2").arg(index + 1).arg(m_count));
  update();
}

QSize PageDots::sizeHint() const {
  // Five dots take 5 × 6 + 4 × 6 = 54 pixels; max() keeps the gap count from going to -1 when
  // there are no dots.
  return {m_count * kDot + std::max(0, m_count - 1) * kGap, kDot};
}

void PageDots::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  QColor other = Colours::tone(palette(), Colours::Tone::secondary);
  // Scales the tone's own alpha instead of replacing it, so a tone at 0.5 ends at 0.15.
  other.setAlphaF(other.alphaF() * 0.3f);
  for (int i = 0; i < m_count; ++i) {
    painter.setBrush(i == m_current ? Colours::tone(palette(), Colours::Tone::primary) : other);
    painter.drawEllipse(QRectF(i * (kDot + kGap), (height() - kDot) / 2.0, kDot, kDot));
  }
}

}  // namespace emberpot
