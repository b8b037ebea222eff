#pragma once

#include <QWidget>

class QLabel;

namespace emberpot {

class ToneLabel;

// One headline number of the main window: the value large and bold over a small label.
class HeadlineStat : public QWidget {
  Q_OBJECT

 public:
  explicit HeadlineStat(QWidget* parent = nullptr);

  void set(const QString& value, const QString& label);
  QString value() const;
  QString label() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void applyFonts();

  QLabel* m_value;
  ToneLabel* m_label;
};

}  // namespace emberpot
