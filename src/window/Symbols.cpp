/*
 * Turns symbol names into icons, from the desktop theme where it has one and otherwise drawn by
 * hand. The table of entries decides which names give an icon and which theme name each one has.
 * Drawn icons hold a DrawnEngine, which paints on demand through the public paint function; that
 * one fits a square into the area and passes it to the pixel flame or to the shapes on a 16 × 16
 * grid. An icon with an edge takes a detour through an image, where the rim is worked out pixel by
 * pixel.
 */
#include "window/Symbols.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace emberpot::Symbols {

namespace {

// A new entry also needs a branch in paintDrawn, or its drawn icon stays blank.
struct Entry {
  const char* symbol;
  const char* theme;  // null: always drawn
};

constexpr Entry kEntries[] = {
    {"arrow.uturn.backward", "edit-undo"},
    {"trash", "user-trash"},
    {"xmark.bin", "edit-delete"},
    {"flame", nullptr},
    {"flame.fill", nullptr},
    {"gearshape.fill", "preferences-system"},
    {"lock.fill", "changes-prevent"},
    {"checkmark.circle.fill", "emblem-ok"},
    {"xmark.circle.fill", nullptr},
    {"circle", nullptr},
    {"folder.fill", "folder"},
    {"accessibility", "preferences-desktop-accessibility"},
    {"app.fill", "application-x-executable"},
};

const Entry* find(QStringView symbol) {
  for (const Entry& entry : kEntries)
    if (symbol == QLatin1String(entry.symbol)) return &entry;
  return nullptr;
}

// The flame as hard pixels, like the cauldron's own.
constexpr const char* kFlame[] = {
    "...#...",  //
    "...##..",  //
    "..###..",  //
    "..####.",  //
    ".#####.",  //
    ".##.###",  //
    "###..##",  //
    "##...##",  //
    ".##.##.",  //
    "..###..",  //
};
constexpr int kFlameRows = int(std::size(kFlame));
// Has to equal the length of each string above, since the painting loop indexes by it.
constexpr int kFlameColumns = 7;

void paintFlame(QPainter& painter, const QRectF& box, const QColor& colour) {
  // Whole device pixels per cell, so the flame stays crisp at any scale.
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // A box 16 high at ratio 1 gives floor(1.6) = 1 pixel per cell and a flame of 7 × 10. At ratio 2
  // it gives floor(3.2) = 3 device pixels, or 1.5 logical ones, and a flame of 10.5 × 15.
  const double devicePixels = std::floor(box.height() * ratio / kFlameRows);
  // A cell never goes below one device pixel, so in a box less than ten device pixels high the
  // flame reaches past the box instead of vanishing.
  const double cell = std::max(1.0, devicePixels) / ratio;
  // The corner is rounded to a device pixel as well; a cell of whole pixels starting at a fraction
  // would still straddle them. Only the device's ratio is counted, not a scale set on the painter.
  const QPointF origin(std::round((box.center().x() - cell * kFlameColumns / 2) * ratio) / ratio,
                       std::round((box.center().y() - cell * kFlameRows / 2) * ratio) / ratio);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int r = 0; r < kFlameRows; ++r)
    for (int c = 0; c < kFlameColumns; ++c)
      if (kFlame[r][c] == '#')
        painter.fillRect(QRectF(origin.x() + c * cell, origin.y() + r * cell, cell, cell), colour);
  painter.restore();
}

QPainterPath gear() {
  QPainterPath path;
  constexpr int teeth = 8;
  constexpr double outer = 7.2, inner = 5.4;
  for (int i = 0; i < teeth * 4; ++i) {
    // Each tooth: rise, top, fall, gap.
    const double angle = (i - 0.5) * 2 * std::numbers::pi / (teeth * 4);
    const double radius = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
    const QPointF p(8 + radius * std::cos(angle), 8 + radius * std::sin(angle));
    if (i == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  path.addEllipse(QPointF(8, 8), 2.3, 2.3);
  // With this rule the inner circle becomes a hole, whichever way round the two outlines run.
  path.setFillRule(Qt::OddEvenFill);
  return path;
}

// Tapers from 9 units wide at `top` to 7.2 at the foot, which stays at 15.
QPainterPath binBody(double top) {
  QPainterPath path;
  path.moveTo(3.5, top);
  path.lineTo(12.5, top);
  path.lineTo(11.6, 15);
  path.lineTo(4.4, 15);
  path.closeSubpath();
  return path;
}

// Expects a painter already scaled to the grid and leaves its pen and brush changed, so the caller
// saves and restores it. Filled shapes without an outline are the default; branches that draw
// lines set a pen themselves. A name without a branch paints nothing.
void paintDrawn(QPainter& p, QStringView symbol, const QColor& colour) {
  // Everything below is laid out on a 16 × 16 grid.
  QPen pen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  if (symbol == u"arrow.uturn.backward") {
    QPainterPath arc;
    arc.moveTo(3.5, 6.5);
    arc.lineTo(10, 6.5);
    // Starts at the top of the circle, where the line before it ends, and runs 180° clockwise to
    // the bottom; a negative sweep is clockwise in Qt.
    arc.arcTo(QRectF(6.5, 6.5, 7, 7), 90, -180);
    arc.lineTo(7, 13.5);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF{QPointF(1.5, 6.5), QPointF(6, 3), QPointF(6, 10)});
  } else if (symbol == u"trash" || symbol == u"xmark.bin") {
    p.drawRoundedRect(QRectF(2, 3, 12, 1.8), 0.6, 0.6);
    p.drawRect(QRectF(6, 1.2, 4, 1.8));
    QPainterPath body = binBody(5.6);
    if (symbol == u"xmark.bin") {
      // The cross is cut out of the body, so it shows whatever lies behind the symbol.
      QPainterPath cross;
      cross.moveTo(6, 8);
      cross.lineTo(10, 12.5);
      cross.moveTo(10, 8);
      cross.lineTo(6, 12.5);
      // Two bare lines enclose no area and could not be subtracted, so the stroker first turns
      // them into a shape 1.4 wide.
      QPainterPathStroker stroker;
      stroker.setWidth(1.4);
      stroker.setCapStyle(Qt::RoundCap);
      body = body.subtracted(stroker.createStroke(cross));
    }
    p.drawPath(body);
  } else if (symbol == u"gearshape.fill") {
    p.drawPath(gear());
  } else if (symbol == u"lock.fill") {
    p.setPen(QPen(colour, 1.6));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse. It ends at y
    // = 5.8, half-way down, where the two legs take over; they run to 7.5, just inside the body
    // that begins at 7.2.
    p.drawArc(QRectF(4.8, 1.8, 6.4, 8), 0, 180 * 16);
    p.drawLine(QPointF(4.8, 5.8), QPointF(4.8, 7.5));
    p.drawLine(QPointF(11.2, 5.8), QPointF(11.2, 7.5));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(3, 7.2, 10, 7.8), 1.5, 1.5);
  } else if (symbol == u"checkmark.circle.fill" || symbol == u"xmark.circle.fill") {
    const bool tick = symbol == u"checkmark.circle.fill";
    // These two discs keep their own green and red and take no notice of `colour`.
    p.setBrush(tick ? QColor(0x34, 0xC7, 0x59) : QColor(0xFF, 0x3B, 0x30));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (tick) {
      p.drawPolyline(QPolygonF{QPointF(4.8, 8.3), QPointF(7, 10.6), QPointF(11.2, 5.6)});
    } else {
      p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
      p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
  } else if (symbol == u"circle") {
    p.setPen(QPen(colour, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  } else if (symbol == u"folder.fill") {
    QPainterPath path;
    path.moveTo(1, 3.5);
    path.lineTo(6, 3.5);
    path.lineTo(7.5, 5);
    path.lineTo(15, 5);
    path.lineTo(15, 13.5);
    path.lineTo(1, 13.5);
    path.closeSubpath();
    p.drawPath(path);
  } else if (symbol == u"accessibility") {
    p.setPen(QPen(colour, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(4.5, 6.8), QPointF(11.5, 6.8));
    p.drawPolyline(QPolygonF{QPointF(5.8, 12.2), QPointF(8, 8.8), QPointF(10.2, 12.2)});
    p.drawLine(QPointF(8, 6.8), QPointF(8, 8.8));
  } else if (symbol == u"app.fill") {
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
  }
}

// Draws a symbol afresh at whatever size is asked for. An invalid colour means the palette's text
// colour, and an invalid edge means no rim.
class DrawnEngine final : public QIconEngine {
 public:
  DrawnEngine(QString symbol, QColor colour, QColor edge = {}, QString name = {})
      : m_symbol(std::move(symbol)), m_colour(colour), m_edge(edge), m_name(std::move(name)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // The palette is read at each paint, so an icon without its own colour follows a change of
    // theme.
    QColor colour =
        m_colour.isValid() ? m_colour : QGuiApplication::palette().color(QPalette::WindowText);
    if (mode == QIcon::Disabled) colour.setAlphaF(colour.alphaF() * 0.4f);
    if (!m_edge.isValid()) {
      // Qualified because the member paint hides the function of the same name.
      Symbols::paint(*painter, rect, m_symbol, colour);
      return;
    }
    // The image is made in device pixels and drawn back into the logical rectangle: 16 × 16 at
    // ratio 2 becomes 32 × 32, which keeps the rim one device pixel wide.
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QImage glyph = edged(rect.size() * ratio, colour);
    painter->drawImage(QRectF(rect), glyph);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, so it is cleared before the symbol goes on.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override {
    return new DrawnEngine(m_symbol, m_colour, m_edge, m_name);
  }
  QString key() const override { return QStringLiteral("emberpot.symbol"); }
  QString iconName() override { return m_name; }

 private:
  // The symbol at `size` device pixels with a one-pixel rim of the edge colour around it.
  QImage edged(const QSize& size, const QColor& colour) const {
    QImage glyph(size, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    {
      // The inner scope ends this painter before the pixels are read.
      QPainter painter(&glyph);
      Symbols::paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), m_symbol, colour);
    }
    QImage out(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        // Finds the strongest alpha among the pixel and its eight neighbours, skipping those
        // outside the image. The rim takes that share of the edge colour's alpha: a strongest
        // value of 128 gives about half, so the soft border of the glyph gets a soft rim.
        int reach = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (glyph.valid(x + dx, y + dy))
              reach = std::max(reach, qAlpha(glyph.pixel(x + dx, y + dy)));
        QColor rim = m_edge;
        rim.setAlphaF(float(rim.alphaF() * reach / 255.0));
        out.setPixelColor(x, y, rim);
      }
    }
    QPainter painter(&out);
    // The rim also lies under the glyph itself, which now covers it except where the glyph is
    // partly transparent.
    painter.drawImage(0, 0, glyph);
    return out;
  }

  QString m_symbol;
  QColor m_colour;
  QColor m_edge;
  QString m_name;
};

}  // namespace

const QStringList& names() {
  static const QStringList list = [] {
    QStringList all;
    for (const Entry& entry : kEntries) all.append(QLatin1String(entry.symbol));
    return all;
  }();
  return list;
}

// Empty both for an unknown symbol and for one that is always drawn.
QString themeName(QStringView symbol) {
  const Entry* entry = find(symbol);
  return entry && entry->theme ? QLatin1String(entry->theme) : QString();
}

QIcon drawn(QStringView symbol, const QColor& colour) {
  if (!find(symbol)) return {};
  return QIcon(new DrawnEngine(symbol.toString(), colour));
}

QIcon edged(QStringView symbol, const QColor& colour, const QColor& edge) {
  if (!find(symbol)) return {};
  // The theme name goes along as the icon's name, though the picture is still drawn here.
  return QIcon(new DrawnEngine(symbol.toString(), colour, edge, themeName(symbol)));
}

QIcon icon(QStringView symbol, const QColor& colour) {
  const QString theme = themeName(symbol);
  // A theme icon comes in its own colours; `colour` matters only when the symbol is drawn.
  if (!theme.isEmpty() && QIcon::hasThemeIcon(theme)) return QIcon::fromTheme(theme);
  return drawn(symbol, colour);
}

void paint(QPainter& painter, const QRectF& area, QStringView symbol, const QColor& colour) {
  // The largest square in the middle of the area: 40 × 24 gives a square of 24 that starts 8 from
  // the left. An empty area draws nothing.
  const double side = std::min(area.width(), area.height());
  if (side <= 0) return;
  const QRectF box(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
  // Branches off before the painter is scaled, because the flame measures its cells in device
  // pixels.
  if (symbol == u"flame" || symbol == u"flame.fill") return paintFlame(painter, box, colour);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(box.topLeft());
  // Line widths grow along with the shapes: at a side of 24 the scale is 1.5, and a pen of 1.5
  // comes out 2.25 wide.
  painter.scale(side / 16, side / 16);
  paintDrawn(painter, symbol, colour);
  painter.restore();
}

}  // namespace emberpot::Symbols
