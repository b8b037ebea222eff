#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace emberpot {

class Timers;

// Keeps the application's windows clear of the tile, which stays above them: a window is
// fitted on its screen beside the tile as it is shown, and again whenever the tile comes to
// rest over it. The tile's band is left to other programs' windows: reserving it (a strut)
// would take a whole edge of the screen from every maximised window for a tile the user may put
// anywhere, and would move the tile's own default place.
class TileClearance : public QObject {
  Q_OBJECT

 public:
  // `tile` is the window to keep clear of; both must outlive this.
  TileClearance(QWidget& tile, Timers& timers, QObject* parent = nullptr);

  // Fits `window` on its screen clear of the tile, shows it, fits it again once the window
  // manager has framed it, and keeps it clear from now on.
  void show(QWidget& window);

  // The tile's client area while it is shown, in Qt's desktop space; else empty.
  QRect area() const;

  // The tile came to rest: every shown window it now covers is moved clear of it.
  void tilePlaced();

 private:
  QWidget& m_tile;
  Timers& m_timers;
  QList<QPointer<QWidget>> m_windows;
};

}  // namespace emberpot
