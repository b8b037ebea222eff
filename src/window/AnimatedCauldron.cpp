/*
 * Runs the repeating timer behind a cauldron view: showing the view starts it, each tick raises
 * the counter and then calls advanced, and hiding the view drops it. The counter is kept, so the
 * animation resumes where it stopped.
 */
#include "window/AnimatedCauldron.h"

#include "platform/Timers.h"

namespace emberpot {

AnimatedCauldron::AnimatedCauldron(const Skin& skin, double periodSeconds, Timers& timers,
                                   QWidget* parent)
    : QWidget(parent), m_skin(skin), m_period(periodSeconds), m_timers(timers) {}

AnimatedCauldron::~AnimatedCauldron() = default;

void AnimatedCauldron::setSkin(const Skin& skin) {
  if (skin.id == m_skin.id) return;
  m_skin = skin;
  update();
}

void AnimatedCauldron::advanced() { update(); }

void AnimatedCauldron::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A further show event without a hide keeps the running timer.
  if (!m_timer) {
    m_timer = m_timers.every(m_period, this, [this] {
      ++m_count;
      advanced();
    });
  }
}

void AnimatedCauldron::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_timer.reset();
}

}  // namespace emberpot
