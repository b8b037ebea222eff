#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "pixelart/Skin.h"

namespace emberpot {

class RepeatingTimer;
class Timers;

// The idling cauldron as a square picture (the main window's header): the icon square of the
// idle frame, enlarged to the view's edge without smoothing, eight ticks a second while the
// view is on screen.
class CauldronView : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kTickSeconds = 0.125;

  // `side` is the edge in device-independent pixels. `timers` must outlive the view.
  CauldronView(const Skin& skin, double side, Timers& timers, QWidget* parent = nullptr);
  ~CauldronView() override;

  const Skin& skin() const { return m_skin; }
  void setSkin(const Skin& skin);
  double side() const { return m_side; }
  qint64 tick() const { return m_tick; }
  bool isAnimating() const { return m_timer != nullptr; }

  // What the view shows at this device pixel ratio: side × ratio pixels square.
  QImage picture(double ratio) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void advance();

  Skin m_skin;
  double m_side;
  Timers& m_timers;
  std::unique_ptr<RepeatingTimer> m_timer;
  qint64 m_tick = 0;
};

}  // namespace emberpot
