#include "window/ToneLabel.h"

#include <QApplication>
#include <QEvent>

namespace emberpot {

ToneLabel::ToneLabel(Colours::Tone tone, const QString& text, QWidget* parent)
    : QLabel(text, parent), m_tone(tone) {
  watchParent();
  retone();
}

bool ToneLabel::event(QEvent* event) {
  const bool handled = QLabel::event(event);
  switch (event->type()) {
    case QEvent::ParentChange:
      watchParent();
      retone();
      break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
      if (!m_retoning) retone();
      break;
    default:
      break;
  }
  return handled;
}

bool ToneLabel::eventFilter(QObject* watched, QEvent* event) {
  // A new text colour around the label does not reach it on its own: its own text colour
  // overrides the inherited one, so Qt sees nothing to pass on.
  if (watched == m_watched && event->type() == QEvent::PaletteChange) retone();
  return QLabel::eventFilter(watched, event);
}

void ToneLabel::watchParent() {
  if (m_watched == parentWidget()) return;
  if (m_watched) m_watched->removeEventFilter(this);
  m_watched = parentWidget();
  if (m_watched) m_watched->installEventFilter(this);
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
