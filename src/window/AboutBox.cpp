/*
 * Builds a dialog of fixed size from a picture, a title and a text, and keeps the first two in
 * step with the system around them. The title's font is derived again when the dialog's font
 * changes, and the picture is drawn again when the dialog is shown or its screen changes.
 */
#include "window/AboutBox.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "pixelart/AppIcon.h"
#include "window/Typography.h"

namespace emberpot {

AboutBox::AboutBox(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), m_picture(new QLabel), m_title(new QLabel(title)), m_text(new QLabel(text)) {
  setWindowTitle(tr("About %1").arg(title));
  // Installed on the dialog, so the labels, made without a parent, become its children when added
  // and are deleted with it.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(8);
  m_picture->setFixedSize(kPictureSide, kPictureSide);
  m_picture->setAccessibleName(tr("Cauldron"));
  m_title->setFont(Typography::title(font()));
  // Keeps QLabel from guessing at rich text, so markup characters in the text appear as they are.
  m_text->setTextFormat(Qt::PlainText);
  m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  for (QLabel* label : {m_title, m_text}) label->setAlignment(Qt::AlignHCenter);
  column->addWidget(m_picture, 0, Qt::AlignHCenter);
  column->addWidget(m_title);
  column->addWidget(m_text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
  buttons->setCenterButtons(true);
  // Close has the reject role in a button box, so clicking it arrives as `rejected`.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
  drawPicture();
}

QString AboutBox::text() const { return m_text->text(); }

void AboutBox::changeEvent(QEvent* event) {
  // The title has a font of its own and would not follow the dialog's new size by itself.
  if (event->type() == QEvent::FontChange) m_title->setFont(Typography::title(font()));
  QDialog::changeEvent(event);
}

bool AboutBox::event(QEvent* event) {
  // A move to a screen of another pixel ratio redraws the art for it.
  if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) drawPicture();
  return QDialog::event(event);
}

void AboutBox::drawPicture() {
  // Drawn in device pixels, so a 2x screen gets twice the art pixels rather than a blur.
  const double ratio = devicePixelRatioF();
  // At a ratio of 1.5 the side asked for is 96 × 1.5 = 144 pixels.
  QImage image =
      AppIcon::image(AppIcon::picture(Skin::iron()), int(std::lround(kPictureSide * ratio)));
  // Makes Qt count the pixels as device pixels; without it the picture would outgrow its label on
  // a dense screen.
  image.setDevicePixelRatio(ratio);
  m_picture->setPixmap(QPixmap::fromImage(image));
}

}  // namespace emberpot
