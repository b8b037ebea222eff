/*
 * Draws one history row and answers tooltip requests for it, with both working from the same
 * rectangles. The row's look comes from HistoryModel through rowOf(), and layout() turns the item
 * rectangle and the body font into boxes for the parts. HistoryList calls layout() too when it
 * tests the pointer against the button, so what is painted and what reacts to a click stay in
 * step. Hover and press state live in the list, and paint() asks for them there.
 */
#include "window/HistoryDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "common/ByteFormat.h"
#include "window/Colours.h"
#include "window/HistoryList.h"
#include "window/HistoryModel.h"
#include "window/Symbols.h"
#include "window/Typography.h"

namespace emberpot {

namespace {

constexpr int kLineGap = 1;
constexpr int kButtonIconSide = 14;
constexpr int kSymbolSide = 16;

// Gives null when the index belongs to another kind of model or is invalid, and callers then fall
// back to the base class. The pointer leads into the model's own storage, so use it at once and
// don't keep it across model changes.
const HistoryRow* rowOf(const QModelIndex& index) {
  const auto* model = qobject_cast<const HistoryModel*>(index.model());
  return model ? &model->look(index.row()) : nullptr;
}

// Shared by layout(), which measures the size text, and paint(), which draws it. A font changed in
// only one of them would make the text miss its column.
QFont sizeFont(const QFont& body) { return Typography::tabularDigits(Typography::caption(body)); }

}  // namespace

// Works inwards from both ends: the icon is fixed at the left, the size and then the button are
// taken off the right, and the two text lines get what is left. For a row 300 wide starting at x
// 0, with a 50 pixel size column, the size starts at 242, the button covers 213 to 234, and the
// text runs from 36 with a width of 173.
HistoryDelegate::Layout HistoryDelegate::layout(const QRect& rect, const HistoryRow& row,
                                                const QFont& body) {
  const QRect inner = rect.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
  Layout out;
  // QRect::center() rounds down for even heights, hence the + 1. With an inner area from y 6 to 39
  // the centre is 22 and the icon covers 13 to 32, seven pixels from either end.
  out.icon = QRect(inner.left(), inner.center().y() - kIconSide / 2 + 1, kIconSide, kIconSide);

  // Sizes share one column wide enough for the usual ones, so the restore buttons line up.
  const QFontMetrics sizeMetrics(sizeFont(body));
  const int column = std::max(sizeMetrics.horizontalAdvance(formattedBytes(999)),
                              sizeMetrics.horizontalAdvance(formattedBytes(999'900'000)));
  // A size text wider than the usual column widens it for this row alone, which moves that row's
  // button left rather than cutting the number.
  const int sizeWidth = std::max(column, sizeMetrics.horizontalAdvance(row.size));
  out.size = QRect(inner.right() + 1 - sizeWidth, inner.top(), sizeWidth, inner.height());
  int textRight = out.size.left() - kGap;
  // Without a button the text may run up to the gap before the size, and out.button stays an empty
  // rectangle that contains no point.
  if (row.restorable) {
    out.button = QRect(textRight + 1 - kButtonSide, inner.center().y() - kButtonSide / 2 + 1,
                       kButtonSide, kButtonSide);
    textRight = out.button.left() - kGap / 2;
  }

  const int textLeft = out.icon.right() + 1 + kGap;
  const int nameHeight = QFontMetrics(body).height();
  const int statusHeight = QFontMetrics(Typography::caption(body)).height();
  const int top = inner.center().y() + 1 - (nameHeight + kLineGap + statusHeight) / 2;
  // In a very narrow row the right limit can fall left of textLeft; the clamp keeps the width from
  // going negative.
  out.name = QRect(textLeft, top, std::max(0, textRight - textLeft), nameHeight);
  out.status = QRect(textLeft, top + nameHeight + kLineGap, out.name.width(), statusHeight);
  return out;
}

// The height depends on the font and not on the index, which the list relies on when it turns on
// uniform item sizes. Its terms must match the two text lines in layout(): name and caption
// heights of 17 and 14 give 6 + 17 + 1 + 14 + 6 = 44. The lower bound of 28 keeps room for the
// button with small fonts.
QSize HistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const QFont& body = option.font;
  const int height = kPaddingY + QFontMetrics(body).height() + kLineGap +
                     QFontMetrics(Typography::caption(body)).height() + kPaddingY;
  // The width is the view's: rows span it.
  return QSize(kPaddingX * 2 + kIconSide, std::max(height, kButtonSide + kPaddingY));
}

void HistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  const HistoryRow* row = rowOf(index);
  if (!row) return QStyledItemDelegate::paint(painter, option, index);

  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  opt.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // The selection and hover background, as the style draws them for any list.
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

  const bool selected = opt.state & QStyle::State_Selected;
  QPalette palette = opt.palette;
  // Changed in the copied palette before the secondary tone is asked for, so that tone() is given
  // the selected row's text colour.
  if (selected) palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
  const QColor secondary = Colours::tone(palette, Colours::Tone::secondary);
  const Layout parts = layout(opt.rect, *row, opt.font);

  // The half opacity set below ends with the matching restore(), so the background drawn earlier
  // and the focus frame drawn later stay at full strength.
  painter->save();
  if (row->dimmed) painter->setOpacity(0.5);

  // Drawn rather than taken from the theme: the symbol's colour says how the item went. The
  // pixel flame takes the whole box, so that its cells are two pixels; the others a smaller one.
  const int inset = row->symbol == u"flame" ? 0 : (kIconSide - kSymbolSide) / 2;
  Symbols::paint(*painter, parts.icon.adjusted(inset, inset, -inset, -inset), row->symbol,
                 row->green ? Colours::green() : secondary);

  painter->setFont(opt.font);
  painter->setPen(palette.color(QPalette::WindowText));
  const QFontMetrics nameMetrics(opt.font);
  // Elided in the middle so that both the start of a long name and its ending remain readable.
  painter->drawText(parts.name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    nameMetrics.elidedText(row->name, Qt::ElideMiddle, parts.name.width()));

  const QFont caption = Typography::caption(opt.font);
  painter->setFont(caption);
  painter->setPen(secondary);
  painter->drawText(
      parts.status, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
      QFontMetrics(caption).elidedText(row->status, Qt::ElideRight, parts.status.width()));

  if (!parts.button.isEmpty()) {
    // Null when another kind of view uses the delegate; the button is then drawn without hover or
    // press feedback.
    const auto* list = qobject_cast<const HistoryList*>(widget);
    const bool hovered = list && list->isButtonHovered(index);
    const bool pressed = list && list->isButtonPressed(index);
    if (hovered || pressed) {
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing, true);
      painter->setPen(Qt::NoPen);
      painter->setBrush(
          Colours::tone(palette, pressed ? Colours::Tone::tertiary : Colours::Tone::quaternary));
      painter->drawRoundedRect(QRectF(parts.button), 5, 5);
      painter->restore();
    }
    const QColor tint =
        selected ? palette.color(QPalette::HighlightedText) : Colours::accent(palette);
    // With the 22 pixel button, center() is 10 pixels in, so the 14 pixel icon starts at 10 - 7 +
    // 1 = 4 and leaves 4 pixels on each side.
    const QRect iconArea(parts.button.center().x() - kButtonIconSide / 2 + 1,
                         parts.button.center().y() - kButtonIconSide / 2 + 1, kButtonIconSide,
                         kButtonIconSide);
    Symbols::icon(u"arrow.uturn.backward", tint).paint(painter, iconArea);
  }

  const QFont digits = sizeFont(opt.font);
  painter->setFont(digits);
  painter->setPen(secondary);
  // Needs no eliding, because layout() makes the column at least as wide as this text.
  painter->drawText(parts.size, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, row->size);
  painter->restore();

  if (opt.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Copies just the common part, such as rectangle, state and palette, since the focus option
    // has none of the item view's fields.
    focus.QStyleOption::operator=(opt);
    focus.backgroundColor = palette.color(selected ? QPalette::Highlight : QPalette::Base);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
}

bool HistoryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
  const HistoryRow* row = rowOf(index);
  if (event->type() == QEvent::ToolTip && row && row->restorable &&
      layout(option.rect, *row, option.font).button.contains(event->pos())) {
    // Passing the button's rectangle makes Qt hide the tip once the pointer leaves the button,
    // even if it stays on the same row.
    QToolTip::showText(event->globalPos(), row->restoreTip, view->viewport(),
                       layout(option.rect, *row, option.font).button);
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace emberpot
