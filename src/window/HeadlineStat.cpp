/*
 * Stacks a value over its label and keeps both fonts in step with the widget's own. The texts are
 * stored in the two child labels alone, so the getters read them back from there. Fonts are
 * applied once at construction and again on each font change.
 */
#include "window/HeadlineStat.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

HeadlineStat::HeadlineStat(QWidget* parent)
    : QWidget(parent),
      m_value(new QLabel(this)),
      m_label(new ToneLabel(Colours::Tone::secondary, {}, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Value and label lean towards each other, so extra height goes above and below the pair.
  m_value->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  layout->addWidget(m_value);
  layout->addWidget(m_label);
  applyFonts();
}

void HeadlineStat::set(const QString& value, const QString& label) {
  m_value->setText(value);
  m_label->setText(label);
}

QString HeadlineStat::value() const { return m_value->text(); }
QString HeadlineStat::label() const { return m_label->text(); }

void HeadlineStat::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) applyFonts();
  QWidget::changeEvent(event);
}

void HeadlineStat::applyFonts() {
  m_value->setFont(Typography::statValue(font()));
  m_label->setFont(Typography::caption(font()));
}

}  // namespace emberpot
