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

struct AchievementDelegate::Layout {
  QFont title, value, flavour, reward;
  QRect badge, titleLine, flavourText, rewardLine, bar;
  int height = 0;
};

AchievementDelegate::AchievementDelegate(const AchievementsModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

QImage AchievementDelegate::badge(const QString& id) const {
  auto found = m_badges.constFind(id);
  if (found == m_badges.constEnd())
    found = m_badges.insert(id, AchievementArt::render(id, kBadgeScale).toImage(1));
  return *found;
}

AchievementDelegate::Layout AchievementDelegate::layout(const QStyleOptionViewItem& option,
                                                        const AchievementRow& row,
                                                        int width) const {
  Layout l;
  l.title = titleFont(option.font);
  l.value = Typography::tabularDigits(Typography::caption(option.font));
  l.flavour = Typography::caption(option.font);
  l.reward = Typography::smallerCaption(option.font);

  const int top = kInsetY + kRowPadding;
  const int left = kInsetX;
  l.badge = QRect(left, top, kBadgeSide, kBadgeSide);
  const int textLeft = left + kBadgeSide + kGap;
  const int textWidth = std::max(1, width - textLeft - kInsetX);

  int y = top;
  const int titleHeight =
      std::max(QFontMetrics(l.title).height(), QFontMetrics(l.value).height());
  l.titleLine = QRect(textLeft, y, textWidth, titleHeight);
  y += titleHeight + kLineSpacing;
  const QRect flavour = QFontMetrics(l.flavour).boundingRect(
      QRect(textLeft, y, textWidth, 100000), Qt::TextWordWrap | Qt::AlignLeft, row.flavour);
  l.flavourText = QRect(textLeft, y, textWidth, flavour.height());
  y += flavour.height();
  if (row.reward) {
    y += kLineSpacing;
    l.rewardLine = QRect(textLeft, y, textWidth, QFontMetrics(l.reward).height());
    y += l.rewardLine.height();
  }
  if (!row.unlocked) {
    y += kLineSpacing + 1;
    l.bar = QRect(textLeft, y, textWidth, kBarHeight);
    y += kBarHeight + 1;
  }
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
  const Layout l = layout(option, row, option.rect.width());
  const QPalette& palette = option.palette;

  painter->save();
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
    painter->drawRoundedRect(QRectF(2, 1, option.rect.width() - 4, l.height - 2).adjusted(
                                 0.75, 0.75, -0.75, -0.75),
                             6, 6);
    painter->setRenderHint(QPainter::Antialiasing, false);
  }

  const double rowOpacity = row.unlocked ? 1.0 : kLockedOpacity;
  painter->setOpacity(rowOpacity * (row.unlocked ? 1.0 : kLockedBadgeOpacity));
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter->drawImage(l.badge, badge(row.badgeId()));
  painter->setOpacity(rowOpacity);

  // The numbers keep their room; a long title gives way.
  painter->setFont(l.value);
  painter->setPen(Colours::tone(palette, Colours::Tone::secondary));
  const int valueWidth = QFontMetrics(l.value).horizontalAdvance(row.value);
  painter->drawText(l.titleLine, Qt::AlignRight | Qt::AlignVCenter, row.value);
  painter->setFont(l.title);
  painter->setPen(Colours::tone(palette, Colours::Tone::primary));
  const QRect titleRoom = l.titleLine.adjusted(0, 0, -(valueWidth + 8), 0);
  painter->drawText(titleRoom, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(l.title).elidedText(row.title, Qt::ElideRight,
                                                     std::max(0, titleRoom.width())));

  painter->setFont(l.flavour);
  painter->setPen(Colours::tone(palette, Colours::Tone::secondary));
  painter->drawText(l.flavourText, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, row.flavour);

  if (row.reward) {
    painter->setFont(l.reward);
    painter->setPen(row.unlocked ? Colours::accent(palette)
                                 : Colours::tone(palette, Colours::Tone::tertiary));
    painter->drawText(l.rewardLine, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(l.reward).elidedText(*row.reward, Qt::ElideRight,
                                                        l.rewardLine.width()));
  }

  if (!row.unlocked) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const double radius = kBarHeight / 2.0;
    painter->setBrush(Colours::tone(palette, Colours::Tone::quaternary));
    painter->drawRoundedRect(QRectF(l.bar), radius, radius);
    const double filled = l.bar.width() * row.fraction();
    if (filled > 0) {
      painter->setBrush(Colours::accent(palette));
      painter->drawRoundedRect(QRectF(l.bar.left(), l.bar.top(), std::max(filled, 2 * radius),
                                      l.bar.height()),
                               radius, radius);
    }
  }
  painter->restore();
}

}  // namespace emberpot
