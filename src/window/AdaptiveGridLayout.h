#pragma once

#include <QLayout>
#include <QList>

namespace emberpot {

// Lays its items out in rows of as many equal columns as fit, each at least `minimumColumn`
// wide, sharing the whole width; the rows are as tall as their tallest item. Its height
// follows its width, so a scroll area around it scrolls exactly the rows there are.
class AdaptiveGridLayout : public QLayout {
 public:
  AdaptiveGridLayout(int minimumColumn, int columnSpacing, int rowSpacing,
                     QWidget* parent = nullptr);
  ~AdaptiveGridLayout() override;

  // How many columns fit in `width` (at least one).
  int columnsFor(int width) const;
  // The columns of the last layout.
  int columns() const { return m_columns; }

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(m_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int arrange(const QRect& rect, bool apply) const;

  int m_minimumColumn;
  int m_columnSpacing;
  int m_rowSpacing;
  int m_columns = 1;
  QList<QLayoutItem*> m_items;
};

}  // namespace emberpot
