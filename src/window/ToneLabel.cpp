#include "window/ToneLabel.h"

#include <QApplication>
#include <QEvent>

namespace emberpot {

ToneLabel::ToneLabel(Colours::Tone tone, const QString& text, QWidget* parent)
    : QLabel(text, parent), m_tone(tone) {
  retone();
}

bool ToneLabel::event(QEvent* event) {
  const bool handled = QLabel::event(event);
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
      if (!m_retoning) retone();
      break;
    default: break;
  }
  return handled;
}

void ToneLabel::retone() {
  // The base colour comes from around the label, never from its own (already toned) palette.
  const QPalette around = parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
  // Only this role is set here; every other one stays inherited.
  QPalette own;
  own.setColor(QPalette::WindowText, Colours::tone(around, m_tone));
  m_retoning = true;
  setPalette(own);
  m_retoning = false;
}

}  // namespace emberpot
