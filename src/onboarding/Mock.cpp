#include "onboarding/Mock.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "pixelart/CauldronArt.h"
#include "window/Accessibility.h"
#include "window/Colours.h"
#include "window/Symbols.h"
#include "window/Typography.h"

namespace emberpot::Mock {

namespace {

constexpr int kSpacing = 8;
constexpr double kRowRadius = 6;
constexpr int kShadowLayers = 8;
constexpr double kShadowOpacity = 0.25;

// Pixel sizes keep the text in proportion to the cards, whose measures are pixels too.
QFont sized(double pixels, QFont::Weight weight = QFont::Normal) {
  QFont font = Typography::body();
  font.setPixelSize(int(std::lround(pixels)));
  font.setWeight(weight);
  return font;
}

QFont sectionFont() { return sized(13, QFont::DemiBold); }

// Hard edges: the art's pixels stay square at any size.
void drawArt(QPainter& painter, const QRectF& box, const QImage& image) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(box, image);
  painter.restore();
}

}  // namespace

// Callers draw the result into a box of fixed size, so `scale` sets the resolution of the image
// and not its size on screen.
QImage appIcon(int scale) {
  const QRect r = CauldronArt::kIconRect;
  return CauldronArt::idle(std::nullopt, 0, CauldronArt::current())
      .crop(r.x(), r.y(), r.width(), r.height())
      .toImage(scale);
}

// ---- Card ----

Card::Card(QSize cardSize, QWidget* parent) : QWidget(parent) {
  // The widget is larger than the card: a width of 240 becomes 240 + 8 + 8 = 256, and the height
  // gains 8 above and 14 below.
  setFixedSize(cardSize.grownBy(kShadowMargins));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF Card::cardRect() const { return QRectF(rect()).marginsRemoved(QMarginsF(kShadowMargins)); }

QRectF Card::cardContent() const {
  return cardRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
}

void Card::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QRectF card = cardRect();

  // A soft shadow: layers growing outwards, each faint, so that they add up to the full
  // opacity under the card and fade towards the edge of the blur.
  const double layerOpacity = 1 - std::pow(1 - kShadowOpacity, 1.0 / kShadowLayers);
  painter.setPen(Qt::NoPen);
  // Each of the 8 layers lets about 0.965 of the light through, the eighth root of 0.75, so one
  // layer has an opacity of about 0.035 and all of them together reach 0.25.
  painter.setBrush(QColor::fromRgbF(0, 0, 0, float(layerOpacity)));
  const QRectF shadow = card.translated(0, kShadowOffset);
  for (int i = 0; i < kShadowLayers; ++i) {
    // Runs from 8 * 1 / 8 - 4 = -3 for the first layer to 8 - 4 = 4 for the last. The corner
    // radius changes by the same amount, 9 to 16, which keeps the corners concentric. The lowest
    // edge is 6 + 4 = 10 below the card, within the margin of 14.
    const double grow = kShadowBlur * (i + 1) / double(kShadowLayers) - kShadowBlur / 2.0;
    const QRectF layer = shadow.adjusted(-grow, -grow, grow, grow);
    painter.drawRoundedRect(layer, kRadius + grow, kRadius + grow);
  }

  QColor fill = palette().color(QPalette::Base);
  fill.setAlphaF(0.96f);
  painter.setBrush(fill);
  painter.setPen(QPen(Colours::tone(palette(), Colours::Tone::quaternary), 1));
  // The inset of half a pixel puts the outline on pixel centres, so it stays sharp and inside the
  // card.
  painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  // The painter is handed over with antialiasing on and the outline's pen and fill still set, so
  // each paintContent() chooses its own pen and brush before drawing.
  paintContent(painter);
}

// ---- List card ----

namespace {

double lineHeight(ListCard::Line::Kind kind) {
  return kind == ListCard::Line::Kind::separator ? ListCard::kSeparatorHeight
                                                 : ListCard::kLineHeight;
}

int cardHeight(const QString& header, const QList<ListCard::Line>& lines) {
  double height = 2 * Card::kPadding + (header.isEmpty() ? 0 : ListCard::kHeaderHeight + kSpacing);
  for (const ListCard::Line& line : lines) height += lineHeight(line.kind);
  return int(std::ceil(height));
}

}  // namespace

ListCard::ListCard(QString header, QList<Line> lines, const QString& description, QWidget* parent)
    : Card({kWidth, cardHeight(header, lines)}, parent),
      m_header(std::move(header)),
      m_lines(std::move(lines)) {
  Accessibility::setRole("emberpot::Mock::ListCard", QAccessible::Graphic);
  m_icons = std::any_of(m_lines.cbegin(), m_lines.cend(), [](const Line& l) { return l.appIcon; });
  setAccessibleName(description);
  QStringList shown;
  if (!m_header.isEmpty()) shown << m_header;
  for (const Line& line : m_lines) {
    if (line.kind == Line::Kind::separator) continue;
    shown << (line.value.isEmpty() ? line.text : line.text + QLatin1Char(' ') + line.value);
  }
  setAccessibleDescription(shown.join(QStringLiteral(", ")));
}

QRectF ListCard::lineRect(int index) const {
  const QRectF content = cardContent();
  double top = content.top() + (m_header.isEmpty() ? 0 : kHeaderHeight + kSpacing);
  for (int i = 0; i < index; ++i) top += lineHeight(m_lines[i].kind);
  return QRectF(content.left(), top, content.width(), lineHeight(m_lines.value(index).kind));
}

int ListCard::chosen() const {
  for (int i = 0; i < m_lines.size(); ++i)
    if (m_lines[i].kind == Line::Kind::chosen) return i;
  return -1;
}

void ListCard::paintContent(QPainter& painter) {
  const QPalette& colours = palette();
  const QRectF content = cardContent();
  if (!m_header.isEmpty()) {
    painter.setPen(Colours::tone(colours, Colours::Tone::primary));
    painter.setFont(sectionFont());
    painter.drawText(QRectF(content.left(), content.top(), content.width(), kHeaderHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_header);
    painter.setPen(QPen(Colours::tone(colours, Colours::Tone::quaternary), 1));
    const double y = std::floor(content.top() + kHeaderHeight + kSpacing / 2.0) + 0.5;
    painter.drawLine(QPointF(content.left(), y), QPointF(content.right(), y));
  }
  for (int i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    const QRectF box = lineRect(i);
    if (line.kind == Line::Kind::separator) {
      const double y = std::floor(box.center().y()) + 0.5;
      painter.setPen(QPen(Colours::tone(colours, Colours::Tone::quaternary), 1));
      painter.drawLine(QPointF(box.left() + kLinePadding, y),
                       QPointF(box.right() - kLinePadding, y));
      continue;
    }
    if (line.kind == Line::Kind::chosen) {
      QColor tint = Colours::accent(colours);
      tint.setAlphaF(0.14f);
      painter.setBrush(tint);
      painter.setPen(QPen(Colours::accent(colours), 2));
      painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), kRowRadius, kRowRadius);
    }
    QRectF text = box.adjusted(kLinePadding, 0, -kLinePadding, 0);
    if (m_icons) {
      const QRectF icon(text.left(), box.center().y() - kIconSide / 2.0, kIconSide, kIconSide);
      if (line.appIcon) drawArt(painter, icon, appIcon(1));
      text.setLeft(icon.right() + kSpacing);
    }
    QRectF label = text;
    if (!line.value.isEmpty()) {
      painter.setFont(sized(11));
      painter.setPen(Colours::tone(colours, Colours::Tone::secondary));
      painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, line.value);
      // A long label (in a longer language) stops short of the value instead of running into it.
      label.setRight(text.right() - painter.fontMetrics().horizontalAdvance(line.value) - kSpacing);
    }
    const bool heading = line.kind == Line::Kind::heading;
    painter.setFont(
        heading ? sized(10, QFont::DemiBold)
                : sized(12, line.kind == Line::Kind::chosen ? QFont::DemiBold : QFont::Normal));
    painter.setPen(
        Colours::tone(colours, heading ? Colours::Tone::secondary : Colours::Tone::primary));
    painter.drawText(
        label, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(line.text, Qt::ElideRight, int(label.width())));
  }
}

// ---- Builders ----

ListCard* sessionList(QWidget* parent) {
  using Kind = ListCard::Line::Kind;
  //: A mock of the login screen's list of sessions; its entries should read as that screen does in
  //: this language.
  return new ListCard(
      QCoreApplication::translate("emberpot::Mock", "Session"),
      {{Kind::item, QStringLiteral("GNOME"), {}, false},
       {Kind::chosen, QCoreApplication::translate("emberpot::Mock", "GNOME on Xorg"),
        QStringLiteral("X11"), false},
       {Kind::item, QCoreApplication::translate("emberpot::Mock", "Xfce Session"),
        QStringLiteral("X11"), false}},
      QCoreApplication::translate("emberpot::Mock",
                                  "Picture of a login screen’s session list with GNOME on Xorg "
                                  "chosen"),
      parent);
}

ListCard* contextMenu(QWidget* parent) {
  using Kind = ListCard::Line::Kind;
  return new ListCard(
      {},
      //: A mock of a file manager's context menu: its items and key names read as the
      //: file managers' own do in this language (“Ctrl+C”, “Delete”).
      {{Kind::item, QCoreApplication::translate("emberpot::Mock", "Open"), {}, false},
       {Kind::item, QCoreApplication::translate("emberpot::Mock", "Copy"),
        QCoreApplication::translate("emberpot::Mock", "Ctrl+C"), false},
       {Kind::item, QCoreApplication::translate("emberpot::Mock", "Move to Trash"),
        QCoreApplication::translate("emberpot::Mock", "Delete"), false},
       {Kind::separator, {}, {}, false},
       {Kind::chosen, QCoreApplication::translate("emberpot::Mock", "Feed to Emberpot"), {}, true},
       {Kind::separator, {}, {}, false},
       {Kind::item, QCoreApplication::translate("emberpot::Mock", "Properties"), {}, false}},
      QCoreApplication::translate("emberpot::Mock",
                                  "Picture of a file manager’s context menu with Feed to "
                                  "Emberpot highlighted"),
      parent);
}

ListCard* folderPermissions(QWidget* parent) {
  using Kind = ListCard::Line::Kind;
  //: A mock of a folder's Properties window, Permissions tab.
  return new ListCard(
      QCoreApplication::translate("emberpot::Mock", "Documents Properties"),
      {{Kind::heading, QCoreApplication::translate("emberpot::Mock", "Permissions"), {}, false},
       {Kind::item, QCoreApplication::translate("emberpot::Mock", "Owner"),
        QCoreApplication::translate("emberpot::Mock", "Me"), false},
       {Kind::chosen, QCoreApplication::translate("emberpot::Mock", "Access"),
        QCoreApplication::translate("emberpot::Mock", "Read and write"), false},
       {Kind::item, QCoreApplication::translate("emberpot::Mock", "Others"),
        QCoreApplication::translate("emberpot::Mock", "Read-only"), false}},
      QCoreApplication::translate("emberpot::Mock",
                                  "Picture of a folder’s Properties, Permissions, with Access: "
                                  "Read and write"),
      parent);
}

}  // namespace emberpot::Mock
