#pragma once

#include <QAbstractButton>

namespace emberpot {

// The red "Dissolving forever" tag shown over the cauldron while drops skip the Bin: a button
// without chrome, a flame and the words on a capsule. Clicking it leads to the settings.
class DissolveBadge : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr const char* kText = QT_TR_NOOP("Dissolving forever");
  static constexpr const char* kToolTip =
      QT_TR_NOOP("Drops skip the Bin. Click to change in Settings.");

  explicit DissolveBadge(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QFont labelFont() const;
  double flameSide() const;
};

}  // namespace emberpot
