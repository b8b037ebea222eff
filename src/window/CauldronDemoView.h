#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "pixelart/Skin.h"

namespace emberpot {

class RepeatingTimer;
class Timers;

// The onboarding's looping demonstration: the whole 34 × 54 frame (room for the flame above
// the pot), idling and then burning a sample document, 24 frames a second while on screen.
class CauldronDemoView : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kFrameSeconds = 1.0 / 24;

  // `scale` is device-independent pixels per art pixel (at least 1). `timers` must outlive
  // the view.
  CauldronDemoView(const Skin& skin, int scale, Timers& timers, QWidget* parent = nullptr);
  ~CauldronDemoView() override;

  const Skin& skin() const { return m_skin; }
  void setSkin(const Skin& skin);
  int scale() const { return m_scale; }
  qint64 frame() const { return m_frame; }
  bool isAnimating() const { return m_timer != nullptr; }

  // What the view shows at this device pixel ratio.
  QImage picture(double ratio) const;

  // The document burnt in the demo: the theme's PDF icon, else the built-in page. Made once.
  static const QImage& sample();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void advance();

  Skin m_skin;
  int m_scale;
  Timers& m_timers;
  std::unique_ptr<RepeatingTimer> m_timer;
  qint64 m_frame = 0;
};

}  // namespace emberpot
