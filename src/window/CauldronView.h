#pragma once

#include <QImage>

#include "window/AnimatedCauldron.h"

namespace emberpot {

class Timers;

// The idling cauldron as a square picture (the main window's header): the icon square of the
// idle frame, enlarged to the view's edge without smoothing, eight ticks a second while the
// view is on screen.
class CauldronView : public AnimatedCauldron {
  Q_OBJECT

 public:
  static constexpr double kTickSeconds = 0.125;

  // `side` is the edge in device-independent pixels. `timers` must outlive the view.
  CauldronView(const Skin& skin, double side, Timers& timers, QWidget* parent = nullptr);
  ~CauldronView() override;

  double side() const { return m_side; }
  qint64 tick() const { return count(); }

  // What the view shows at this device pixel ratio: side × ratio pixels square.
  QImage picture(double ratio) const;
  int repaints() const { return m_repaints; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A tick whose picture is the last one's (a quarter of them) draws nothing: repainting the
  // header costs the window a round trip to the display server.
  void advanced() override;

 private:
  // The picture for the current tick, skin and ratio, made once.
  const QImage& frame();

  double m_side;
  QImage m_frame;
  qint64 m_frameTick = -1;
  QString m_frameSkin;
  int m_repaints = 0;
};

}  // namespace emberpot
