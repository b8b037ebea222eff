/*
 * Paints pictures of a permission dialog and a settings list as widgets that let the mouse
 * through. Card draws the shadow and background and then calls the subclass's paintContent().
 * Dialog measures its text once in the constructor, and its rectangles build on one another from
 * the icon down, so the card's height and the painting must follow the same sums. In SettingsList
 * the two Row children paint themselves after the card, on top of its divider and highlight.
 */
#include "onboarding/Mock.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "pixelart/CauldronArt.h"
#include "window/Accessibility.h"
#include "window/Colours.h"
#include "window/Symbols.h"
#include "window/Typography.h"

namespace emberpot::Mock {

namespace {

constexpr int kSpacing = 8;
constexpr int kButtonGap = 8;
constexpr int kButtonPadding = 4;
constexpr double kButtonRadius = 5;
constexpr double kRowRadius = 6;
constexpr int kShadowLayers = 8;
constexpr double kShadowOpacity = 0.25;

const QString kDeny = QStringLiteral("Don’t Allow");
const QString kAllow = QStringLiteral("Allow");

// Pixel sizes keep the text in proportion to the cards, whose measures are pixels too.
QFont sized(double pixels, QFont::Weight weight = QFont::Normal) {
  QFont font = Typography::body();
  font.setPixelSize(int(std::lround(pixels)));
  font.setWeight(weight);
  return font;
}

QFont textFont() { return sized(12, QFont::Bold); }
QFont detailFont() { return sized(10); }
QFont buttonFont() { return sized(11); }
QFont allowFont() { return sized(11, QFont::Medium); }
QFont nameFont() { return sized(12); }
QFont sectionFont() { return sized(13, QFont::DemiBold); }

// Used for measuring and for drawing alike; with different flags the text could wrap into more
// lines than the height reserved for it.
constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// The height of 1e6 is only a bound that text will not reach, so the width alone decides the
// wrapping. Rounding up keeps the last line whole.
double wrappedHeight(const QFont& font, const QString& text, double width) {
  return std::ceil(
      QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), kTextFlags, text).height());
}

// Both buttons share this height. Allow is drawn in a heavier weight but at the same pixel size.
double buttonHeight() {
  return std::ceil(QFontMetricsF(buttonFont()).height()) + 2 * kButtonPadding;
}

// Hard edges: the art's pixels stay square at any size.
void drawArt(QPainter& painter, const QRectF& box, const QImage& image) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(box, image);
  painter.restore();
}

// The knob keeps 1.5 pixels from the track's edge. On a Row's track of 26 by 15 it is 12 across
// and starts 1.5 from the left when off, or 13.5 before the right edge when on.
void drawSwitch(QPainter& painter, const QRectF& track, bool on, const QPalette& palette) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double radius = track.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(on ? Colours::accent(palette)
                      : Colours::tone(palette, Colours::Tone::quaternary));
  painter.drawRoundedRect(track, radius, radius);
  const double knob = track.height() - 3;
  const double x = on ? track.right() - 1.5 - knob : track.left() + 1.5;
  painter.setBrush(Qt::white);
  painter.setPen(QPen(Colours::tone(palette, Colours::Tone::quaternary), 0.5));
  painter.drawEllipse(QRectF(x, track.top() + 1.5, knob, knob));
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

// ---- Dialog ----

Dialog::Dialog(const QString& text, const std::optional<QString>& detail, QWidget* parent)
    : Card({kWidth, 0}, parent), m_text(text), m_detail(detail) {
  // Card was given a height of 0, because the height is known only once the text is measured;
  // setFixedSize() below replaces it.
  Accessibility::setRole("emberpot::Mock::Dialog", QAccessible::Graphic);
  const double inner = kWidth - 2 * kPadding;
  m_textHeight = wrappedHeight(textFont(), m_text, inner);
  if (m_detail) m_detailHeight = wrappedHeight(detailFont(), *m_detail, inner);
  // Mirrors the rectangles below, or the buttons would miss the bottom padding. With a text 30
  // high, buttons 22 high and no detail: 16 + 56 + 8 + 30 + 8 + 22 + 16 = 156. A detail adds 8 and
  // its own height.
  double height = kPadding + kIconSide + kSpacing + m_textHeight;
  if (m_detail) height += kSpacing + m_detailHeight;
  height += kSpacing + buttonHeight() + kPadding;
  setFixedSize(QSize(kWidth, int(std::ceil(height))).grownBy(kShadowMargins));
  setAccessibleName(m_text);
  setAccessibleDescription(
      QStringLiteral("Picture of a permission dialog with the buttons %1 and %2")
          .arg(kDeny, kAllow));
}

QRectF Dialog::iconRect() const {
  const QRectF content = cardContent();
  return QRectF(content.center().x() - kIconSide / 2.0, content.top(), kIconSide, kIconSide);
}

QRectF Dialog::textRect() const {
  const QRectF content = cardContent();
  return QRectF(content.left(), iconRect().bottom() + kSpacing, content.width(), m_textHeight);
}

QRectF Dialog::detailRect() const {
  if (!m_detail) return {};
  const QRectF content = cardContent();
  return QRectF(content.left(), textRect().bottom() + kSpacing, content.width(), m_detailHeight);
}

// Hangs below the detail, or below the text when there is none. The content is 240 - 32 = 208
// wide, so each button gets (208 - 8) / 2 = 100: this one spans x 24 to 124, and Allow 132 to 232.
QRectF Dialog::denyRect() const {
  const QRectF content = cardContent();
  const double top = (m_detail ? detailRect() : textRect()).bottom() + kSpacing;
  return QRectF(content.left(), top, (content.width() - kButtonGap) / 2, buttonHeight());
}

QRectF Dialog::allowRect() const {
  return denyRect().translated(denyRect().width() + kButtonGap, 0);
}

void Dialog::paintContent(QPainter& painter) {
  const QPalette& colours = palette();
  drawArt(painter, iconRect(), appIcon(kIconScale));

  painter.setPen(Colours::tone(colours, Colours::Tone::primary));
  painter.setFont(textFont());
  painter.drawText(textRect(), kTextFlags, m_text);
  if (m_detail) {
    painter.setFont(detailFont());
    painter.drawText(detailRect(), kTextFlags, *m_detail);
  }

  const QRectF deny = denyRect();
  const QRectF allow = allowRect();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Colours::tone(colours, Colours::Tone::quaternary));
  painter.drawRoundedRect(deny, kButtonRadius, kButtonRadius);
  painter.setBrush(Colours::accent(colours));
  painter.drawRoundedRect(allow, kButtonRadius, kButtonRadius);
  // The ring marks the button to press.
  painter.setBrush(Qt::NoBrush);
  // The pen is centred 3 pixels outside the button and is 2 wide, so it covers 2 to 4 pixels out:
  // a gap of 2 stays around the fill, and the other button, 8 away, is not touched.
  painter.setPen(QPen(Colours::accent(colours), 2));
  painter.drawRoundedRect(allow.adjusted(-3, -3, 3, 3), kButtonRadius + 2, kButtonRadius + 2);

  painter.setPen(Colours::tone(colours, Colours::Tone::primary));
  painter.setFont(buttonFont());
  painter.drawText(deny, Qt::AlignCenter, kDeny);
  painter.setPen(Qt::white);
  painter.setFont(allowFont());
  painter.drawText(allow, Qt::AlignCenter, kAllow);
}

// ---- Row ----

Row::Row(const QString& name, bool on, RowImage image, bool dim, QWidget* parent)
    : QWidget(parent), m_name(name), m_on(on), m_image(std::move(image)), m_dim(dim) {
  Accessibility::setRole("emberpot::Mock::Row", QAccessible::Graphic);
  setFixedHeight(kHeight);
  // Gives 24 + 26 + 60 = 110, which leaves the name 44 pixels after a gap of 8 on either side.
  setMinimumWidth(kImageSide + kSwitchSize.width() + 60);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(m_name);
  setAccessibleDescription(m_on ? QStringLiteral("Switched on") : QStringLiteral("Switched off"));
}

QRectF Row::imageRect() const {
  return QRectF(0, (height() - kImageSide) / 2.0, kImageSide, kImageSide);
}

QRectF Row::switchRect() const {
  return QRectF(width() - kSwitchSize.width(), (height() - kSwitchSize.height()) / 2.0,
                kSwitchSize.width(), kSwitchSize.height());
}

void Row::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Set before anything is drawn, so it fades the image, the name and the switch alike.
  if (m_dim) painter.setOpacity(0.5);
  const QPalette& colours = palette();
  const QRectF image = imageRect();
  if (const auto* symbol = std::get_if<QString>(&m_image)) {
    Symbols::paint(painter, image, *symbol, Colours::tone(colours, Colours::Tone::secondary));
  } else if (const auto* icon = std::get_if<AppIcon>(&m_image)) {
    drawArt(painter, image, appIcon(icon->scale));
  } else {
    // With a symbol name and the application icon ruled out, the variant holds a QImage. A further
    // alternative in RowImage would need its own branch, or std::get would throw here.
    drawArt(painter, image, std::get<QImage>(m_image));
  }
  painter.setPen(Colours::tone(colours, Colours::Tone::primary));
  painter.setFont(nameFont());
  // The name gets what lies between image and switch, less a gap on each side. In a row 232 wide
  // that is 206 - 24 - 16 = 166.
  const QRectF text(image.right() + kSpacing, 0, switchRect().left() - image.right() - 2 * kSpacing,
                    height());
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_name);
  drawSwitch(painter, switchRect(), m_on, colours);
}

// ---- Settings list ----

SettingsList::SettingsList(const QString& section, QWidget* parent)
    : Card({kWidth, kPadding + kHeaderSide + kSpacing + Row::kHeight + 1 + Row::kHeight + kPadding},
           parent),
      m_section(section) {
  Accessibility::setRole("emberpot::Mock::SettingsList", QAccessible::Graphic);
  setAccessibleName(m_section);
  setAccessibleDescription(QStringLiteral("Picture of a settings list with Emberpot switched on"));

  // Card's constructor has already fixed the size, so cardContent() is valid here. The rows start
  // at y 8 + 16 + 22 + 8 = 54 and 54 + 32 + 1 = 87, and the second ends at 119, the bottom of the
  // content. The height passed to Card adds up the same parts and must change with them.
  const QRectF content = cardContent();
  const int left = int(content.left()) + kRowPadding;
  const int width = int(content.width()) - 2 * kRowPadding;
  const int top = int(content.top()) + kHeaderSide + kSpacing;
  m_other = new Row(QStringLiteral("Other app"), false, QStringLiteral("app.fill"), true, this);
  m_other->setGeometry(left, top, width, Row::kHeight);
  m_app = new Row(QStringLiteral("Emberpot"), true, AppIcon{2}, false, this);
  m_app->setGeometry(left, top + Row::kHeight + 1, width, Row::kHeight);
}

void SettingsList::paintContent(QPainter& painter) {
  const QPalette& colours = palette();
  const QRectF content = cardContent();

  const QRectF badge(content.left(), content.top(), kHeaderSide, kHeaderSide);
  painter.setPen(Qt::NoPen);
  // A fixed colour, unlike the rest of the card, which follows the palette; the white symbol on it
  // therefore keeps its contrast in light and dark palettes.
  painter.setBrush(QColor(0x0A, 0x84, 0xFF));
  painter.drawRoundedRect(badge, 5, 5);
  Symbols::paint(painter, badge.adjusted(3, 3, -3, -3), u"accessibility", Qt::white);
  painter.setPen(Colours::tone(colours, Colours::Tone::primary));
  painter.setFont(sectionFont());
  painter.drawText(QRectF(badge.right() + kSpacing, badge.top(), content.width(), kHeaderSide),
                   Qt::AlignLeft | Qt::AlignVCenter, m_section);

  // The divider between the rows starts past the other row's image.
  const double dividerY = m_other->geometry().bottom() + 1.5;
  // bottom() of an integer rectangle is its last pixel row, here 54 + 32 - 1 = 85. Adding 1.5
  // gives 86.5, the middle of the one-pixel gap between the rows, so the line fills just that gap.
  // It starts at x 24 + 40 = 64, where the names begin.
  painter.setPen(QPen(Colours::tone(colours, Colours::Tone::quaternary), 1));
  painter.drawLine(QPointF(content.left() + kDividerIndent, dividerY),
                   QPointF(content.right(), dividerY));

  // The row to switch on: tinted and outlined in the accent colour.
  const QRectF app = QRectF(m_app->geometry()).adjusted(-kRowPadding, 0, kRowPadding, 0);
  QColor tint = Colours::accent(colours);
  tint.setAlphaF(0.12f);
  painter.setBrush(tint);
  painter.setPen(QPen(Colours::accent(colours), 2));
  // `app` is the row widened by its padding to the full content width. Insetting it by 1 keeps the
  // outline, 2 wide, inside that strip and out of the divider's gap.
  painter.drawRoundedRect(app.adjusted(1, 1, -1, -1), kRowRadius, kRowRadius);
}

// ---- Builders ----

Dialog* dialog(const QString& text, const std::optional<QString>& detail, QWidget* parent) {
  // With a null parent the caller owns the new widget; otherwise the parent deletes it. The same
  // holds for the two builders below.
  return new Dialog(text, detail, parent);
}

SettingsList* settingsRow(const QString& section, QWidget* parent) {
  return new SettingsList(section, parent);
}

Row* row(const QString& name, bool on, RowImage image, bool dim, QWidget* parent) {
  return new Row(name, on, std::move(image), dim, parent);
}

}  // namespace emberpot::Mock
