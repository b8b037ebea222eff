#pragma once

#include <QWidget>

namespace emberpot {

// Laid over a window's content while a drag with files hovers it, so the user sees the drop
// will be taken: an accent outline and a faint accent wash. It never takes the mouse, and it
// follows its parent's size.
class DropHighlight : public QWidget {
  Q_OBJECT

 public:
  explicit DropHighlight(QWidget* parent);

  static constexpr int kOutlineWidth = 3;
  static constexpr double kWashOpacity = 0.12;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace emberpot
