#pragma once

#include <QStyledItemDelegate>

namespace emberpot {

struct HistoryRow;

// Paints a history row: the state symbol, the name over the status line, the restore button
// when the record can still be put back, and the size; put back and deleted rows at half
// opacity. The restore button's tooltip says where the item goes.
class HistoryDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kPaddingX = 8;
  static constexpr int kPaddingY = 6;
  static constexpr int kGap = 8;
  static constexpr int kIconSide = 20;
  static constexpr int kButtonSide = 22;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Where the parts of a row lie inside its rectangle, in the fonts of `widget`.
  struct Layout {
    QRect icon;
    QRect name;
    QRect status;
    QRect button;  // empty without a restore button
    QRect size;
  };
  static Layout layout(const QRect& rect, const HistoryRow& row, const QFont& body);
};

}  // namespace emberpot
