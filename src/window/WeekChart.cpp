/*
 * Draws a week of days as bars under a caption line and describes the same content to screen
 * readers. The setters and the pointer handlers only store the week, zone, skin and hovered index;
 * state() works everything shown out of these on each call, and painting, the chart's accessible
 * name and the bars' texts all read it, so they agree. columnRect() is likewise the one source of
 * geometry for the bars, the hit test and the rectangles reported to screen readers. Changes to
 * the week or the hover go through refresh(), which repaints and announces the new caption.
 */
#include "window/WeekChart.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>

#include "window/Typography.h"

namespace emberpot {

namespace {

QFont labelFont(const QFont& body) {
  QFont font = Typography::tabularDigits(Typography::caption(body));
  font.setWeight(QFont::Medium);
  return font;
}

QFont detailFont(const QFont& body) { return Typography::tabularDigits(Typography::caption(body)); }

QString spoken(const WeekChartBar& bar) { return bar.label + QStringLiteral(": ") + bar.detail; }

// One bar read out: its day's caption.
class WeekBarAccessible final : public QAccessibleInterface {
 public:
  WeekBarAccessible(WeekChart* chart, int index) : m_chart(chart), m_index(index) {}

  // The index is checked against the current week, since an interface can outlive the week it was
  // made for. When seven days give way to five, bars 5 and 6 turn invalid, and text() and rect()
  // return empty values instead of reading past the list.
  bool isValid() const override { return m_chart && m_index < m_chart->week().size(); }
  // A bar has no QObject of its own. Its window, parent and place therefore come from the chart,
  // and it has to be registered by id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return m_chart ? m_chart->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return m_chart ? QAccessible::queryAccessibleInterface(m_chart.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    return spoken(m_chart->state().bars[m_index]);
  }
  void setText(QAccessible::Text, const QString&) override {}

  // In screen coordinates. toAlignedRect() rounds outwards so that the whole column is covered: in
  // a chart 328 px wide, column 1 runs from about 56.1 to 95.3 and is reported as 56 to 96.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect local = m_chart->columnRect(m_index).toAlignedRect();
    return QRect(m_chart->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    if (!m_chart || !m_chart->isVisible()) s.invisible = true;
    if (m_chart && m_chart->hovered() == m_index) s.hotTracked = true;
    return s;
  }

 private:
  // Becomes null when the chart is destroyed, which the methods above test before using it.
  QPointer<WeekChart> m_chart;
  int m_index;
};

// Makes the bar interfaces on demand and remembers their ids. After the week shrinks, the ids of
// the lost bars stay in the hash, but child() refuses their indexes.
class WeekChartAccessible final : public QAccessibleWidget {
 public:
  explicit WeekChartAccessible(WeekChart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
  // Qt's accessibility cache owns the registered bars, so they are released by id. Deleting them
  // directly would leave the cache with dangling pointers.
  ~WeekChartAccessible() override {
    for (QAccessible::Id id : std::as_const(m_bars)) QAccessible::deleteAccessibleInterface(id);
  }

  WeekChart* chart() const { return static_cast<WeekChart*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const WeekChartState state = chart()->state();
      return state.label() + QStringLiteral(": ") + state.detail();
    }
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return int(chart()->week().size()); }
  // Returns the same interface each time for one index, so that a client can recognise a bar it
  // has met before. The bounds check comes first because a remembered bar may lie beyond the
  // present week.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto found = m_bars.constFind(index);
    if (found != m_bars.constEnd()) return QAccessible::accessibleInterface(*found);
    auto* bar = new WeekBarAccessible(chart(), index);
    m_bars.insert(index, QAccessible::registerAccessibleInterface(bar));
    return bar;
  }
  // Finds only bars that child() has already handed out; a foreign interface gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = m_bars.constBegin(); it != m_bars.constEnd(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  // Takes screen coordinates. The gaps between columns and the caption line belong to no bar and
  // give null.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPointF local = chart()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
      if (chart()->columnRect(i).contains(local)) return child(i);
    return nullptr;
  }

 private:
  // Mutable because child() is const in Qt's interface but fills this as bars are first asked for.
  mutable QHash<int, QAccessible::Id> m_bars;
};

// Qt passes the meta-object's class name, which includes the namespace. Null means "not mine" and
// lets Qt go on looking.
QAccessibleInterface* chartFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("emberpot::WeekChart")) return nullptr;
  if (auto* chart = qobject_cast<WeekChart*>(object)) return new WeekChartAccessible(chart);
  return nullptr;
}

}  // namespace

WeekChart::WeekChart(QWidget* parent) : QWidget(parent), m_skin(Skin::iron()) {
  // A function-local static runs its initialiser once per process, so further charts do not
  // install the factory again.
  static const bool installed = (QAccessible::installFactory(&chartFactory), true);
  Q_UNUSED(installed);
  // Without tracking, move events arrive only while a button is held, and hovering would do
  // nothing.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void WeekChart::setWeek(const QList<WeekDay>& week, const QTimeZone& zone) {
  if (week == m_week && zone == m_zone) return;
  // An update of the same length keeps the hover, as the pointer still rests on that column. With
  // another length the columns move and the old index may not exist.
  const bool sameLength = week.size() == m_week.size();
  m_week = week;
  m_zone = zone;
  if (!sameLength) m_hovered.reset();
  refresh();
}

// Skins are compared by id alone. A repaint is enough here: no text depends on the skin, so there
// is no new name to announce.
void WeekChart::setSkin(const Skin& skin) {
  if (skin.id == m_skin.id) return;
  m_skin = skin;
  update();
}

WeekChartState WeekChart::state() const {
  return weekChartState(m_week, m_skin, m_hovered, m_zone, locale());
}

// Moves within one column stop at the comparison. The index is stored before the signal goes out,
// so a slot that calls state() sees the new day.
void WeekChart::setHovered(std::optional<int> hovered) {
  if (hovered == m_hovered) return;
  m_hovered = hovered;
  refresh();
  emit hoveredChanged();
}

void WeekChart::refresh() {
  update();
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

// Takes the taller of the two fonts, because they differ in weight and tabularDigits() may choose
// their families separately.
double WeekChart::captionHeight() const {
  return std::ceil(std::max(QFontMetricsF(labelFont(font())).height(),
                            QFontMetricsF(detailFont(font())).height()));
}

double WeekChart::letterHeight() const {
  return std::ceil(QFontMetricsF(Typography::smallerCaption(font())).height());
}

// With a caption 16 px high and letters of 14 px, this is 8 + 16 + 6 + 44 + 4 + 14 + 8 = 100 px.
QSize WeekChart::sizeHint() const {
  const double height = kPaddingY + captionHeight() + kCaptionSpacing + WeekChartState::kTallest +
                        kLetterSpacing + letterHeight() + kPaddingY;
  return QSize(328, int(std::ceil(height)));
}

// 84 + 24 = 108 px. The six gaps take 30 of the 84, which leaves seven columns about 7.7 px each.
QSize WeekChart::minimumSizeHint() const {
  return QSize(7 * 12 + 2 * int(kPaddingX), sizeHint().height());
}

QRectF WeekChart::columnRect(int index) const {
  const int count = int(m_week.size());
  if (index < 0 || index >= count) return {};
  const double inner = width() - 2 * kPaddingX;
  const double column = (inner - kColumnSpacing * (count - 1)) / count;
  const double top = kPaddingY + captionHeight() + kCaptionSpacing;
  const double height = WeekChartState::kTallest + kLetterSpacing + letterHeight();
  return QRectF(kPaddingX + index * (column + kColumnSpacing), top, column, height);
}

std::optional<int> WeekChart::columnAt(const QPointF& point) const {
  for (int i = 0; i < m_week.size(); ++i)
    if (columnRect(i).contains(point)) return i;
  return std::nullopt;
}

void WeekChart::mouseMoveEvent(QMouseEvent* event) {
  // Between the columns and outside them nothing is hovered.
  setHovered(columnAt(event->position()));
  QWidget::mouseMoveEvent(event);
}

void WeekChart::leaveEvent(QEvent* event) {
  setHovered(std::nullopt);
  QWidget::leaveEvent(event);
}

// A new font changes the caption and letter heights, hence the size hint, which layouts ask for
// again only after updateGeometry().
void WeekChart::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::LocaleChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

void WeekChart::paintEvent(QPaintEvent*) {
  const WeekChartState chart = state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);

  QColor background = Colours::tone(palette(), Colours::Tone::quaternary);
  background.setAlphaF(background.alphaF() * 0.4f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(background);
  painter.drawRoundedRect(QRectF(rect()), 8, 8);

  // The caption: the day on the left, what was fed on the right.
  const QRectF caption(kPaddingX, kPaddingY, width() - 2 * kPaddingX, captionHeight());
  const QFont detail = detailFont(font());
  const QString detailText = chart.detail();
  const double detailWidth = QFontMetricsF(detail).horizontalAdvance(detailText);
  painter.setFont(detail);
  painter.setPen(Colours::tone(palette(), Colours::Tone::secondary));
  painter.drawText(caption, Qt::AlignRight | Qt::AlignVCenter, detailText);
  const QFont label = labelFont(font());
  // The detail text is never shortened; the label gets what is left after an 8 px gap. With 304 px
  // and a detail of 90, that is 206. The lower bound of 0 covers a detail wider than the line.
  const double labelRoom = std::max(0.0, caption.width() - detailWidth - 8);
  painter.setFont(label);
  painter.setPen(Colours::tone(palette(), Colours::Tone::primary));
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(label).elidedText(chart.label(), Qt::ElideRight, labelRoom));

  const QFont letters = Typography::smallerCaption(font());
  painter.setFont(letters);
  for (int i = 0; i < chart.bars.size(); ++i) {
    const WeekChartBar& bar = chart.bars[i];
    const QRectF column = columnRect(i);
    // Bars stand on a common base line and grow upwards: one 22 px high begins 22 px below the top
    // of its column.
    const double bottom = column.top() + WeekChartState::kTallest;
    QRectF shape(column.left(), bottom - bar.height, column.width(), bar.height);
    painter.setBrush(bar.fill);
    if (bar.outlineWidth > 0) {
      // Stroked inside the bar, so that it keeps its height.
      const double half = bar.outlineWidth / 2;
      // A pen is centred on its path, so a 1 px outline would stick out by 0.5 px on each side if
      // the shape were not drawn in by that much.
      shape.adjust(half, half, -half, -half);
      painter.setPen(QPen(bar.outline, bar.outlineWidth));
    } else {
      painter.setPen(Qt::NoPen);
    }
    painter.drawRoundedRect(shape, 2, 2);
    // Text is drawn with the pen, which the bar has just set to its outline or to none, so it must
    // be set again for each letter.
    painter.setPen(Colours::tone(palette(), bar.letterTone));
    const QRectF letter(column.left(), bottom + kLetterSpacing, column.width(), letterHeight());
    painter.drawText(letter, Qt::AlignHCenter | Qt::AlignTop, bar.letter);
  }
}

}  // namespace emberpot
