#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>
#include <variant>

namespace emberpot {

// Pictures of the questions Emberpot may raise, shown before the real thing: a permission
// dialog, a settings list and one row of it. They are drawn in the window's own palette as
// plain cards, never in the look of one desktop, and nothing in them reacts to the pointer.
// The application icon in them is the resting cauldron in the current skin, drawn afresh on
// every paint.
namespace Mock {

// A picture on the rounded card with its soft shadow; the card's content lies in cardContent().
class Card : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPadding = 16;
  static constexpr double kRadius = 12;
  static constexpr int kShadowOffset = 6;
  static constexpr int kShadowBlur = 8;
  // Room around the card for the shadow.
  static constexpr QMargins kShadowMargins{kShadowBlur, kShadowBlur, kShadowBlur,
                                           kShadowBlur + kShadowOffset};

  QRectF cardRect() const;
  QRectF cardContent() const;

 protected:
  // `cardSize` is the card's own size, shadow room excluded.
  Card(QSize cardSize, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;
  // Paints what lies on the card; called with the card's background already drawn.
  virtual void paintContent(QPainter& painter) = 0;
};

class Dialog final : public Card {
  Q_OBJECT

 public:
  static constexpr int kWidth = 240;
  static constexpr int kIconSide = 56;
  static constexpr int kIconScale = 4;

  Dialog(const QString& text, const std::optional<QString>& detail, QWidget* parent = nullptr);

  const QString& text() const { return m_text; }
  const std::optional<QString>& detail() const { return m_detail; }
  // Where each part lies, in widget coordinates; the detail's is empty without a detail.
  QRectF iconRect() const;
  QRectF textRect() const;
  QRectF detailRect() const;
  QRectF denyRect() const;
  QRectF allowRect() const;

 protected:
  void paintContent(QPainter& painter) override;

 private:
  QString m_text;
  std::optional<QString> m_detail;
  double m_textHeight = 0;
  double m_detailHeight = 0;
};

// The application icon at `scale`, drawn from the current skin whenever the row is painted.
struct AppIcon {
  int scale = 2;
};
// A symbol name (tinted in the secondary colour), a picture or the application icon; pictures
// are shown without smoothing.
using RowImage = std::variant<QString, QImage, AppIcon>;

class Row final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 32;
  static constexpr int kImageSide = 24;
  static constexpr QSize kSwitchSize{26, 15};

  Row(const QString& name, bool on, RowImage image, bool dim, QWidget* parent = nullptr);

  const QString& name() const { return m_name; }
  bool isOn() const { return m_on; }
  bool isDim() const { return m_dim; }
  const RowImage& image() const { return m_image; }
  QRectF imageRect() const;
  QRectF switchRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_name;
  bool m_on;
  RowImage m_image;
  bool m_dim;
};

class SettingsList final : public Card {
  Q_OBJECT

 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeaderSide = 22;
  static constexpr int kRowPadding = 8;
  static constexpr int kDividerIndent = 40;

  explicit SettingsList(const QString& section, QWidget* parent = nullptr);

  const QString& section() const { return m_section; }
  Row* otherRow() const { return m_other; }
  Row* appRow() const { return m_app; }

 protected:
  void paintContent(QPainter& painter) override;

 private:
  QString m_section;
  Row* m_other = nullptr;
  Row* m_app = nullptr;
};

// The builders the onboarding pages use.
Dialog* dialog(const QString& text, const std::optional<QString>& detail = std::nullopt,
               QWidget* parent = nullptr);
SettingsList* settingsRow(const QString& section, QWidget* parent = nullptr);
Row* row(const QString& name, bool on, RowImage image, bool dim, QWidget* parent = nullptr);

// The resting cauldron of the current skin, its icon square at `scale`.
QImage appIcon(int scale);

}  // namespace Mock

}  // namespace emberpot
