#pragma once

#include <QLabel>

#include "window/Colours.h"

namespace emberpot {

// A label whose text is the window's text colour at a lower emphasis. The colour is derived
// again whenever the surrounding palette changes, so a switch to a dark theme carries over.
class ToneLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ToneLabel(Colours::Tone tone, const QString& text = {}, QWidget* parent = nullptr);

  Colours::Tone tone() const { return m_tone; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchParent();
  void retone();

  Colours::Tone m_tone;
  QWidget* m_watched = nullptr;
  bool m_retoning = false;
};

}  // namespace emberpot
