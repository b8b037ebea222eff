#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

#include "window/SkinChoice.h"

namespace emberpot {

// One skin of the gallery: the still cauldron in that skin above its name, on a highlight while
// it is the chosen one. A locked skin is shown grey and faint with a padlock, and pressing it
// does nothing; it still takes the keyboard focus, so that its hint can be read, and reads as
// unavailable to screen readers.
class SkinTile : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kPictureSide = 68;  // 34 art pixels at scale 2
  static constexpr int kPictureScale = 2;
  static constexpr int kPadding = 6;
  static constexpr int kSpacing = 4;
  static constexpr double kCornerRadius = 8;
  static constexpr double kOutlineWidth = 1.5;
  static constexpr double kLockedOpacity = 0.35;
  static constexpr double kHighlightOpacity = 0.15;

  explicit SkinTile(const SkinChoice& choice, QWidget* parent = nullptr);

  const SkinChoice& choice() const { return m_choice; }
  void setChoice(const SkinChoice& choice);
  bool isUnlocked() const { return m_choice.unlocked; }
  bool isSelected() const { return m_choice.selected; }

  // The still picture in the tile's skin at 68 × 68 pixels, grey when locked (not faded).
  QImage picture() const { return m_picture; }
  QFont nameFont() const;
  // The picture's square and the padlock's within the tile.
  QRect pictureRect() const;
  QRect lockRect() const;

  // The still idle frame's icon square in `skin` at `scale`, without any colour when `grey`.
  static QImage stillPicture(const Skin& skin, int scale, bool grey);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void describe();
  // The picture as painted, faded and with its padlock when locked, at the screen's pixel
  // ratio; made again only when the skin's state, the ratio, the palette or the font change.
  const QPixmap& shown();

  SkinChoice m_choice;
  QImage m_picture;
  QPixmap m_shown;
};

}  // namespace emberpot
