// The floor for the idling tile: a bare window of the tile's size that shows a new picture eight
// times a second, the least any 8 fps tile can cost. Frameless, always on top and translucent
// like the tile, but with no art to draw and no outline to follow: two frames made once, drawn
// in turn, pixel for pixel.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <array>

namespace {

class FloorTile final : public QWidget {
 public:
  FloorTile()
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Floor"));
    setFixedSize(kSide, kSide);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(125);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      m_frame = 1 - m_frame;
      update();
    });
    m_timer.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double ratio = devicePixelRatioF();
    QImage& frame = m_frames[size_t(m_frame)];
    if (frame.isNull() || frame.devicePixelRatio() != ratio) {
      const int edge = qRound(kSide * ratio);
      frame = QImage(edge, edge, QImage::Format_ARGB32_Premultiplied);
      frame.fill(m_frame ? QColor(0x8a, 0x4b, 0x2b) : QColor(0x3b, 0x6b, 0x3b));
      frame.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), frame);
  }

 private:
  static constexpr int kSide = 102;  // the tile's edge on a screen of ordinary size
  QTimer m_timer;
  std::array<QImage, 2> m_frames;
  int m_frame = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FloorTile tile;
  // In the top-right corner, where neither the app's tile (bottom centre) nor its window covers
  // it: an exposure would make it draw more than its frames.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    tile.move(area.right() + 1 - tile.width(), area.top());
  }
  tile.show();
  return app.exec();
}
