#pragma once

#include <QImage>

#include "window/AnimatedCauldron.h"

namespace emberpot {

class Timers;

// The onboarding's looping demonstration: the whole 34 × 54 frame (room for the flame above
// the pot), idling and then burning a sample document, 24 frames a second while on screen.
class CauldronDemoView : public AnimatedCauldron {
  Q_OBJECT

 public:
  static constexpr double kFrameSeconds = 1.0 / 24;

  // `scale` is device-independent pixels per art pixel (at least 1). `timers` must outlive
  // the view.
  CauldronDemoView(const Skin& skin, int scale, Timers& timers, QWidget* parent = nullptr);
  ~CauldronDemoView() override;

  int scale() const { return m_scale; }
  qint64 frame() const { return count(); }

  // What the view shows at this device pixel ratio.
  QImage picture(double ratio) const;

  // The document burnt in the demo: the theme's PDF icon, else the built-in page. Made once.
  static const QImage& sample();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_scale;
};

}  // namespace emberpot
