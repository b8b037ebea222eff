#pragma once

#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>
#include <optional>

namespace emberpot {

class AchievementsModel;
struct AchievementRow;

// Paints one achievement of the list: the badge (the padlock while locked), the title with the
// progress numbers, the flavour, the reward and, while locked, a thin progress bar. Locked rows
// are slightly faded. The flavour wraps, so a row's height follows the list's width.
class AchievementDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kBadgeSide = 32;
  static constexpr int kBadgeScale = 2;  // art pixels to image pixels
  static constexpr int kGap = 10;        // between the badge and the texts
  static constexpr int kLineSpacing = 3;
  static constexpr int kRowPadding = 2;  // above and below the row's content
  static constexpr int kInsetX = 12;     // the list's own margins around each row
  static constexpr int kInsetY = 4;
  static constexpr int kBarHeight = 4;
  static constexpr double kLockedOpacity = 0.85;
  static constexpr double kLockedBadgeOpacity = 0.6;

  // `model` must outlive the delegate.
  explicit AchievementDelegate(const AchievementsModel& model, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The badge image as shown, 32 × 32 (16 art pixels at scale 2), drawn with hard edges.
  QImage badge(const QString& id) const;

 private:
  struct Fonts {
    QFont base, title, value, flavour, reward;
    int titleHeight = 0, rewardHeight = 0;
  };
  struct Layout;
  // The fonts derived from the list's, made again only when that changes.
  const Fonts& fonts(const QFont& base) const;
  Layout layout(const QStyleOptionViewItem& option, const AchievementRow& row, int width) const;

  const AchievementsModel& m_model;
  mutable QHash<QString, QImage> m_badges;
  mutable std::optional<Fonts> m_fonts;
  // Wrapped flavour heights by text and width: measuring wrapped text is the costly part.
  mutable QHash<QPair<QString, int>, int> m_flavourHeights;
};

}  // namespace emberpot
