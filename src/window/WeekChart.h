#pragma once

#include <QList>
#include <QTimeZone>
#include <QWidget>
#include <optional>

#include "pixelart/Skin.h"
#include "records/Ledger.h"
#include "window/WeekChartState.h"

namespace emberpot {

// The seven-day bar chart of the main window's header, in the skin's acid colours. The caption
// line above the bars tells about today, or about the day under the pointer. Screen readers
// read the chart as the caption and each bar as its day's caption.
class WeekChart : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kPaddingX = 12;
  static constexpr double kPaddingY = 8;
  static constexpr double kCaptionSpacing = 6;
  static constexpr double kColumnSpacing = 5;
  static constexpr double kLetterSpacing = 4;

  explicit WeekChart(QWidget* parent = nullptr);

  // The ledger's week (oldest first) and the time zone its days are midnights of.
  void setWeek(const QList<WeekDay>& week, const QTimeZone& zone);
  const QList<WeekDay>& week() const { return m_week; }
  void setSkin(const Skin& skin);
  const Skin& skin() const { return m_skin; }

  std::optional<int> hovered() const { return m_hovered; }
  WeekChartState state() const;

  // Where column i lies in the widget: its share of the width, from the top of the bars to the
  // bottom of the weekday letters. The pointer over it hovers the day.
  QRectF columnRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void hoveredChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void setHovered(std::optional<int> hovered);
  void refresh();
  std::optional<int> columnAt(const QPointF& point) const;
  double captionHeight() const;
  double letterHeight() const;

  QList<WeekDay> m_week;
  QTimeZone m_zone = QTimeZone::systemTimeZone();
  Skin m_skin;
  std::optional<int> m_hovered;
};

}  // namespace emberpot
