#include "dock/DockTileWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "dock/FileDrop.h"
#include "dock/TileOrigin.h"
#include "platform/Defaults.h"
#include "platform/linux/X11Selection.h"
#include "platform/linux/X11WindowHints.h"
#include "window/Accessibility.h"

namespace emberpot {

namespace {

QImage scaledTo(const QImage& image, int side) {
  if (image.isNull()) return {};
  // One fixed format keeps the comparison in setIcon down to the pixels, whatever format the icon
  // came in.
  return image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

DockTileWindow::DockTileWindow(Defaults& defaults, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::NoDropShadowWindowHint),
      m_defaults(defaults),
      m_everyWorkspace(new X11EveryWorkspace(*this)) {
  // For a screen reader the tile is a button: pressing it is the click that opens the window.
  // Registered before anything here could make Qt describe the tile in its generic way.
  Accessibility::setButton("emberpot::DockTileWindow", [](QWidget* tile) {
    emit static_cast<DockTileWindow*>(tile)->clicked();
  });
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  markAsDock();
  setAcceptDrops(true);
  setFixedSize(side(), side());
  setWindowTitle(QStringLiteral("Emberpot"));
  setAccessibleName(QStringLiteral("Emberpot"));
  setAccessibleDescription(tr("Drop files here to feed the cauldron."));
  // Saved junk is not written back with every later change.
  if (!TileOrigin::saved(m_defaults)) m_defaults.discard(kOriginKey);
  move(initialPosition());
}

void DockTileWindow::markAsDock() {
  // A dock window: above normal windows and in no window switcher; some window managers also
  // put it on every workspace and out of taskbars and pagers, the others are told so by
  // m_everyWorkspace. Qt's X11 windows read this property whenever their flags change.
  winId();
  QWindow* window = windowHandle();
  if (!window) return;
  window->setProperty("_q_xcb_wm_window_type", kX11DockWindowType);
  window->setFlags(window->flags() | Qt::WindowDoesNotAcceptFocus);
  if (xcb_connection_t* connection = X11Selection::qtConnection())
    X11WindowHints::setRole(connection, xcb_window_t(winId()), kX11Role);
}

int DockTileWindow::side() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? sideFor(screen->availableGeometry().size(), screen->devicePixelRatio()) : kSide;
}

int DockTileWindow::deviceSide(int side, double devicePixelRatio) {
  // As Qt sizes a window's native counterpart.
  return qRound(side * devicePixelRatio);
}

int DockTileWindow::sideFor(const QSize& available, double devicePixelRatio) {
  const int wanted = available.height() < kSmallScreenHeight ? kSmallSide : kSide;
  if (!(devicePixelRatio > 0)) return wanted;
  const double wantedDevice = wanted * devicePixelRatio;
  int best = 0;
  double bestDistance = 0;
  // Up to 24 device pixels per art pixel; nearer first, the smaller of two as near.
  for (int perArtPixel = 1; perArtPixel <= 24; ++perArtPixel) {
    const int device = kArtSide * perArtPixel;
    const int side = int(std::lround(device / devicePixelRatio));
    if (side < 1 || deviceSide(side, devicePixelRatio) != device) continue;
    const double distance = std::abs(device - wantedDevice);
    if (best == 0 || distance < bestDistance) {
      best = side;
      bestDistance = distance;
    }
  }
  return best ? best : wanted;
}

QPoint DockTileWindow::defaultPosition() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0};
  const QRect area = screen->availableGeometry();
  const int edge = side();
  // In a 1920 × 1040 area at the origin, an edge of 102 gives (909, 938). The sum of y and height
  // is used because QRect::bottom() is one pixel less.
  return {area.x() + (area.width() - edge) / 2, area.y() + area.height() - edge};
}

QPoint DockTileWindow::initialPosition() const { return TileOrigin::initial(m_defaults); }

void DockTileWindow::saveOrigin() {
  m_defaults.setString(kOriginKey, QStringLiteral("%1,%2").arg(x()).arg(y()));
}

void DockTileWindow::setIcon(const QImage& image) {
  m_source = image;
  const double ratio = devicePixelRatioF();
  QImage shown = scaledTo(image, deviceSide(width(), ratio));
  shown.setDevicePixelRatio(ratio);
  if (shown == m_shown) return;  // the same pixels on screen: nothing to draw
  m_shown = std::move(shown);
  update();
  m_shape.refresh();
}

void DockTileWindow::setBadge(bool shown) {
  if (shown == m_badge) return;
  m_badge = shown;
  update();
  m_shape.refresh();
}

void DockTileWindow::paintBadge(QPainter& painter, const QRectF& area) {
  // On an area 102 wide the disc is 42.84 across with its left edge at 59.16, and the skull's font
  // is 26 pixels high.
  const double d = area.width() * 0.42;
  const QRectF disc(area.right() - d, area.top(), d, d);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xE0, 0x2B, 0x2B));
  painter.drawEllipse(disc);
  QFont font = painter.font();
  // A pixel size must be above zero, and an area 3 wide or less would truncate to 0.
  font.setPixelSize(std::max(1, int(d * 0.62)));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // The second character asks for the skull's text form, which takes the white pen, instead of a
  // colour emoji.
  painter.drawText(disc, Qt::AlignCenter, QStringLiteral("\u2620\uFE0E"));
  painter.restore();
}

QImage DockTileWindow::picture() const {
  const int edge = width();
  QImage out(edge, edge, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  // Asked for every frame while the window is cut to it: what is on screen is reused when it
  // has the same size (at a device pixel ratio of 1).
  if (m_shown.size() == QSize(edge, edge)) {
    painter.drawImage(0, 0, m_shown);
  } else if (!m_source.isNull()) {
    painter.drawImage(0, 0, scaledTo(m_source, edge));
  }
  if (m_badge) paintBadge(painter, QRectF(0, 0, edge, edge));
  return out;
}

void DockTileWindow::paintEvent(QPaintEvent*) {
  ++m_repaints;
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Pixel for pixel: m_shown has the window's size in device pixels.
  if (!m_shown.isNull()) painter.drawImage(QPointF(0, 0), m_shown);
  if (m_badge) paintBadge(painter, QRectF(rect()));
}

void DockTileWindow::closeEvent(QCloseEvent* event) {
  // Like a Dock icon, the tile stays as long as the application runs: the window manager may
  // not close it, but quitting (which closes every window first) must not be refused.
  if (event->spontaneous()) {
    event->ignore();
  } else {
    QWidget::closeEvent(event);
  }
}

void DockTileWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A drag says so once it ends.
  if (!m_moving && isVisible()) emit placed();
}

void DockTileWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_pressed = true;
  m_moving = false;
  // Global coordinates, because the window moves under the pointer and local ones would shift with
  // it.
  m_pressGlobal = event->globalPosition().toPoint();
  m_pressOrigin = pos();
}

void DockTileWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed) return QWidget::mouseMoveEvent(event);
  const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
  // Once set, this holds until the release, so returning to the starting point does not turn a
  // move back into a click. With a drag distance of 10, an offset of (6, 4) starts the move and
  // (5, 4) does not.
  if (!m_moving && delta.manhattanLength() >= QApplication::startDragDistance()) m_moving = true;
  // Counted from the press and not from the last event, so the tile catches up with the distance
  // covered before the move began.
  if (m_moving) move(m_pressOrigin + delta);
}

void DockTileWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_pressed) return QWidget::mouseReleaseEvent(event);
  m_pressed = false;
  if (m_moving) {
    m_moving = false;
    saveOrigin();
    emit placed();
  } else {
    emit clicked();
  }
}

void DockTileWindow::setDropHover(bool hovered) {
  // Signals only on a change, so the end of a refused drag emits nothing.
  if (hovered == m_dropHover) return;
  m_dropHover = hovered;
  emit dropHoverChanged(hovered);
}

void DockTileWindow::dragEnterEvent(QDragEnterEvent* event) {
  FileDrop::offer(event);
  // The verdict of offer() is read back from the event's accepted flag.
  setDropHover(event->isAccepted());
}

void DockTileWindow::dragMoveEvent(QDragMoveEvent* event) { FileDrop::offer(event); }

void DockTileWindow::dragLeaveEvent(QDragLeaveEvent*) { setDropHover(false); }

void DockTileWindow::dropEvent(QDropEvent* event) {
  // Qt sends no leave event after a drop, so the hover has to end here, even when the drop is
  // refused.
  setDropHover(false);
  const QList<QUrl> urls = FileDrop::take(event);
  // The list is captured by value because the event is gone when the queued call runs. With the
  // tile as its context, that call is dropped if the tile is destroyed first.
  if (urls.isEmpty()) return;
  // Fed after the drop has finished: a dissolve confirmation must not block the drag source.
  QMetaObject::invokeMethod(
      this, [this, urls] { emit filesDropped(urls); }, Qt::QueuedConnection);
}

}  // namespace emberpot
