#include "window/SkinTile.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "pixelart/CauldronArt.h"
#include "window/Colours.h"
#include "window/Symbols.h"
#include "window/Typography.h"

namespace emberpot {

namespace {

// A skin choice for screen readers: a radio button that is checked while chosen, unavailable
// while locked, and whose one action picks it.
class SkinTileAccessible : public QAccessibleWidget {
 public:
  explicit SkinTileAccessible(SkinTile* tile) : QAccessibleWidget(tile, QAccessible::RadioButton) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = tile()->isSelected();
    // The widget stays enabled while locked, so the base state does not report this.
    if (!tile()->isUnlocked()) s.disabled = true;
    return s;
  }

  QStringList actionNames() const override {
    if (!tile()->isUnlocked()) return {};
    return {pressAction()};
  }

  void doAction(const QString& name) override {
    // The lock is tested again because a caller may ask for an action that was not offered, and
    // click() does not pass through the mouse and key handlers that refuse it.
    if (name == pressAction() && tile()->isUnlocked()) tile()->click();
  }

 private:
  SkinTile* tile() const { return static_cast<SkinTile*>(widget()); }
};

QAccessibleInterface* accessibleTile(const QString& className, QObject* object) {
  // The name has to match the class name in the meta-object, namespace included; after a rename
  // this test would quietly stop matching. Null leaves the object to Qt's other factories.
  if (className == QLatin1String("emberpot::SkinTile") && object && object->isWidgetType())
    return new SkinTileAccessible(static_cast<SkinTile*>(object));
  return nullptr;
}

// The keys a locked tile refuses. Others, such as the arrows, still reach QAbstractButton.
bool activates(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
      return true;
    default:
      return false;
  }
}

// Return chooses a tile as Space does, on the press, as in a list of choices.
bool choosesAtOnce(const QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  return plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

// Saturation 0: each pixel takes its luminance (Rec. 709), keeping its alpha.
void desaturate(PixelCanvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Pixel p = canvas.pixel(x, y);
      // The weights add up to 1, so the result stays in the range of a channel: pure red at 255
      // gives 54, and white stays 255.
      const auto grey = quint8(std::lround(0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b));
      canvas.setPixel(x, y, Pixel{grey, grey, grey, p.a});
    }
  }
}

}  // namespace

SkinTile::SkinTile(const SkinChoice& choice, QWidget* parent)
    : QAbstractButton(parent), m_choice(choice) {
  // The static's initialiser runs once, so the factory is installed a single time however many
  // tiles are made.
  static const bool installed = (QAccessible::installFactory(&accessibleTile), true);
  Q_UNUSED(installed);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setText(choice.skin.name);
  m_picture = stillPicture(choice.skin, kPictureScale, !choice.unlocked);
  describe();
}

QImage SkinTile::stillPicture(const Skin& skin, int scale, bool grey) {
  const QRect r = CauldronArt::kIconRect;
  PixelCanvas still =
      CauldronArt::idle(std::nullopt, 0.0, skin).crop(r.x(), r.y(), r.width(), r.height());
  if (grey) desaturate(still);
  return still.toImage(scale);
}

void SkinTile::setChoice(const SkinChoice& choice) {
  if (choice == m_choice) return;
  // Kept before m_choice is overwritten, since the picture and the announcement depend on which
  // flag changed.
  const bool wasUnlocked = m_choice.unlocked;
  const bool wasSelected = m_choice.selected;
  m_choice = choice;
  setText(choice.skin.name);
  if (wasUnlocked != choice.unlocked) {
    m_picture = stillPicture(choice.skin, kPictureScale, !choice.unlocked);
    // The pixmap contains the old picture and perhaps the lock, so it has to go too; the next
    // paint makes a new one.
    m_shown = {};
  }
  describe();
  if (QAccessible::isActive()) {
    QAccessible::State changed;
    // In this event a set flag means that the state changed, not that it is now on: a tile that
    // loses the selection also sets checked, and the reader asks state() for the new value.
    changed.checked = wasSelected != choice.selected;
    changed.disabled = wasUnlocked != choice.unlocked;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
  }
  update();
}

void SkinTile::describe() {
  setToolTip(m_choice.toolTip());
  setAccessibleName(m_choice.accessibleName());
  setAccessibleDescription(m_choice.toolTip());
  setCursor(m_choice.unlocked ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Tab passes over what cannot be chosen; the arrow keys still walk every tile.
  setFocusPolicy(m_choice.unlocked ? Qt::StrongFocus : Qt::NoFocus);
}

QFont SkinTile::nameFont() const {
  QFont font = Typography::caption(this->font());
  if (m_choice.selected) font.setWeight(QFont::DemiBold);
  return font;
}

QRect SkinTile::pictureRect() const {
  return {(width() - kPictureSide) / 2, kPadding, kPictureSide, kPictureSide};
}

QRect SkinTile::lockRect() const {
  const QFontMetrics metrics(Typography::caption(font()));
  const int side = std::max(8, metrics.ascent());
  const QRect picture = pictureRect();
  // QRect::right() is the last column inside, hence the + 1. For instance, with a picture from 10
  // to 49 and a side of 12, the lock starts at 38 and also ends at 49.
  return {picture.right() + 1 - side, picture.top(), side, side};
}

QSize SkinTile::sizeHint() const {
  // Measured in the heavier weight even when not selected, so selecting a tile does not change its
  // height.
  QFont semibold = Typography::caption(font());
  semibold.setWeight(QFont::DemiBold);
  const int height =
      kPadding + kPictureSide + kSpacing + QFontMetrics(semibold).height() + kPadding;
  return {96, height};
}

QSize SkinTile::minimumSizeHint() const {
  return {kPictureSide + 2 * kPadding, sizeHint().height()};
}

void SkinTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const QColor accent = Colours::accent(pal);
  const double inset = kOutlineWidth / 2;
  // A pen lies half on each side of its path; without this inset the outer half of the outline
  // would be cut off at the widget's edge.
  const QRectF frame = QRectF(rect()).adjusted(inset, inset, -inset, -inset);

  painter.setRenderHint(QPainter::Antialiasing, true);
  if (m_choice.selected) {
    QColor fill = accent;
    fill.setAlphaF(float(kHighlightOpacity));
    painter.setPen(QPen(accent, kOutlineWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, kCornerRadius, kCornerRadius);
  }
  if (hasFocus()) {
    // Inside the highlight's outline, so the two never hide each other.
    QColor ring = accent;
    ring.setAlphaF(0.7f);
    painter.setPen(QPen(ring, 1.5, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(2.5, 2.5, -2.5, -2.5), kCornerRadius - 2.5,
                            kCornerRadius - 2.5);
  }
  painter.setRenderHint(QPainter::Antialiasing, false);

  painter.drawPixmap(pictureRect().topLeft(), shown());
  const QColor secondary = Colours::tone(pal, Colours::Tone::secondary);

  const QFont font = nameFont();
  painter.setFont(font);
  painter.setPen(m_choice.unlocked ? Colours::tone(pal, Colours::Tone::primary) : secondary);
  const QRect name(kPadding, pictureRect().bottom() + 1 + kSpacing, width() - 2 * kPadding,
                   QFontMetrics(font).height());
  painter.drawText(name, Qt::AlignHCenter | Qt::AlignTop,
                   QFontMetrics(font).elidedText(m_choice.skin.name, Qt::ElideRight, name.width()));
}

const QPixmap& SkinTile::shown() {
  const double ratio = devicePixelRatioF();
  // The ratio is compared because the tile may move to another screen. Lock, font and palette
  // changes do not show in the ratio, so they clear the pixmap elsewhere.
  if (!m_shown.isNull() && m_shown.devicePixelRatio() == ratio) return m_shown;
  const int side = int(std::lround(kPictureSide * ratio));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    // Without smoothing, the art's pixels keep hard edges when enlarged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setOpacity(m_choice.unlocked ? 1.0 : kLockedOpacity);
    painter.drawImage(QRect(0, 0, side, side), m_picture);
    if (!m_choice.unlocked) {
      // Only the picture is faded. The lock is drawn at full strength and in logical units, so the
      // scale is set after the picture, which was drawn in device pixels.
      painter.setOpacity(1.0);
      painter.scale(ratio, ratio);
      // lockRect() is in the tile's coordinates, while the pixmap starts at the picture's corner.
      const QRect lock = lockRect().translated(-pictureRect().topLeft());
      Symbols::icon(u"lock.fill", Colours::tone(palette(), Colours::Tone::secondary))
          .paint(&painter, lock);
    }
  }
  // Set only after painting: a painter on an image that already has a ratio scales by it, and the
  // drawing above would be enlarged twice.
  image.setDevicePixelRatio(ratio);
  m_shown = QPixmap::fromImage(std::move(image));
  return m_shown;
}

void SkinTile::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) m_shown = {};
  if (event->type() == QEvent::FontChange) updateGeometry();
  QAbstractButton::changeEvent(event);
}

void SkinTile::mousePressEvent(QMouseEvent* event) {
  if (!m_choice.unlocked) {
    // An ignored press goes on to the parent widget, and as the base class never sees it, the
    // button does not go down.
    event->ignore();
    return;
  }
  QAbstractButton::mousePressEvent(event);
}

void SkinTile::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_choice.unlocked) {
    event->ignore();
    return;
  }
  QAbstractButton::mouseReleaseEvent(event);
}

void SkinTile::keyPressEvent(QKeyEvent* event) {
  if (!m_choice.unlocked && (activates(event) || choosesAtOnce(event))) {
    event->ignore();
    return;
  }
  if (choosesAtOnce(event)) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void SkinTile::keyReleaseEvent(QKeyEvent* event) {
  // QAbstractButton clicks on the release of Space, so the release is refused as well as the
  // press.
  if (!m_choice.unlocked && activates(event)) {
    event->ignore();
    return;
  }
  QAbstractButton::keyReleaseEvent(event);
}

}  // namespace emberpot
