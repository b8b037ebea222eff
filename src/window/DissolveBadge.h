#pragma once

#include <QAbstractButton>

namespace emberpot {

// The red "Dissolving forever" tag shown over the cauldron while drops skip the Bin: a button
// without chrome, a flame and the words on a capsule. Clicking it leads to the settings.
class DissolveBadge : public QAbstractButton {
  Q_OBJECT

 public:
  static inline const QString kText = QStringLiteral("Dissolving forever");
  static inline const QString kToolTip =
      QStringLiteral("Drops skip the Bin. Click to change in Settings.");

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
