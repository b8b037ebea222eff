#pragma once

#include <QWidget>

class QLabel;

namespace emberpot {

class ToneLabel;

// One headline number of the main window: the value large and bold over a small label. When
// the row is too narrow for the value at its size, the value's font shrinks until it fits, so no
// digit or unit is ever cut off.
class HeadlineStat : public QWidget {
  Q_OBJECT

 public:
  explicit HeadlineStat(QWidget* parent = nullptr);

  void set(const QString& value, const QString& label);
  QString value() const;
  QString label() const;
  // The font the value is painted in now, after any shrinking to fit.
  QFont valueFont() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The value's smallest size, as a share of its full one.
  static constexpr double kSmallestScale = 0.5;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyFonts();
  void fitValue();
  QFont valueFontAt(double scale) const;
  QSize sizeAt(double scale) const;

  QLabel* m_value;
  ToneLabel* m_label;
  QFont m_fullValueFont;
};

}  // namespace emberpot
