/*
 * Arranges items in a grid whose column count follows the width it is given. Measuring and placing
 * share one routine, arrange: heightForWidth runs it without touching the items, and setGeometry
 * runs it again and moves them, so both follow the same arithmetic. Adding or taking an item
 * invalidates the layout, so that sizes are worked out afresh.
 */
#include "window/AdaptiveGridLayout.h"

#include <QWidget>
#include <algorithm>

namespace emberpot {

AdaptiveGridLayout::AdaptiveGridLayout(int minimumColumn, int columnSpacing, int rowSpacing,
                                       QWidget* parent)
    : QLayout(parent),
      m_minimumColumn(std::max(1, minimumColumn)),
      m_columnSpacing(columnSpacing),
      m_rowSpacing(rowSpacing) {}

// The layout owns its items. takeAt returns null once the list is empty, which ends the loop.
AdaptiveGridLayout::~AdaptiveGridLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

int AdaptiveGridLayout::columnsFor(int width) const {
  // N columns need N - 1 gaps, so one gap is added to the width before dividing. With columns of
  // 100 and gaps of 10, a width of 320 gives 330 / 110 = 3, while 319 gives 2.
  return std::max(1, (width + m_columnSpacing) / (m_minimumColumn + m_columnSpacing));
}

void AdaptiveGridLayout::addItem(QLayoutItem* item) {
  m_items.append(item);
  invalidate();
}

QLayoutItem* AdaptiveGridLayout::itemAt(int index) const {
  return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem* AdaptiveGridLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size()) return nullptr;
  invalidate();
  return m_items.takeAt(index);
}

int AdaptiveGridLayout::heightForWidth(int width) const {
  return arrange(QRect(0, 0, width, 0), false);
}

QSize AdaptiveGridLayout::minimumSize() const {
  // One row's worth: the height at a given width comes from heightForWidth. A minimum as tall
  // as one column would make every scroll area around the grid scroll that far.
  int tallest = 0;
  for (const QLayoutItem* item : m_items) tallest = std::max(tallest, item->minimumSize().height());
  const QMargins m = contentsMargins();
  return {m_minimumColumn + m.left() + m.right(), tallest + m.top() + m.bottom()};
}

QSize AdaptiveGridLayout::sizeHint() const {
  // Three columns by default, as in the narrow main window.
  const QMargins m = contentsMargins();
  const int width = 3 * m_minimumColumn + 2 * m_columnSpacing + m.left() + m.right();
  return {width, heightForWidth(width)};
}

void AdaptiveGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int AdaptiveGridLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int columns = columnsFor(area.width());
  // Only a real layout pass records its columns; measuring at a trial width must not change what
  // columns() reports.
  if (apply) const_cast<AdaptiveGridLayout*>(this)->m_columns = columns;
  const int spare = std::max(0, area.width() - (columns - 1) * m_columnSpacing);
  int y = area.top();
  for (qsizetype first = 0; first < m_items.size(); first += columns) {
    const qsizetype end = std::min<qsizetype>(first + columns, m_items.size());
    int rowHeight = 0;
    for (qsizetype i = first; i < end; ++i) {
      QLayoutItem* item = m_items[i];
      rowHeight =
          std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(spare / columns)
                                                        : item->sizeHint().height());
    }
    if (apply) {
      for (qsizetype i = first; i < end; ++i) {
        // Columns share the width exactly: the leftover pixels go one each to the first ones.
        const int c = int(i - first);
        // Both edges come from the running total, so rounding does not add up: 302 spare pixels in
        // 3 columns put the edges at 0, 100, 201 and 302, gaps aside.
        const int left = area.left() + c * m_columnSpacing + spare * c / columns;
        const int right = area.left() + c * m_columnSpacing + spare * (c + 1) / columns;
        m_items[i]->setGeometry(QRect(left, y, right - left, rowHeight));
      }
    }
    // The gap goes between rows only, with none after the last.
    y += rowHeight + (end < m_items.size() ? m_rowSpacing : 0);
  }
  return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

}  // namespace emberpot
