/*
 * Draws a flat button as a red capsule holding a flame and its text. sizeHint and paintEvent build
 * on the same paddings, label font and flame side, so a change to the arrangement must be made in
 * both for the words to fit. Pressing and clicking are handled by QAbstractButton; the code here
 * gives them their look.
 */
#include "window/DissolveBadge.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "window/Colours.h"
#include "window/Symbols.h"
#include "window/Typography.h"

namespace emberpot {

namespace {
constexpr double kPaddingX = 8;
constexpr double kPaddingY = 3;
constexpr double kGap = 4;
}  // namespace

DissolveBadge::DissolveBadge(QWidget* parent) : QAbstractButton(parent) {
  setText(tr(kText));
  setToolTip(tr(kToolTip));
  setAccessibleDescription(tr(kToolTip));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont DissolveBadge::labelFont() const {
  QFont font = Typography::caption(this->font());
  font.setWeight(QFont::DemiBold);
  return font;
}

double DissolveBadge::flameSide() const {
  // Tied to the height of the capitals so that the flame grows with the font, and rounded to whole
  // pixels.
  return std::round(QFontMetricsF(labelFont()).capHeight() * 1.4);
}

QSize DissolveBadge::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  const double width =
      kPaddingX + flameSide() + kGap + metrics.horizontalAdvance(text()) + kPaddingX;
  const double height = kPaddingY + metrics.height() + kPaddingY;
  return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void DissolveBadge::changeEvent(QEvent* event) {
  // The size policy is fixed, so the layout has to be told that the hint has changed with the
  // font.
  if (event->type() == QEvent::FontChange) updateGeometry();
  QAbstractButton::changeEvent(event);
}

void DissolveBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QRectF area(rect());
  QColor fill = Colours::red();
  fill.setAlphaF(isDown() ? 1.0f : 0.85f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The 1.5 wide ring is centred on its path, so moving the path in by half of that, 0.75, keeps
    // the whole stroke inside the widget.
    painter.drawRoundedRect(area.adjusted(0.75, 0.75, -0.75, -0.75), area.height() / 2 - 0.75,
                            area.height() / 2 - 0.75);
  }

  const double side = flameSide();
  const QRectF flame(kPaddingX, (area.height() - side) / 2, side, side);
  Symbols::paint(painter, flame, u"flame.fill", Qt::white);
  painter.setFont(labelFont());
  painter.setPen(Qt::white);
  const QRectF words(flame.right() + kGap, 0, area.width() - flame.right() - kGap, area.height());
  painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace emberpot
