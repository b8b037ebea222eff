/*
 * Lays out and paints the rows of the achievements list. `sizeHint` and `paint` both go through
 * `layout`, so the height a row is given and the places its parts are drawn at come from the same
 * arithmetic. Fonts, badge images and wrapped text heights are kept in mutable caches, since both
 * entry points are const and run often. A change of the list's font renews the fonts and empties
 * the heights, while the badges stay.
 */
#include "window/AchievementDelegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "pixelart/AchievementArt.h"
#include "window/AchievementsModel.h"
#include "window/Colours.h"
#include "window/Typography.h"

namespace emberpot {

namespace {

QFont titleFont(const QFont& body) {
  QFont font = body;
  font.setWeight(QFont::Medium);
  return font;
}

// The width the row is laid out in: the list's, since rows span it whole.
int rowWidth(const QStyleOptionViewItem& option) {
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
    return view->viewport()->width();
  return option.rect.width();
}

}  // namespace

// Rectangles are relative to the row's top left corner; `rewardLine` and `bar` stay null when the
// row has no such part. `fonts` points into the delegate's cache, so a layout is good only until
// `fonts()` is called with another font.
struct AchievementDelegate::Layout {
  const Fonts* fonts = nullptr;
  QRect badge, titleLine, flavourText, rewardLine, bar;
  int height = 0;
};

AchievementDelegate::AchievementDelegate(const AchievementsModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

// Rendered once per id and then kept. Locked rows share one entry, as `badgeId()` gives them the
// same id.
QImage AchievementDelegate::badge(const QString& id) const {
  auto found = m_badges.constFind(id);
  if (found == m_badges.constEnd())
    found = m_badges.insert(id, AchievementArt::render(id, kBadgeScale).toImage(1));
  return *found;
}

const AchievementDelegate::Fonts& AchievementDelegate::fonts(const QFont& base) const {
  if (m_fonts && m_fonts->base == base) return *m_fonts;
  Fonts f;
  f.base = base;
  f.title = titleFont(base);
  f.value = Typography::tabularDigits(Typography::caption(base));
  f.flavour = Typography::caption(base);
  f.reward = Typography::smallerCaption(base);
  // The title and the numbers share a line, so it takes the height of the taller font.
  f.titleHeight = std::max(QFontMetrics(f.title).height(), QFontMetrics(f.value).height());
  f.rewardHeight = QFontMetrics(f.reward).height();
  m_fonts = std::move(f);
  // The heights are keyed by text and width but not by font, so those measured with the old font
  // would be found again and be wrong.
  m_flavourHeights.clear();
  return *m_fonts;
}

AchievementDelegate::Layout AchievementDelegate::layout(const QStyleOptionViewItem& option,
                                                        const AchievementRow& row,
                                                        int width) const {
  Layout l;
  l.fonts = &fonts(option.font);

  const int top = kInsetY + kRowPadding;
  const int left = kInsetX;
  l.badge = QRect(left, top, kBadgeSide, kBadgeSide);
  // The texts start at 12 + 32 + 10 = 54; in a row 400 wide they get 400 − 54 − 12 = 334.
  const int textLeft = left + kBadgeSide + kGap;
  // At least 1, so that a very narrow list still gives the text measurement a width to wrap in.
  const int textWidth = std::max(1, width - textLeft - kInsetX);

  int y = top;
  l.titleLine = QRect(textLeft, y, textWidth, l.fonts->titleHeight);
  y += l.fonts->titleHeight + kLineSpacing;
  auto measured = m_flavourHeights.constFind({row.flavour, textWidth});
  if (measured == m_flavourHeights.constEnd()) {
    // The height of 100000 merely leaves room for the lines; the result is what the wrapped text
    // takes up.
    const QRect bounds = QFontMetrics(l.fonts->flavour)
                             .boundingRect(QRect(0, 0, textWidth, 100000),
                                           Qt::TextWordWrap | Qt::AlignLeft, row.flavour);
    measured = m_flavourHeights.insert({row.flavour, textWidth}, bounds.height());
  }
  l.flavourText = QRect(textLeft, y, textWidth, *measured);
  y += *measured;
  if (row.reward) {
    y += kLineSpacing;
    l.rewardLine = QRect(textLeft, y, textWidth, l.fonts->rewardHeight);
    y += l.rewardLine.height();
  }
  // The bar has one pixel more above and below it than the line spacing gives. Unlocked rows have
  // no bar and end up shorter when their texts reach below the badge.
  if (!row.unlocked) {
    y += kLineSpacing + 1;
    l.bar = QRect(textLeft, y, textWidth, kBarHeight);
    y += kBarHeight + 1;
  }
  // A row never gets lower than its badge needs: 6 + 32 + 2 + 4 = 44, however short the texts are.
  l.height = std::max(y, top + kBadgeSide) + kRowPadding + kInsetY;
  return l;
}

QSize AchievementDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const int width = rowWidth(option);
  return {width, layout(option, m_model.row(index.row()), width).height};
}

void AchievementDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const AchievementRow& row = m_model.row(index.row());
  // Uses the width of the row's rectangle while `sizeHint` uses the viewport's; the two must
  // agree, or the flavour wraps into another number of lines than the height was made for.
  const Layout l = layout(option, row, option.rect.width());
  const QPalette& palette = option.palette;

  painter->save();
  // From here on the painter works in the coordinates of `Layout`; `restore` at the end undoes
  // this along with the clip, the opacity and the hints.
  painter->translate(option.rect.topLeft());
  painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));

  // Rows are parted by a hairline under the texts, as in a grouped list.
  if (index.row() + 1 < m_model.rowCount()) {
    painter->setPen(Colours::tone(palette, Colours::Tone::quaternary));
    const int y = l.height - 1;
    painter->drawLine(l.titleLine.left(), y, l.titleLine.right(), y);
  }
  if (option.state & QStyle::State_HasFocus) {
    QColor focus = Colours::accent(palette);
    focus.setAlphaF(0.6f);
    painter->setPen(QPen(focus, 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Drawn inset by 0.75, half the pen's width, so that the whole stroke lies within the
    // rectangle.
    painter->drawRoundedRect(
        QRectF(2, 1, option.rect.width() - 4, l.height - 2).adjusted(0.75, 0.75, -0.75, -0.75), 6,
        6);
    painter->setRenderHint(QPainter::Antialiasing, false);
  }

  const double rowOpacity = row.unlocked ? 1.0 : kLockedOpacity;
  // Set after the hairline and the focus ring, which therefore do not fade. A locked badge gets
  // 0.85 × 0.6 = 0.51, the rest of a locked row 0.85.
  painter->setOpacity(rowOpacity * (row.unlocked ? 1.0 : kLockedBadgeOpacity));
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter->drawImage(l.badge, badge(row.badgeId()));
  painter->setOpacity(rowOpacity);

  // The numbers keep their room; a long title gives way.
  painter->setFont(l.fonts->value);
  painter->setPen(Colours::tone(palette, Colours::Tone::secondary));
  // Measured first because the title may use only what the numbers leave, less a gap of 8.
  const int valueWidth = QFontMetrics(l.fonts->value).horizontalAdvance(row.value);
  painter->drawText(l.titleLine, Qt::AlignRight | Qt::AlignVCenter, row.value);
  painter->setFont(l.fonts->title);
  painter->setPen(Colours::tone(palette, Colours::Tone::primary));
  const QRect titleRoom = l.titleLine.adjusted(0, 0, -(valueWidth + 8), 0);
  painter->drawText(titleRoom, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(l.fonts->title)
                        .elidedText(row.title, Qt::ElideRight, std::max(0, titleRoom.width())));

  painter->setFont(l.fonts->flavour);
  painter->setPen(Colours::tone(palette, Colours::Tone::secondary));
  painter->drawText(l.flavourText, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, row.flavour);

  if (row.reward) {
    painter->setFont(l.fonts->reward);
    painter->setPen(row.unlocked ? Colours::accent(palette)
                                 : Colours::tone(palette, Colours::Tone::tertiary));
    painter->drawText(l.rewardLine, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(l.fonts->reward)
                          .elidedText(*row.reward, Qt::ElideRight, l.rewardLine.width()));
  }

  if (!row.unlocked) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const double radius = kBarHeight / 2.0;
    painter->setBrush(Colours::tone(palette, Colours::Tone::quaternary));
    painter->drawRoundedRect(QRectF(l.bar), radius, radius);
    const double filled = l.bar.width() * row.fraction();
    // With no progress the track stays empty. Otherwise the fill is at least 4 wide, the diameter
    // of its round ends: 1 % of a bar 300 wide would be 3 and is drawn as 4.
    if (filled > 0) {
      painter->setBrush(Colours::accent(palette));
      painter->drawRoundedRect(
          QRectF(l.bar.left(), l.bar.top(), std::max(filled, 2 * radius), l.bar.height()), radius,
          radius);
    }
  }
  painter->restore();
}

}  // namespace emberpot
