#pragma once

#include <QTabBar>

namespace emberpot {

// A tab bar drawn as a segmented control: equal segments on a rounded track, the current one
// raised. Behaviour, keyboard use and accessibility stay those of QTabBar.
class SegmentedTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit SegmentedTabBar(QWidget* parent = nullptr);

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int contentWidth(int index) const;
};

}  // namespace emberpot
