#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QUrl>
#include <QWidget>

#include "dock/WindowShape.h"
#include "platform/linux/X11EveryWorkspace.h"

namespace emberpot {

class Defaults;

// The application's Dock icon on Linux: a small frameless, always-on-top, translucent window
// showing the icon with hard pixel edges and, in dissolve mode, the badge. Files dropped on it
// are fed; a click is the Dock-icon click; dragging it moves it, and it stays where it was put.
// Without a compositing manager the window is cut to the outline of the picture.
class DockTileWindow : public QWidget {
  Q_OBJECT

 public:
  // The tile's edge in device-independent pixels: 102 (3 pixels per art pixel), 68 on a small
  // screen, where 102 would crowd it.
  static constexpr int kSide = 102;
  static constexpr int kSmallSide = 68;
  static constexpr int kSmallScreenHeight = 720;  // available height below which a screen is small
  static constexpr int kArtSide = 34;
  // The edge for the primary screen as it is now.
  static int side();
  // The edge on a screen with that available area and device pixel ratio: the one nearest to the
  // edge above whose width in device pixels, as the windowing system rounds it, is a whole
  // multiple of the 34-pixel art, so that every art pixel is as wide as the others at any scale
  // (at 1.5, 113 for 170 device pixels: 5 per art pixel).
  static int sideFor(const QSize& available, double devicePixelRatio = 1);
  // That edge in device pixels.
  static int deviceSide(int side, double devicePixelRatio);
  static inline const QString kOriginKey = QStringLiteral("dockTile.origin");
  // WM_WINDOW_ROLE of the tile's X11 window, by which the probe finds the tile on screen.
  static inline const QByteArray kX11Role = QByteArrayLiteral("org.emberpot.Emberpot.tile");

  // `defaults` keeps the tile's position and must outlive the window.
  explicit DockTileWindow(Defaults& defaults, QWidget* parent = nullptr);

  // A new picture of the icon (any size; shown at the tile's size, nearest neighbour).
  void setIcon(const QImage& image);
  void setBadge(bool shown);
  bool badge() const { return m_badge; }

  // What the tile shows, badge included, at its own size. The window icon is the
  // application's (see AppIcon), never the animation's frames.
  QImage picture() const;
  int repaints() const { return m_repaints; }
  WindowShape& shape() { return m_shape; }

  // The saved position when it still lies on a screen, else centred at the bottom of the
  // primary screen's available area.
  QPoint initialPosition() const;
  static QPoint defaultPosition();

  // Paints the dissolve badge (a red disc with a skull) at the top-right corner of `area`.
  static void paintBadge(class QPainter& painter, const QRectF& area);

 signals:
  void clicked();
  // The tile came to rest somewhere new: the end of a drag, or a move by the window manager.
  void placed();
  void filesDropped(const QList<QUrl>& urls);
  // A drag carrying files came over the tile (true), or left it or was dropped (false).
  void dropHoverChanged(bool hovered);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void markAsDock();
  void setDropHover(bool hovered);
  static constexpr int kX11DockWindowType =
      0x4;  // Qt's xcb window type for _NET_WM_WINDOW_TYPE_DOCK
  void saveOrigin();

  Defaults& m_defaults;
  QImage m_source;  // the last icon as given
  QImage m_shown;   // at the tile's size in device pixels
  bool m_badge = false;
  bool m_dropHover = false;
  int m_repaints = 0;
  WindowShape m_shape{*this, [this] { return picture(); }};
  X11EveryWorkspace* m_everyWorkspace;

  bool m_pressed = false;
  bool m_moving = false;
  QPoint m_pressGlobal;
  QPoint m_pressOrigin;
};

}  // namespace emberpot
