#pragma once

#include <QDialog>

class QLabel;

namespace emberpot {

// The "About Emberpot" panel: the cauldron over the name, then the text (version, copyright,
// licence) and a Close button. The picture is the art at a whole scale, crisp at any device
// pixel ratio.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  AboutBox(const QString& title, const QString& text, QWidget* parent = nullptr);

  static constexpr int kPictureSide = 96;

  const QLabel* picture() const { return m_picture; }
  QString text() const;

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void drawPicture();

  QLabel* m_picture;
  QLabel* m_title;
  QLabel* m_text;
};

}  // namespace emberpot
