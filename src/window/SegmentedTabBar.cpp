/*
 * Paints a tab bar as one rounded track with a raised thumb over the current tab. The two size
 * hints tell QTabBar how wide each tab wants to be and how far it may shrink; paintEvent then
 * draws everything itself into the resulting tab rectangles. Sizes and painting use the same
 * constants, so a change to a padding affects both.
 */
#include "window/SegmentedTabBar.h"

#include <QPainter>
#include <algorithm>

#include "window/Colours.h"

namespace emberpot {

namespace {
constexpr int kIconSide = 16;
constexpr int kSegmentPadding = 12;
constexpr int kInset = 2;  // between the track and the raised segment
constexpr double kTrackRadius = 7;
}  // namespace

SegmentedTabBar::SegmentedTabBar(QWidget* parent) : QTabBar(parent) {
  setExpanding(true);
  setDrawBase(false);
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideRight);
  setIconSize(QSize(kIconSide, kIconSide));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int SegmentedTabBar::contentWidth(int index) const {
  // A tab is either text or icon: one with a title is measured, and later painted, without its
  // icon.
  return tabText(index).isEmpty() ? kIconSide : fontMetrics().horizontalAdvance(tabText(index));
}

QSize SegmentedTabBar::tabSizeHint(int index) const {
  // Each segment fits its own content and the spare room is shared out evenly, so that a long
  // title ("Achievements") still fits the narrowest window.
  const int height = std::max(fontMetrics().height(), kIconSide) + 10;
  // A title 60 pixels wide asks for 60 + 2 * 12 = 84.
  return QSize(contentWidth(index) + 2 * kSegmentPadding, height);
}

QSize SegmentedTabBar::minimumTabSizeHint(int index) const {
  // Room for an icon only, 16 + 2 * 2 + 8 = 28 pixels, so a titled tab may shrink below its text,
  // which is then elided.
  return QSize(kIconSide + 2 * kInset + 8, tabSizeHint(index).height());
}

void SegmentedTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QPalette& pal = palette();
  QRectF track;
  for (int i = 0; i < count(); ++i) track = track.united(QRectF(tabRect(i)));
  track.adjust(0.5, 0.5, -0.5, -0.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Colours::tone(pal, Colours::Tone::quaternary));
  painter.drawRoundedRect(track, kTrackRadius, kTrackRadius);

  const int current = currentIndex();
  for (int i = 0; i < count(); ++i) {
    const QRectF segment(tabRect(i));
    // Hairlines part two segments, except next to the raised one.
    if (i > 0 && i != current && i - 1 != current) {
      QColor hairline = Colours::tone(pal, Colours::Tone::tertiary);
      hairline.setAlphaF(hairline.alphaF() * 0.5f);
      painter.setPen(QPen(hairline, 1));
      // On the half pixel, a pen one unit wide fills a single column instead of blurring over two.
      const double x = std::round(segment.left()) + 0.5;
      painter.drawLine(QPointF(x, segment.top() + 7), QPointF(x, segment.bottom() - 6));
    }
    // The thumb's radius is the track's less the inset, 7 - 2 = 5, which keeps the two curves
    // parallel. The focus ring runs one pixel outside it with a pen of 2, so it just fills the
    // inset and stays within the segment.
    const bool raised = i == current;
    if (raised) {
      const QRectF thumb = segment.adjusted(kInset, kInset, -kInset, -kInset);
      painter.setPen(QPen(Colours::tone(pal, Colours::Tone::quaternary), 1));
      painter.setBrush(pal.color(QPalette::Base));
      painter.drawRoundedRect(thumb, kTrackRadius - kInset, kTrackRadius - kInset);
      if (hasFocus()) {
        painter.setPen(QPen(Colours::accent(pal), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(thumb.adjusted(-1, -1, 1, 1), kTrackRadius - 1, kTrackRadius - 1);
      }
    }
    const bool enabled = isEnabled() && isTabEnabled(i);
    // Only half the padding is taken off here, so a tab at its hinted width has 12 pixels to spare
    // before its title is elided.
    const QRect inner =
        segment.toAlignedRect().adjusted(kSegmentPadding / 2, 0, -kSegmentPadding / 2, 0);
    if (tabText(i).isEmpty()) {
      // QRect::center() rounds down on even widths, hence the + 1: in an area from 0 to 39 the
      // centre is 19, and the icon starts at 19 - 8 + 1 = 12, with 12 pixels free on both sides.
      const QRect icon(inner.center().x() - kIconSide / 2 + 1,
                       inner.center().y() - kIconSide / 2 + 1, kIconSide, kIconSide);
      tabIcon(i).paint(&painter, icon, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    } else {
      painter.setPen(
          Colours::tone(pal, enabled ? Colours::Tone::primary : Colours::Tone::tertiary));
      painter.setFont(font());
      painter.drawText(inner, Qt::AlignCenter,
                       fontMetrics().elidedText(tabText(i), Qt::ElideRight, inner.width()));
    }
  }
}

}  // namespace emberpot
