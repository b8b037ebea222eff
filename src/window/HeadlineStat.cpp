#include "window/HeadlineStat.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

namespace {
// Each try at a smaller value font takes this much off.
constexpr double kScaleStep = 0.05;
}  // namespace

HeadlineStat::HeadlineStat(QWidget* parent)
    : QWidget(parent),
      m_value(new QLabel(this)),
      m_label(new ToneLabel(Colours::Tone::secondary, {}, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_value->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The widths come from this widget's hints, worked out at the value's full size; the value
  // label itself follows whatever width the row gives.
  m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(m_value);
  layout->addWidget(m_label);
  applyFonts();
}

void HeadlineStat::set(const QString& value, const QString& label) {
  m_value->setText(value);
  m_label->setText(label);
  updateGeometry();
  fitValue();
}

QString HeadlineStat::value() const { return m_value->text(); }
QString HeadlineStat::label() const { return m_label->text(); }
QFont HeadlineStat::valueFont() const { return m_value->font(); }

QFont HeadlineStat::valueFontAt(double scale) const {
  QFont font = m_fullValueFont;
  font.setPixelSize(std::max(1, int(std::floor(m_fullValueFont.pixelSize() * scale))));
  return font;
}

QSize HeadlineStat::sizeAt(double scale) const {
  const double value = QFontMetricsF(valueFontAt(scale)).horizontalAdvance(m_value->text());
  const double label = QFontMetricsF(m_label->font()).horizontalAdvance(m_label->text());
  const int height = m_value->height() + m_label->sizeHint().height();
  return {int(std::ceil(std::max(value, label))) + 1, height};
}

QSize HeadlineStat::sizeHint() const { return sizeAt(1.0); }
QSize HeadlineStat::minimumSizeHint() const { return sizeAt(kSmallestScale); }

void HeadlineStat::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) applyFonts();
  QWidget::changeEvent(event);
}

void HeadlineStat::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitValue();
}

void HeadlineStat::applyFonts() {
  m_fullValueFont = Typography::statValue(font());
  m_value->setFont(m_fullValueFont);
  // The row keeps the height of the full size, so a shrunk value does not move the labels.
  m_value->setFixedHeight(QFontMetrics(m_fullValueFont).height());
  m_label->setFont(Typography::caption(font()));
  updateGeometry();
  fitValue();
}

void HeadlineStat::fitValue() {
  const double room = m_value->contentsRect().width();
  double scale = 1.0;
  QFont font = valueFontAt(scale);
  while (scale > kSmallestScale && QFontMetricsF(font).horizontalAdvance(m_value->text()) > room) {
    scale = std::max(kSmallestScale, scale - kScaleStep);
    font = valueFontAt(scale);
  }
  if (font != m_value->font()) m_value->setFont(font);
}

}  // namespace emberpot
