#pragma once

#include <QWidget>
#include <memory>

#include "pixelart/Skin.h"

namespace emberpot {

class RepeatingTimer;
class Timers;

// What both cauldron views share: a skin, and a counter that a timer advances (repainting the
// view) only while the view is on screen.
class AnimatedCauldron : public QWidget {
  Q_OBJECT

 public:
  ~AnimatedCauldron() override;

  const Skin& skin() const { return m_skin; }
  void setSkin(const Skin& skin);
  bool isAnimating() const { return m_timer != nullptr; }

 protected:
  // `timers` must outlive the view.
  AnimatedCauldron(const Skin& skin, double periodSeconds, Timers& timers, QWidget* parent);

  qint64 count() const { return m_count; }
  // The counter has moved on: repaints by default.
  virtual void advanced();

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Skin m_skin;
  double m_period;
  Timers& m_timers;
  std::unique_ptr<RepeatingTimer> m_timer;
  qint64 m_count = 0;
};

}  // namespace emberpot
