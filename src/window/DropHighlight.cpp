/*
 * Covers its parent with a translucent accent frame. It starts hidden and filters its parent's
 * events to match every resize, even while hidden. The parent must not be null, as the constructor
 * uses it at once.
 */
#include "window/DropHighlight.h"

#include <QEvent>
#include <QPainter>

#include "window/Colours.h"

namespace emberpot {

namespace {
constexpr double kCornerRadius = 8;
}

DropHighlight::DropHighlight(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(parent->rect());
  parent->installEventFilter(this);
  hide();
}

bool DropHighlight::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  // The resize is only observed here; the parent still has to receive it.
  return QWidget::eventFilter(watched, event);
}

void DropHighlight::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QColor accent = Colours::accent(palette());
  QColor wash = accent;
  wash.setAlphaF(float(kWashOpacity));
  // Half the pen's width, 1.5 of 3, keeps the outline from being cut off at the widget's edge.
  const double inset = kOutlineWidth / 2.0;
  painter.setPen(QPen(accent, kOutlineWidth));
  painter.setBrush(wash);
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius,
                          kCornerRadius);
}

}  // namespace emberpot
